#pragma once
#include <string>
#include <string_view>

namespace Trelvex {

// The integrity hash of a "savegame.dat" text: Base64 of the SHA-1 of the text followed by a
// two-character salt.
std::string saveGameHash(std::string_view saveText);

}  // namespace Trelvex
