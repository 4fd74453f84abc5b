#pragma once
#include <string>
#include <string_view>

namespace Trelvex::Service {

// A name a player may carry: well-formed UTF-8 of printable characters. Control characters,
// format characters (bidirectional overrides, zero-width spaces and joiners, the BOM), other
// default-ignorable ones (Hangul fillers, variation selectors), line and paragraph separators,
// spaces other than U+0020, private-use, surrogate and unassigned code points are refused.
bool isShowableName(std::string_view utf8);

// The key under which names are unique: NFKC with case folding, then the confusable skeleton of
// Unicode TR39 (ICU's spoof checker), so "Champion", "champion", a Cyrillic "Сhampion" and a
// fullwidth "Ｃｈａｍｐｉｏｎ" share one key. Empty when the text cannot be read.
std::string nameKey(std::string_view utf8);

}  // namespace Trelvex::Service
