#pragma once
#include "common/ServiceEndpoints.h"

#include <string_view>
#include <vector>

namespace Trelvex::Server {

using Trelvex::Endpoint;

// What an endpoint demands of its argument pack.
enum class PackRule {
    None,             // the pack is ignored
    Strings,          // an array of exactly N strings, each may be absent
    NonEmptyStrings,  // an array of exactly N strings, each present and not empty
    Values,           // an array of exactly N boxed values of the field's type
    SingleString,     // the pack is one non-empty string
};

// How one argument becomes a form field.
enum class FieldKind {
    String,          // required, trimmed
    OptionalString,  // trimmed, sent only when present
    StringIfAbsent,  // trimmed, sent only when the form has no such field yet
    NotSent,         // checked with the pack, never sent
    Bool,            // "true" / "false"
    Int,             // decimal
    OptionalInt,     // decimal, sent only when present
    Float,           // seconds as float text
    Steps,           // recording steps in their wire form
};

struct FieldSpec {
    std::string_view name;
    FieldKind kind;
};

struct EndpointSpec {
    std::string_view path;  // appended to the base URL as it stands
    PackRule pack;
    std::vector<FieldSpec> fields;  // one per argument, in argument order
};

const EndpointSpec& endpointSpec(Endpoint endpoint);

}  // namespace Trelvex::Server
