/*
 * Builds share addresses by percent-escaping the text first and then putting it into the template,
 * whose own characters stay unescaped.
 */
#include "game/ui/ShareLinks.h"

#include <cctype>

#include "game/util/Localize.h"

namespace Trelvex {

std::string escapeForUrl(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // Bytes above 127 may be negative as char, which isalnum and the table index below cannot
        // take.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            // High half first: the UTF-8 bytes C3 A9 become "%C3%A9".
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::string shareUrl(std::string_view urlTemplate, std::string_view text) {
    if (urlTemplate.empty()) {
        return {};
    }
    const std::string escaped = escapeForUrl(text);
    return formatText(urlTemplate, {escaped});
}

}  // namespace Trelvex
