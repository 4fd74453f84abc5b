#pragma once
#include <functional>
#include <string>

#include "tools/levelsource/LevelSource.h"

namespace Trelvex::levelsource {

// Writes the objects of one piece command into the build; null for an unknown command.
using PieceWriter = std::function<void(LevelBuild&)>;
PieceWriter pieceWriter(const std::string& command);

// [x, y] rounded to thousandths, as the scene files keep points.
Json pointJson(Point p);

}  // namespace Trelvex::levelsource
