/*
 * Turns a column's text into a 64-bit integer, with NULL read as 0.
 */
#include "backend/src/service/Sql.h"

#include <charconv>

namespace Trelvex::Service {

int64_t SqlRow::integer(size_t i) const {
    const auto& column = columns_.at(i);
    if (!column)
        return 0;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(column->data(), column->data() + column->size(), value);
    // The whole text must be used, so "12a", an empty text and overflow all throw.
    if (ec != std::errc() || end != column->data() + column->size()) {
        throw StorageError("column " + std::to_string(i) + " is not an integer");
    }
    return value;
}

}  // namespace Trelvex::Service
