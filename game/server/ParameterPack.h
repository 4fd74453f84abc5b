#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "game/ghosts/RecordingStep.h"

namespace Trelvex::Server {

// The recording steps of a ride upload.
using StepList = std::vector<RecordingStep>;

// One boxed argument of a highscore or event call; std::monostate is an absent value.
using PackValue = std::variant<std::monostate, std::string, bool, int32_t, float, StepList>;
// The arguments of an account, group, newsletter or support call; an element may be absent.
using StringPack = std::vector<std::optional<std::string>>;
using ValuePack = std::vector<PackValue>;

// What a factory of Server hands to Request::Send: nothing, one string, or an array.
using ParameterPack = std::variant<std::monostate, std::string, StringPack, ValuePack>;

}  // namespace Trelvex::Server
