/*
 * Keeps a decoded hat list and its comma-separated text in step. Queries and changes first decode
 * the text if the list is still empty, then work on the list; changes finish by rewriting the
 * whole text from it. Dropping unknown numbers works on the text alone, so it has to run before
 * the first decoding: a list that is already filled would keep them.
 */
#include "game/data/PlayerDecoration.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace Trelvex {

namespace {

// Calls visit(piece, number) for each piece between the commas of a saved list; `number` is
// set when the whole piece is a decimal integer.
template <class Visit>
void forEachPiece(const std::string& text, Visit visit) {
    size_t start = 0;
    // An empty text gives no pieces at all, while a trailing comma gives a last empty one: "3,"
    // has size 2, so start 2 still enters the loop and visits "".
    while (!text.empty() && start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string_view piece(text.data() + start, end - start);
        int32_t value = 0;
        auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // Parsing must end exactly at the end of the piece, so "7x" does not count as 7; a number
        // too large for int32_t fails through ec.
        const bool whole =
            !piece.empty() && ec == std::errc() && ptr == piece.data() + piece.size();
        visit(piece, whole ? std::optional<int32_t>(value) : std::nullopt);
        start = end + 1;
    }
}

}  // namespace

void PlayerDecorationSerializer::DeserializeDecorationsIfNecessary(List& list,
                                                                   const std::string& text) {
    // A filled list wins over the text, so later edits to the text alone go unnoticed.
    if (!list.empty()) {
        return;
    }
    // Pieces that are not whole numbers are skipped.
    forEachPiece(text, [&list](std::string_view, std::optional<int32_t> value) {
        if (value) {
            list.push_back(static_cast<PlayerDecoration>(*value));
        }
    });
}

void PlayerDecorationSerializer::SerializedDecorations(const List& list, std::string& text) {
    text.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += std::to_string(static_cast<int32_t>(list[i]));
    }
}

void PlayerDecorationSerializer::AddDecoration(PlayerDecoration deco, List& list,
                                               std::string& text) {
    DeserializeDecorationsIfNecessary(list, text);
    if (std::find(list.begin(), list.end(), deco) == list.end()) {
        list.push_back(deco);
    }
    // The text is rewritten even when the hat was already listed, which also removes pieces that
    // decoding skipped.
    SerializedDecorations(list, text);
}

void PlayerDecorationSerializer::RemoveDecoration(PlayerDecoration deco, List& list,
                                                  std::string& text) {
    DeserializeDecorationsIfNecessary(list, text);
    // Erases every copy, since decoding a text such as "3,3" does not filter duplicates.
    list.erase(std::remove(list.begin(), list.end(), deco), list.end());
    SerializedDecorations(list, text);
}

bool PlayerDecorationSerializer::HasDecoration(PlayerDecoration deco, List& list,
                                               const std::string& text) {
    DeserializeDecorationsIfNecessary(list, text);
    return std::find(list.begin(), list.end(), deco) != list.end();
}

bool PlayerDecorationSerializer::HasDecorations(List& list, const std::string& text) {
    DeserializeDecorationsIfNecessary(list, text);
    return !list.empty();
}

std::vector<std::string> PlayerDecorationSerializer::DropUnknownDecorations(std::string& text) {
    std::vector<std::string> dropped;
    std::string kept;
    forEachPiece(text, [&](std::string_view piece, std::optional<int32_t> value) {
        if (value && !isKnownDecoration(*value)) {
            dropped.emplace_back(piece);
        } else {
            // With "3,99,7" the 99 is dropped and "3,7" is kept.
            kept += (kept.empty() ? "" : ",") + std::string(piece);
        }
    });
    if (!dropped.empty()) {
        text = kept;
    }
    return dropped;
}

}  // namespace Trelvex
