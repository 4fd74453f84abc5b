/*
 * Loads one level into a throwaway game world and inspects the objects that result, without riding
 * it. checkLevelStructure does the work in a single pass, and its steps lean on earlier ones: the
 * level root must be found before anything else is looked up, and the start and goal positions set
 * the range the checkpoints are judged by. Failing to load or lacking the root ends the check at
 * once, while later findings add up as messages in the report. The helpers above it reduce
 * colliders to upright boxes for the overlap test and list which kinds of piece the level uses.
 */
#include "tools/levelsource/LevelChecks.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameWorld.h"
#include "game/core/LevelRun.h"
#include "game/level/ChainRoads.h"
#include "game/level/ExplosiveBarrel.h"
#include "game/level/LevelProps.h"
#include "game/level/Obstacles.h"
#include "game/level/Trigger2D.h"
#include "game/level/TriggerAreaInLevel.h"
#include "game/level/TriggerInLevel.h"

namespace Trelvex::levelsource {

namespace {

struct Box {
    float x0, y0, x1, y1;
};

// Bounds a collider by an upright world box, taking its corner points through the transform. A
// turned shape gets a box larger than itself: a 2 by 2 square at 45 degrees is bounded by about
// 2.83 by 2.83. Two boxes can therefore overlap where the shapes do not.
Box worldBox(engine::Collider2D& c) {
    const engine::Transform& t = c.transform();
    std::vector<engine::Vec2> corners;
    if (auto* b = dynamic_cast<engine::BoxCollider2D*>(&c)) {
        const engine::Vec2 h = b->size() * 0.5f;
        for (const engine::Vec2 d : {engine::Vec2{-h.x, -h.y}, engine::Vec2{h.x, -h.y},
                                     engine::Vec2{h.x, h.y}, engine::Vec2{-h.x, h.y}}) {
            corners.push_back(d + b->offset());
        }
    } else if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(&c)) {
        const float r = circle->radius();
        for (const engine::Vec2 d :
             {engine::Vec2{-r, -r}, engine::Vec2{r, r}, engine::Vec2{-r, r}, engine::Vec2{r, -r}}) {
            corners.push_back(d + circle->offset());
        }
    } else if (auto* p = dynamic_cast<engine::PolygonCollider2D*>(&c)) {
        for (const engine::Vec2 q : p->points()) corners.push_back(q + p->offset());
    }
    // Starts inside out so that the first corner sets all four sides. A collider type with no
    // branch above has no corners and keeps this box, which overlapArea() counts as overlapping
    // nothing.
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const engine::Vec2 corner : corners) {
        const engine::Vec3 w = t.transformPoint({corner.x, corner.y, 0.0f});
        box = {std::min(box.x0, w.x), std::min(box.y0, w.y), std::max(box.x1, w.x),
               std::max(box.y1, w.y)};
    }
    return box;
}

float overlapArea(const Box& a, const Box& b) {
    const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
    const float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    // Both extents must be positive, since two negative ones would multiply to a positive area.
    // Boxes that merely touch have an extent of 0 and give 0.
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

// A list holding nothing but empty handles counts the same as an empty list.
bool anyObject(const std::vector<engine::Handle<engine::GameObject>>& objects) {
    return std::any_of(objects.begin(), objects.end(), [](const auto& o) { return bool(o); });
}

template <typename T>
bool has(engine::GameObject& level) {
    return !level.getComponentsInChildren<T>(true).empty();
}

// Names come out in the order of the table below, not in level order, and a piece used many times
// is listed once.
std::vector<std::string> piecesOf(engine::GameObject& level) {
    auto keyed = [&level](TriggerInLevel::TriggerKey key) {
        for (auto* t : level.getComponentsInChildren<TriggerInLevel>(true)) {
            if (t->Key == key) {
                return true;
            }
        }
        return false;
    };
    bool slowMotion = false;
    for (auto* a : level.getComponentsInChildren<TriggerAreaInLevel>(true)) {
        slowMotion = slowMotion || a->Key == TriggerAreaInLevel::TriggerKey::SlowMotion;
    }
    const std::pair<const char*, bool> all[] = {
        {"boost", keyed(TriggerInLevel::TriggerKey::Boost)},
        {"checkpoint", keyed(TriggerInLevel::TriggerKey::Checkpoint)},
        {"crate", has<ObstacleForce>(level)},
        {"plank", has<ObstacleHinge>(level)},
        {"platform", has<ObstaclePlatform>(level)},
        {"gate", has<ObstacleRotator>(level)},
        {"ball", has<ObstacleRound>(level)},
        {"block", has<ObstacleSquare>(level)},
        {"bridge", has<RoadChainBridge>(level)},
        {"chainroad", has<RoadOnChain>(level)},
        {"barrel", has<ExplosiveBarrel>(level)},
        {"gravity", has<GravityChange>(level)},
        {"slow motion", slowMotion},
        {"camera offset", keyed(TriggerInLevel::TriggerKey::CameraOffset)},
        {"camera zoom", keyed(TriggerInLevel::TriggerKey::CameraZoomOffset)},
        {"eagle", has<Eagle>(level)},
        {"sign", has<InGameTutorialSign>(level)},
    };
    std::vector<std::string> out;
    for (const auto& [name, used] : all) {
        if (used) {
            out.emplace_back(name);
        }
    }
    return out;
}

}  // namespace

