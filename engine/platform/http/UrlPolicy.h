#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Only https leaves the machine; plain http is for a service running on this machine during
// development. Returns the reason when the URL is refused.
std::optional<std::string> refuseUrl(std::string_view url);

}  // namespace engine
