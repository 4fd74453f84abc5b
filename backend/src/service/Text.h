#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Trelvex::Service {

std::string trim(std::string_view text);

// Key for case-insensitive uniqueness: ASCII letters folded, every other byte kept.
std::string foldCase(std::string_view text);

// Code points of well-formed UTF-8 text.
size_t codePointCount(std::string_view utf8);

// Well-formed UTF-8 without control characters (tabs and line breaks included).
bool isPrintableText(std::string_view text);

// The seconds text the game sends ("12.0", "47.125") as whole milliseconds, rounded to the
// nearest. Nothing for anything that is not a plain non-negative decimal number.
std::optional<int64_t> parseSecondsAsMillis(std::string_view text);
std::optional<int64_t> parseInteger(std::string_view text);
std::optional<bool> parseBool(std::string_view text);

// A short plausibility check, not a full address grammar: something@something.tld.
bool looksLikeEmail(std::string_view text);

// Cryptographically random bytes as lower-case hex (libsodium).
std::string randomHex(size_t bytes);

}  // namespace Trelvex::Service
