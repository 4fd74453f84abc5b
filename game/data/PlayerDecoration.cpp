#include "game/data/PlayerDecoration.h"

#include <algorithm>
#include <charconv>

namespace Trelvex {

void PlayerDecorationSerializer::DeserializeDecorationsIfNecessary(List& list,
                                                                   const std::string& text) {
    if (!list.empty()) {
        return;
    }
    size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        int32_t value = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        auto [ptr, ec] = std::from_chars(first, last, value);
        // Pieces that are not whole numbers are skipped.
        if (ec == std::errc() && ptr == last && first != last) {
            list.push_back(static_cast<PlayerDecoration>(value));
        }
        start = end + 1;
    }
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
    SerializedDecorations(list, text);
}

void PlayerDecorationSerializer::RemoveDecoration(PlayerDecoration deco, List& list,
                                                  std::string& text) {
    DeserializeDecorationsIfNecessary(list, text);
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
    size_t start = 0;
    while (!text.empty() && start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string piece = text.substr(start, end - start);
        int32_t value = 0;
        const char* last = piece.data() + piece.size();
        auto [ptr, ec] = std::from_chars(piece.data(), last, value);
        if (!piece.empty() && ec == std::errc() && ptr == last && !isKnownDecoration(value)) {
            dropped.push_back(piece);
        } else {
            kept += (start == 0 ? "" : ",") + piece;
        }
        start = end + 1;
    }
    if (!dropped.empty()) {
        // A dropped first piece must not leave the rest starting with a comma.
        text = !kept.empty() && kept.front() == ',' ? kept.substr(1) : kept;
    }
    return dropped;
}

}  // namespace Trelvex
