/*
 * Fills one ride from its reply object; an id that is no plain token throws partway, leaving the
 * earlier fields set.
 */
#include "game/server/data/HighscoreData.h"

namespace Trelvex::Server::Data {

void HighscoreData::read(const JsonFields& in) {
    in.read("levelId", levelId);
    in.read("publicUniqueId", publicUniqueId);
    in.read("drivername", drivername);
    in.read("bike", bike);
    in.read("time", time);
    in.read("validated", validated);
    in.read("house", house);
    in.read("steps", steps);
}

}  // namespace Trelvex::Server::Data
