/*
 * Cleans, checks and escapes UTF-8 text that may be malformed. The count, the cleaner and the log
 * escaper all walk their input through one decoder, which moves on by at least one byte whatever
 * it reads, so their loops end on broken input too. The cleaner encodes what it keeps afresh,
 * while the log escaper copies the original bytes of readable characters. The token check compares
 * single bytes and needs no decoding.
 */
#include "SafeText.h"

#include <cstdint>

namespace Trelvex::SafeText {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i` and moves past it; malformed input gives U+FFFD and moves one
// byte on.
char32_t next(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    // The caller must make sure that i is inside s: this byte is read before any length check.
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    size_t length = 0;
    char32_t c = 0;
    // The smallest code point that needs this length. C0 AF would decode to 0x2F, below 0x80, and
    // is refused as overlong.
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, least = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    if (i + length > s.size()) {
        ++i;
        return kReplacement;
    }
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded by
            // itself: E2 41 42 gives U+FFFD, then A and B.
            ++i;
            return kReplacement;
        }
        // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return c;
}

void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isBlank(char32_t c) {
    return c == ' ' || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F;
}

}  // namespace

// Hidden characters count too, and each malformed byte counts as one.
size_t codePointCount(std::string_view utf8) {
    size_t n = 0;
    for (size_t i = 0; i < utf8.size(); ++n) {
        next(utf8, i);
    }
    return n;
}

// Tab and line breaks are hidden as well, but U+FFFD is not, so malformed bytes stay visible after
// cleaning.
bool isHidden(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || c == 0x034F || c == 0x061C ||
           c == 0x115F || c == 0x1160 || c == 0x17B4 || c == 0x17B5 || c == 0x180E ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0x3164 || c == 0xFEFF || c == 0xFFA0 ||
           (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0xE0000 && c <= 0xE007F);
}

// The limit counts kept code points, not bytes. Blanks inside the text use it up before the
// trailing ones are cut: "ab  cd" with a limit of 4 gives "ab".
std::string clean(std::string_view text, size_t limit) {
    std::string out;
    size_t kept = 0;
    size_t bytesBeforeBlanks = 0;  // the output up to its last non-blank character
    for (size_t i = 0; i < text.size() && kept < limit;) {
        const char32_t c = next(text, i);
        if (isHidden(c) || (kept == 0 && isBlank(c))) {
            continue;
        }
        append(out, c);
        ++kept;
        if (!isBlank(c)) {
            bytesBeforeBlanks = out.size();
        }
    }
    out.resize(bytesBeforeBlanks);
    return out;
}

// Empty text passes.
bool isToken(std::string_view text) {
    if (text.size() > TOKEN_LIMIT) {
        return false;
    }
    for (const char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!ok) {
            return false;
        }
    }
    return true;
}

std::string forLog(std::string_view text, size_t limit) {
    static constexpr const char* kHex = "0123456789abcdef";
    std::string out;
    size_t i = 0;
    // The limit is tested before each character, so the last one may run past it.
    while (i < text.size() && out.size() < limit) {
        const size_t start = i;
        const char32_t c = next(text, i);
        // A real U+FFFD in the text takes three bytes, so a width of one marks a bad byte.
        const bool malformed = c == kReplacement && i - start == 1;
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (malformed || isHidden(c)) {
            // One byte as \xNN, a wider hidden character as \uNNNN (or \UNNNNNN past 0xFFFF).
            const auto value = malformed
                                   ? static_cast<uint32_t>(static_cast<unsigned char>(text[start]))
                                   : static_cast<uint32_t>(c);
            const int digits = value < 0x100 ? 2 : value < 0x10000 ? 4 : 6;
            out += digits == 2 ? "\\x" : digits == 4 ? "\\u" : "\\U";
            for (int k = digits - 1; k >= 0; --k) {
                out += kHex[(value >> (4 * k)) & 0xF];
            }
        } else {
            out.append(text.substr(start, i - start));
        }
    }
    // The note comes on top of the limit and gives the size of the whole text.
    if (i < text.size()) {
        out += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return out;
}

}  // namespace Trelvex::SafeText
