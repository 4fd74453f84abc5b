/*
 * Reads version texts strictly into three numbers and orders them by value, so "10.0" ranks above
 * "9.5".
 */
#include "game/data/SaveVersion.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace Trelvex {
namespace {

// from_chars takes no plus sign, so it is skipped by hand. The piece must be used up completely:
// "", "5b" and numbers too large for int throw.
int parseNumber(std::string_view piece, std::string_view whole) {
    const char* first = piece.data();
    const char* last = piece.data() + piece.size();
    if (first != last && *first == '+') {
        ++first;
    }
    int value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (first == last || ec != std::errc() || ptr != last) {
        throw std::invalid_argument("version '" + std::string(whole) +
                                    "' is not in a correct format");
    }
    return value;
}

}  // namespace

SaveVersion SaveVersion::parse(std::string_view text) {
    SaveVersion v;
    int* parts[] = {&v.major, &v.minor, &v.patch};
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        // "35.2" ends the loop after two pieces and leaves patch at 0, while "35." has an empty
        // second piece and throws.
        size_t end = text.find('.', start);
        *parts[i] = parseNumber(
            text.substr(start, end == std::string_view::npos ? end : end - start), text);
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return v;
}

int compareSaveVersions(std::string_view a, std::string_view b) {
    // The defaulted comparison goes by member order, so major decides before minor and patch.
    auto order = SaveVersion::parse(a) <=> SaveVersion::parse(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace Trelvex
