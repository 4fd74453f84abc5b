#pragma once
// Text that came from outside (a reply of the online service, a file) made safe to keep, draw
// and log: well-formed UTF-8 without control, direction-override or invisible characters,
// and no longer than its limit.
#include <cstddef>
#include <string>
#include <string_view>

namespace Trelvex::SafeText {

// The service's own limits, in code points.
inline constexpr size_t NAME_LIMIT = 40;      // driver and group names
inline constexpr size_t TOKEN_LIMIT = 64;     // ids, level ids, kinds, version texts
inline constexpr size_t MESSAGE_LIMIT = 200;  // error messages and every other short text
// Bytes of a reply body or service text that a log line keeps.
inline constexpr size_t LOG_LIMIT = 300;

// Code points of UTF-8 text (a malformed byte counts as one).
size_t codePointCount(std::string_view utf8);

// True for characters that are never kept: C0 and C1 controls, DEL, the bidirectional
// embeddings, overrides, isolates and marks, zero-width spaces and joiners, the byte order
// mark, soft hyphen, fillers that draw nothing, tag characters and the line and paragraph
// separators.
bool isHidden(char32_t c);

// The text with malformed UTF-8 replaced by U+FFFD, hidden characters removed and blanks at
// both ends trimmed, cut to at most `limit` code points. Only as much of the input is read as
// the result needs, whatever its length.
std::string clean(std::string_view text, size_t limit);

// A plain token (letters, digits, '-', '_', '.') of at most TOKEN_LIMIT bytes.
bool isToken(std::string_view text);

// For a log line: at most `limit` bytes (cut at a character boundary, with the full size
// noted), control characters written as \n, \t, \r or \xNN.
std::string forLog(std::string_view text, size_t limit = LOG_LIMIT);

}  // namespace Trelvex::SafeText
