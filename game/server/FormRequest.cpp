/*
 * Turns an argument pack into form fields as the endpoint's spec describes them. prepareFrom has
 * packTexts check the pack by its rule and collect one optional text per field, then copies those
 * texts into Parameters. Texts and spec fields are matched by index alone, so an absent argument
 * still takes up a slot. Collecting ends before copying starts, which is why a pack that fails
 * halfway adds no field.
 */
#include "game/server/FormRequest.h"

#include <optional>
#include <string_view>

#include "game/ghosts/Recording.h"

namespace Trelvex::Server {
namespace {

using Text = std::optional<std::string>;

std::string trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\r\f\v";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

// Tells whether the argument may be absent. StringIfAbsent is not among these: its condition is
// about the form, and the argument itself is still required.
bool isOptional(FieldKind kind) {
    return kind == FieldKind::OptionalString || kind == FieldKind::OptionalInt;
}

// Formats the value when it holds a T; false when it holds something else.
template <class T, class Format>
bool formatAs(const PackValue& value, Text& out, Format format) {
    // The held type must match exactly; nothing is converted, so a float given for an Int field
    // fails the check.
    const T* held = std::get_if<T>(&value);
    if (held == nullptr) {
        return false;
    }
    out = format(*held);
    return true;
}

// One boxed value as the field's text; false when the value has the wrong type or a required
// value is absent.
bool valueText(const PackValue& value, FieldKind kind, Text& out) {
    // Absence is settled before the switch, so the cases below deal only with values that are
    // present.
    if (std::holds_alternative<std::monostate>(value)) {
        out.reset();
        return isOptional(kind);
    }
    switch (kind) {
        case FieldKind::String:
        case FieldKind::OptionalString:
        case FieldKind::StringIfAbsent:
        // Never sent, yet it still has to be a string for the pack to pass.
        case FieldKind::NotSent:
            return formatAs<std::string>(value, out,
                                         [](const std::string& t) { return trimmed(t); });
        case FieldKind::Bool:
            return formatAs<bool>(value, out, [](bool b) { return Request::boolAsString(b); });
        case FieldKind::Int:
        case FieldKind::OptionalInt:
            return formatAs<int32_t>(value, out, [](int32_t n) { return Request::intAsString(n); });
        case FieldKind::Float:
            return formatAs<float>(value, out, [](float f) { return Request::floatAsString(f); });
        case FieldKind::Steps:
            return formatAs<StepList>(value, out, [](const StepList& steps) {
                return encodeRecordingStepsForWire(steps);
            });
    }
    return false;
}

bool stringTexts(const EndpointSpec& spec, const StringPack& pack, std::vector<Text>& out) {
    if (pack.size() != spec.fields.size()) {
        return false;
    }
    for (size_t i = 0; i < pack.size(); ++i) {
        // Under NonEmptyStrings an absent element is refused even where the field kind is
        // optional; under Strings the field kind decides.
        const bool mustBeFilled = spec.pack == PackRule::NonEmptyStrings;
        if (!pack[i]) {
            if (mustBeFilled || !isOptional(spec.fields[i].kind)) {
                return false;
            }
            // An empty slot keeps the later texts in step with their fields.
            out.emplace_back();
            continue;
        }
        if (mustBeFilled && pack[i]->empty()) {
            return false;
        }
        out.emplace_back(trimmed(*pack[i]));
    }
    return true;
}

bool packTexts(const EndpointSpec& spec, const ParameterPack& parameters, std::vector<Text>& out) {
    switch (spec.pack) {
        case PackRule::None:
            // No texts are collected, so prepareFrom adds no field even if the spec lists some.
            return true;
        case PackRule::SingleString: {
            const auto* text = std::get_if<std::string>(&parameters);
            if (text == nullptr || text->empty() || spec.fields.size() != 1) {
                return false;
            }
            out.emplace_back(trimmed(*text));
            return true;
        }
        case PackRule::Strings:
        case PackRule::NonEmptyStrings: {
            const auto* pack = std::get_if<StringPack>(&parameters);
            return pack != nullptr && stringTexts(spec, *pack, out);
        }
        case PackRule::Values: {
            const auto* pack = std::get_if<ValuePack>(&parameters);
            if (pack == nullptr || pack->size() != spec.fields.size()) {
                return false;
            }
            for (size_t i = 0; i < pack->size(); ++i) {
                // The slot is appended first and filled in place. On failure the half-filled list
                // stays behind, but prepareFrom drops it.
                if (!valueText((*pack)[i], spec.fields[i].kind, out.emplace_back())) {
                    return false;
                }
            }
            return true;
        }
    }
    return false;
}

}  // namespace

bool FormRequest::prepareFrom(const EndpointSpec& spec, const ParameterPack& parameters) {
    // Set before the check, so the url is changed even when the pack is refused.
    url = baseUrl + std::string(spec.path);
    std::vector<Text> texts;
    if (!packTexts(spec, parameters, texts)) {
        return false;
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        const FieldSpec& field = spec.fields[i];
        const std::string name(field.name);
        // The look into Parameters sees fields present before this call as well as those added
        // earlier in this loop; for StringIfAbsent the existing value wins.
        if (!texts[i] || field.kind == FieldKind::NotSent ||
            (field.kind == FieldKind::StringIfAbsent && Parameters.contains(name))) {
            continue;
        }
        // Other kinds replace a field of the same name that is already in the form.
        Parameters[name] = std::move(*texts[i]);
    }
    return true;
}

}  // namespace Trelvex::Server
