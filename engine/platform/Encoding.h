#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Standard Base64 (RFC 4648, with padding).
std::string base64Encode(std::string_view bytes);
// Strict decode: nothing for characters outside the alphabet or a bad length/padding.
std::optional<std::string> base64Decode(std::string_view text);

// SHA-1 of the bytes, as 40 lower-case hex digits.
std::string sha1Hex(std::string_view bytes);
// SHA-256 of the bytes, as 64 lower-case hex digits.
std::string sha256Hex(std::string_view bytes);

// True when the bytes are well-formed UTF-8.
bool isValidUtf8(std::string_view bytes);

}  // namespace engine