// Works on a world of its own, so nothing from the check carries over into a ride except the scene
// file cache, if the caller shares one.
StructureReport checkLevelStructure(const std::filesystem::path& content, const std::string& name,
                                    std::shared_ptr<engine::SceneFileCache> sceneFiles) {
    StructureReport report;
    GameWorldSetup setup;
    setup.contentFolder = content;
    setup.sceneFiles = std::move(sceneFiles);
    setup.frameLength = 1.0 / 60.0;
    GameWorld world(std::move(setup));
    if (world.library->load(name) == nullptr) {
        report.problems.push_back("does not load: " + world.library->lastError());
        return report;
    }
    report.loaded = true;
    engine::GameObject* level = world.world.find("/Level");
    if (level == nullptr) {
        report.problems.push_back("has no \"/Level\" root");
        return report;
    }
    // A missing goal is recorded but does not stop the check, so one run can report further
    // problems too.
    engine::GameObject* goal = level->findInChildren("Goal", true);
    if (goal == nullptr) {
        report.problems.push_back("has no \"Goal\"");
    }
    // Without a "Start" child the course is taken to begin at x = 0.
    const float startX = [&] {
        engine::GameObject* start = level->findChild("Start");
        return start != nullptr ? start->transform().position().x : 0.0f;
    }();
    // A start elsewhere is not a problem in the report, only a flag. A level with no "Start" keeps
    // the flag's default of true.
    if (engine::GameObject* start = level->findChild("Start")) {
        const engine::Vec3 at = start->transform().position();
        report.startsWhereRidesStart =
            engine::Vec2::distance(at.xy(), LevelRun::BIKE_START.xy()) < 0.05f;
    }
    // With no goal the limit is so far right that checkpoints are not also reported for lying
    // beyond it.
    const float goalX = goal != nullptr ? goal->transform().position().x : 1e9f;

    // Checkpoints: between the start and the goal, one after another in the file's order.
    float lastX = -1e9f;
    for (auto* t : level->getComponentsInChildren<TriggerInLevel>(true)) {
        ++report.triggers;
        const std::string where = t->gameObject().path();
        // These two keys need somebody to notify. With another key the trigger is accepted even if
        // all its lists are empty.
        const bool toldByKey = t->Key != TriggerInLevel::TriggerKey::Trigger &&
                               t->Key != TriggerInLevel::TriggerKey::PedantBridgeBreak;
        if (!toldByKey && !anyObject(t->receiversInLevel) && !anyObject(t->ActivateOnEnter) &&
            !anyObject(t->DeactiveOnEnter) && !anyObject(t->DeactiveAnchoredJointsOnEnter)) {
            report.problems.push_back(where + ": a trigger that tells nobody");
        }
        if (t->Key != TriggerInLevel::TriggerKey::Checkpoint) {
            continue;
        }
        ++report.checkpoints;
        const float x = t->transform().position().x;
        // A checkpoint exactly at the start or goal x counts as outside.
        if (x <= startX || x >= goalX) {
            report.problems.push_back(where +
                                      ": a checkpoint outside the course from the start "
                                      "to the goal");
        }
        if (x <= lastX) {
            report.problems.push_back(where + ": a checkpoint before the one listed ahead of it");
        }
        // Moves on even after a bad checkpoint, so each is compared with its direct predecessor.
        // For x = 10, 30, 20, 25 only the one at 20 is reported.
        lastX = x;
    }
    report.pieces = piecesOf(*level);
    for (auto* a : level->getComponentsInChildren<TriggerAreaInLevel>(true)) {
        ++report.triggers;
        if (a->Key == TriggerAreaInLevel::TriggerKey::Trigger && !anyObject(a->receiversInLevel)) {
            report.problems.push_back(a->gameObject().path() + ": an area that tells nobody");
        }
    }
    for (auto* f : level->getComponentsInChildren<Trigger2D>(true)) {
        if (!f->TriggerReceiver) {
            report.problems.push_back(f->gameObject().path() +
                                      ": a trigger zone without a receiver");
        }
    }

    // Static solid colliders (terrain lines aside) must not overlap one another.
    std::vector<std::pair<engine::Collider2D*, Box>> solids;
    for (auto* c : level->getComponentsInChildren<engine::Collider2D>(true)) {
        if (c->isTrigger() || dynamic_cast<engine::EdgeCollider2D*>(c) != nullptr) {
            continue;
        }
        // The body may sit on a parent, as with a gate whose door is a child collider. A collider
        // with no body above it counts as static.
        const auto* body = c->gameObject().getComponentInParent<engine::Rigidbody2D>();
        if (body != nullptr && body->bodyType() != engine::BodyType::Static) {
            continue;
        }
        solids.emplace_back(c, worldBox(*c));
    }
    report.staticColliders = static_cast<int>(solids.size());
    for (size_t i = 0; i < solids.size(); ++i) {
        // Starting at i + 1 visits each pair once and never compares a collider with itself.
        for (size_t j = i + 1; j < solids.size(); ++j) {
            // The small allowance lets neighbours meet with rounded coordinates: a 10 wide seam
            // sunk by 0.0005 has area 0.005 and passes, one sunk by 0.002 has 0.02 and is
            // reported.
            if (overlapArea(solids[i].second, solids[j].second) > 0.01f) {
                report.problems.push_back(solids[i].first->gameObject().path() + " and " +
                                          solids[j].first->gameObject().path() +
                                          ": static colliders that overlap");
            }
        }
    }
    return report;
}

}  // namespace Trelvex::levelsource
