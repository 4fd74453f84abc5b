#pragma once
#include <string>
#include <string_view>

namespace Trelvex {

// Text made safe for a URL's query: letters, digits and "-_.~" stay, every other byte is
// written as %XX (UTF-8 bytes one by one).
std::string escapeForUrl(std::string_view text);

// A share address: the template's "{0}" replaced by the escaped text. Empty when there is no
// template.
std::string shareUrl(std::string_view urlTemplate, std::string_view text);

}  // namespace Trelvex
