/*
 * Checks and converts short pieces of text byte by byte, without consulting the locale, and makes
 * random hex strings. The parsers return nothing unless the whole input fits, so surrounding
 * blanks make them fail and callers have to trim() first. foldCase() also serves parseBool(), and
 * isPrintableText() is the first gate of looksLikeEmail().
 */
#include "backend/src/service/Text.h"

#include <sodium.h>

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/platform/Encoding.h"

namespace Trelvex::Service {

std::string trim(std::string_view text) {
    const char* blanks = " \t\r\n\v\f";
    size_t begin = text.find_first_not_of(blanks);
    if (begin == std::string_view::npos)
        return {};
    size_t end = text.find_last_not_of(blanks);
    // Both positions are inclusive, hence the + 1: "  ab " gives begin 2, end 3 and length 2.
    return std::string(text.substr(begin, end - begin + 1));
}

std::string foldCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

size_t codePointCount(std::string_view utf8) {
    size_t count = 0;
    for (char c : utf8) {
        // Continuation bytes have the form 10xxxxxx and are skipped, so the two bytes C3 A9 count
        // as one code point.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

bool isPrintableText(std::string_view text) {
    if (!engine::isValidUtf8(text))
        return false;
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the < 0x20 test; the
        // cast lets non-ASCII letters through.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            return false;
    }
    return true;
}

std::optional<int64_t> parseSecondsAsMillis(std::string_view text) {
    if (text.empty() || text.size() > 24)
        return std::nullopt;
    bool point = false;
    bool digit = false;
    // from_chars alone would also take "-1", "1e5" and "inf"; this scan leaves only digits and at
    // most one point.
    for (char c : text) {
        if (c == '.') {
            if (point)
                return std::nullopt;
            point = true;
        } else if (c >= '0' && c <= '9') {
            digit = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digit || text.front() == '.' || text.back() == '.')
        return std::nullopt;
    double seconds = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) ||
        seconds > 1.0e9) {
        return std::nullopt;
    }
    // The cap of 1.0e9 seconds keeps the product at 1.0e12 or less, well inside int64_t. "47.125"
    // becomes 47125.
    return static_cast<int64_t>(std::llround(seconds * 1000.0));
}

// A leading minus is accepted and counts towards the 19 characters, a plus is not. Nineteen nines
// fit the length but overflow, which from_chars reports as an error.
std::optional<int64_t> parseInteger(std::string_view text) {
    if (text.empty() || text.size() > 19)
        return std::nullopt;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<bool> parseBool(std::string_view text) {
    std::string folded = foldCase(text);
    if (folded == "true")
        return true;
    if (folded == "false")
        return false;
    return std::nullopt;
}

bool looksLikeEmail(std::string_view text) {
    if (text.size() < 3 || text.size() > 254 || !isPrintableText(text))
        return false;
    if (text.find(' ') != std::string_view::npos)
        return false;
    size_t at = text.find('@');
    if (at == std::string_view::npos || at == 0 ||
        text.find('@', at + 1) != std::string_view::npos) {
        return false;
    }
    std::string_view domain = text.substr(at + 1);
    size_t dot = domain.rfind('.');
    return dot != std::string_view::npos && dot > 0 && dot + 1 < domain.size();
}

std::string randomHex(size_t bytes) {
    // A static local runs sodium_init() once, even when several threads arrive together, and
    // before the first random bytes are drawn.
    static const bool ready = sodium_init() >= 0;
    (void)ready;
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    // sodium_bin2hex also writes a closing zero byte, so 8 bytes need 17 characters; pop_back()
    // then leaves 16.
    std::string out(bytes * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), raw.data(), raw.size());
    out.pop_back();
    return out;
}

}  // namespace Trelvex::Service
