/*
 * Hashes the save text together with a salt and encodes the raw digest bytes, not their hex form,
 * as Base64.
 */
#include "game/data/SaveHash.h"

#include "engine/platform/Encoding.h"

namespace Trelvex {
namespace {

constexpr std::string_view SALT = "Tm";

// Expects '0' to '9' or lower-case 'a' to 'f'.
int hexValue(char c) {
    return c <= '9' ? c - '0' : c - 'a' + 10;
}

}  // namespace

std::string saveGameHash(std::string_view saveText) {
    std::string salted;
    salted.reserve(saveText.size() + SALT.size());
    salted.append(saveText).append(SALT);
    const std::string hex = engine::sha1Hex(salted);
    std::string digest;
    digest.reserve(hex.size() / 2);
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        // Two hex digits make one byte: "a3" gives 10 * 16 + 3 = 163, so 40 digits become 20
        // bytes.
        digest += static_cast<char>(hexValue(hex[i]) * 16 + hexValue(hex[i + 1]));
    }
    return engine::base64Encode(digest);
}

}  // namespace Trelvex
