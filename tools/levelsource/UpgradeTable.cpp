/*
 * Runs a separate bot search for each bike at each upgrade step of a level and writes the results
 * as lines of a Markdown table. The cells carry no layout of their own: the row writer finds a
 * bike's group by counting, so the filling order, bikes outside and steps inside, has to stay as
 * it is. The header writes the three steps out as text and must be changed by hand when
 * kUpgradeSteps changes.
 */
#include "tools/levelsource/UpgradeTable.h"

#include <cstdio>

#include "game/data/Catalogue.h"

namespace Trelvex::levelsource {

int UpgradeRow::failures() const {
    int out = 0;
    for (const UpgradeCell& c : cells) {
        out += c.best.kind == RideOutcome::Kind::Finished ? 0 : 1;
    }
    return out;
}

UpgradeRow rideEveryBike(const std::filesystem::path& content, const std::string& level,
                         const SearchBudget& budget, const std::filesystem::path& save,
                         std::shared_ptr<engine::SceneFileCache> sceneFiles) {
    UpgradeRow row{level, {}};
    for (int bike = 1; bike <= Catalogue::BIKE_COUNT; ++bike) {
        for (const int steps : kUpgradeSteps) {
            // The bike is fixed when the ride is set up, so each cell needs its own HeadlessRide.
            // The budget, with its seed, is the same for all, which keeps the cells comparable.
            HeadlessRide ride(content, level, sceneFiles, save,
                              RiderBike{bike, {steps, steps, steps, steps}});
            row.cells.push_back({bike, steps, SearchBot(ride).search(budget).best});
        }
    }
    return row;
}

std::string upgradeTableHeader() {
    std::string head = "| Level |";
    std::string rule = "|---|";
    for (int bike = 1; bike <= Catalogue::BIKE_COUNT; ++bike) {
        head += " Bike " + std::to_string(bike) + " (0 / 10 / 20) |";
        rule += "---|";
    }
    return head + "\n" + rule + "\n";
}

std::string upgradeTableRow(const UpgradeRow& row) {
    std::string out = "| " + row.level + " |";
    char cell[32];
    for (size_t i = 0; i < row.cells.size(); ++i) {
        const RideOutcome& best = row.cells[i].best;
        if (best.kind == RideOutcome::Kind::Finished) {
            std::snprintf(cell, sizeof cell, "%.2f", best.time);
        } else {
            std::snprintf(cell, sizeof cell, "**x %.0f**", best.progress);
        }
        // With three steps, cells 0, 1 and 2 of a bike come out as " 12.34 / **x 57** / 11.90 |":
        // a remainder of 0 opens the group and a remainder of 2 closes it.
        out += (i % std::size(kUpgradeSteps) == 0 ? " " : " / ") + std::string(cell);
        if (i % std::size(kUpgradeSteps) == std::size(kUpgradeSteps) - 1) {
            out += " |";
        }
    }
    return out + "\n";
}

}  // namespace Trelvex::levelsource
