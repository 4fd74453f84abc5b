/*
 * Turns hex colour text into a Color, two digits per channel, and gives nothing as soon as the
 * length or a digit is wrong.
 */
#include "engine/render/Color.h"

namespace engine {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> Color::parseHex(std::string_view text) {
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8)
        return std::nullopt;
    // Six digits never reach the fourth byte, so alpha stays opaque.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = hexDigit(text[i]);
        const int lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        // For example, "4D" gives 4 * 16 + 13 = 77.
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return rgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace engine
