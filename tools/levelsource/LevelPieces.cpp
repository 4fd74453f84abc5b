/*
 * Turns the commands of a level source into scene objects written as JSON. pieceWriter() maps a
 * command word to its writer; the writer reads positional words and options from the LevelBuild,
 * assembles components and children with the small helpers at the top, and adds the result to the
 * build. Objects refer to one another by text paths under "/Level/", so a writer must settle an
 * object's final, unique name before it builds a path from it, and child names must match the
 * paths that mention them.
 */
#include "tools/levelsource/LevelPieces.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Trelvex::levelsource {

namespace {

constexpr double kPi = 3.14159265358979323846;
// checkpoint() lifts its object by this much and draws its flag pole down by the same amount, so
// the two uses have to stay equal for the pole to reach the ground.
constexpr double kBikeHeight = 2.15;  // the frame above the ground at rest

// Keeps three decimals, so 1/3 is written as 0.333. Points that should coincide may differ by up
// to a thousandth after rounding.
double r3(double v) {
    return std::round(v * 1000.0) / 1000.0;
}
Json xy(double x, double y) {
    return Json::array({r3(x), r3(y)});
}
Json at(Point p) {
    return xy(p.x, p.y);
}
// Gives the absolute path of an object directly under the level root. Callers append "/Child" for
// a child and ":Type" for one component, so the name must already be the unique one.
std::string path(const std::string& name) {
    return "/Level/" + name;
}

// A reproducible scatter for decoration, from the piece's place.
double scatter(double x, int salt) {
    // The large factor makes nearby places give unrelated values, and subtracting the floor leaves
    // the fraction in 0 to 1, also for negatives: -0.3 becomes 0.7. Different salts draw separate
    // values for the same place, and changing a salt or factor reshapes all decoration that uses
    // it.
    const double v = std::sin(x * 12.9898 + salt * 78.233) * 43758.5453;
    return v - std::floor(v);
}

Json polygon(Json points, const std::string& color, int order) {
    return Json{{"type", "PolygonRenderer"},
                {"points", std::move(points)},
                {"color", color},
                {"sortingOrder", order}};
}
// Takes full width and height and runs counter-clockwise from the lower left. box(2, 4) spans -1
// to 1 across and -2 to 2 up; cx and cy shift the centre.
Json box(double w, double h, double cx = 0, double cy = 0) {
    return Json::array({xy(cx - w / 2, cy - h / 2), xy(cx + w / 2, cy - h / 2),
                        xy(cx + w / 2, cy + h / 2), xy(cx - w / 2, cy + h / 2)});
}
// The first point lies at angle 0 and is not repeated at the end. With 8 sides and radius 0.3 the
// points start (0.3, 0), (0.212, 0.212), (0, 0.3).
Json disc(double radius, int sides, double cx = 0, double cy = 0) {
    Json points = Json::array();
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * kPi * i / sides;
        points.push_back(xy(cx + radius * std::cos(a), cy + radius * std::sin(a)));
    }
    return points;
}
Json layers(std::initializer_list<const char*> names) {
    Json out = Json::array();
    for (const char* n : names) out.push_back(n);
    return out;
}
// Points at a script by object path and component type, so `type` must be the same text as the
// "type" of a component on that object.
Json scriptRewinder(const std::string& name, const std::string& type) {
    return Json{{"type", "RewinderForScript"}, {"IRewindable", path(name) + ":" + type}};
}
// What a moving body needs so that a rewind puts it back.
void bodyRewinders(Json& components) {
    // Appends to the list in place, after whatever the caller has put there. Writers that address
    // components by index do so for entries ahead of these.
    components.push_back(Json{{"type", "RewinderForRigidBody2D"}, {"RecordRotation", true}});
    components.push_back(Json{{"type", "RewinderForTransform"}});
}
// A trigger collider on its own child, with the forwarder.
Json zone(const std::string& name, Json collider) {
    // Sets the flag on its own copy of the collider, so callers need not mark it. The owner
    // reaches this child by path, which is why `name` has to match the path the owner stores.
    collider["isTrigger"] = true;
    return Json{{"name", name},
                {"layer", "LevelTriggers"},
                {"components", Json::array({collider, Json{{"type", "Trigger2D"}}})}};
}
Json boxZone(const std::string& name, Point size, Point offset = {}) {
    Json c{{"type", "BoxCollider2D"}, {"size", at(size)}};
    // A centred zone is written without an offset field.
    if (offset.x != 0 || offset.y != 0) {
        c["offset"] = at(offset);
    }
    return zone(name, c);
}
Json circleZone(const std::string& name, double radius) {
    return zone(name, Json{{"type", "CircleCollider2D"}, {"radius", r3(radius)}});
}
// The position of a child is relative to its parent, while an object passed to LevelBuild::add()
// is placed in the level. An empty child list is left out of the scene.
Json object(const std::string& name, Point p, Json components, Json children = Json::array()) {
    Json o{{"name", name}, {"position", at(p)}, {"components", std::move(components)}};
    if (!children.empty()) {
        o["children"] = std::move(children);
    }
    return o;
}
// These do not start by themselves: a script on the owning piece holds their path and plays them.
// campfire() writes its flames by hand because they burn from the beginning.
Json particles(const std::string& name, const std::string& look, Point p = {}, int order = 2) {
    return Json{{"name", name},
                {"position", at(p)},
                {"components", Json::array({Json{{"type", "ParticleSystem"},
                                                 {"look", look},
                                                 {"playOnAwake", false},
                                                 {"sortingOrder", order}}})}};
}

// The `name` option replaces the stem, and either one still goes through uniqueName(). Writers
// must use the returned name in paths, not the stem.
std::string named(LevelBuild& b, const std::string& stem) {
    return b.uniqueName(b.option("name", stem));
}

// Adds the timed-obstacle settings every member shares.
void obstacleSettings(LevelBuild& b, Json& c) {
    // Fields are written only for options that are present, so the obstacle's own defaults stand
    // otherwise. `vanish` is not handled here because ball() and block() do not offer it.
    if (b.has("delay")) {
        c["Delay"] = b.numberOption("delay", 0);
    }
    if (b.has("lifetime")) {
        c["AutoDeactivationTime"] = b.numberOption("lifetime", 0);
    }
    if (b.has("freeze")) {
        c["AutoDeactivation"] = b.flag("freeze", true);
    }
}

// --- the course ---

void start(LevelBuild& b) {
    // Without `at` the marker goes to a fixed place. LevelChecks.cpp compares this object's
    // position with the ride's start, so moving it beyond 0.05 units from there makes
    // startsWhereRidesStart false.
    const Point p = b.has("at") ? b.position(b.option("at", "")) : Point{0.668, 1.2};
    b.add(Json{{"name", "Start"}, {"position", at(p)}});
}

void marker(LevelBuild& b) {
    const std::string name = b.word(0);
    const Point p = b.position(b.word(1));
    // Records the point in the build under its name as well as writing an object, which has a
    // position and no components.
    b.mark(name, p);
    b.add(Json{{"name", name}, {"position", at(p)}});
}

// Common frame for everything a bike sets off by entering a zone. The component and the zone are
// wired here: the path ends in "/Zone" and the child gets that very name. `name` must be final,
// and the component must carry its "type", since the rewinder's reference is built from both. Pass
// a null `art` for an invisible trigger.
Json levelTrigger(const std::string& name, Point p, Json component, Point zoneSize, Json art) {
    component["Trigger2D"] = path(name) + "/Zone";
    component["triggerLayers"] = layers({"Bike"});
    const std::string type = component["type"];
    Json children = Json::array({boxZone("Zone", zoneSize)});
    if (!art.is_null()) {
        children.push_back(std::move(art));
    }
    return object(name, p, Json::array({component, scriptRewinder(name, type)}), children);
}

// The word gives a point on the ground and the object stands one bike height above it: for ground
// at y = 3 it is at 5.15. The pole starts at -h, which brings it back down to 3. The zone is 30
// high around the object, so it also catches a bike in the air.
void checkpoint(LevelBuild& b) {
    const Point g = b.position(b.word(0));
    const std::string name = named(b, "Checkpoint");
    const double h = kBikeHeight;
    Json flag{
        {"name", "Flag"},
        {"components", Json::array({polygon(Json::array({xy(-0.2, -h), xy(0.2, -h), xy(0.2, 6),
                                                         xy(3, 5), xy(0.2, 4), xy(-0.2, 4)}),
                                            "#F2C230", -3)})}};
    b.add(levelTrigger(name, {g.x, g.y + h},
                       Json{{"type", "TriggerInLevel"}, {"Key", "Checkpoint"}}, {2, 30}, flag));
}

// The item floats 3.2 above the given ground point. Its zone is 5 high and so reaches from 0.7 to
// 5.7 above the ground, further than the drawn can, which spans 1.8 to 4.6.
void boost(LevelBuild& b) {
    const Point g = b.position(b.word(0));
    const std::string name = named(b, "BoostItem");
    Json can =
        polygon(Json::array({xy(0, -1.4), xy(1.1, 0), xy(0, 1.4), xy(-1.1, 0)}), "#FF7A1A", -2);
    can["outlineColor"] = "#8A3A00";
    can["outlineWidth"] = 0.2;
    b.add(levelTrigger(name, {g.x, g.y + 3.2},
                       Json{{"type", "ItemInLevel"},
                            {"Key", "Boost"},
                            {"FloatValue", b.numberOption("value", 1.0)}},
                       {3, 5}, Json{{"name", "Can"}, {"components", Json::array({can})}}));
}

// The object is always called "Goal", without uniqueName(), because the banner path below and the
// structure check look for exactly that name.
void goal(LevelBuild& b) {
    const Point g = b.position(b.word(0));
    const double raise = b.numberOption("raise", 10);
    // `post` holds the bottom and top of the pole, not a point, measured from the raised object.
    // By default the object is 10 above the ground and the pole runs from -10 to 8, which is from
    // the ground to 18 above it.
    const Point post = b.pairOption("post", {-10, 8});
    const double half = b.numberOption("postwidth", 0.8) / 2;
    Json components = Json::array({Json{{"type", "BoxCollider2D"},
                                        {"size", xy(1, b.numberOption("box", 40))},
                                        {"isTrigger", true}}});
    Json children = Json::array();
    if (b.flag("banner", true)) {
        children.push_back(Json{
            {"name", "Banner"},
            {"components", Json::array({Json{{"type", "SpriteRenderer"}, {"sortingOrder", -3}}})}});
        // The breaker refers to the banner's renderer, so the two are added together or not at
        // all.
        components.push_back(Json{{"type", "GoalBreaker"},
                                  {"goalSpriteRenderer", path("Goal/Banner")},
                                  {"breakGoalLayerA", layers({"Bike"})},
                                  {"breakGoalLayerB", layers({"Rider"})}});
    }
    const bool outline = b.flag("outline", true);
    // The banner is the only child there can be, so this holds exactly when it was switched off.
    if (children.empty()) {
        // Without the banner a plain post marks the line.
        Json pole =
            polygon(box(2 * half, post.y - post.x, 0, (post.x + post.y) / 2), "#FFFFFF", -3);
        if (outline) {
            pole["outlineColor"] = "#222222";
            pole["outlineWidth"] = 0.2;
        }
        components.push_back(pole);
    }
    b.add(object("Goal", {g.x, g.y + raise}, components, children));
}

// The teeth are drawing only. What the bike meets is one straight edge just above the base line,
// so the height of the teeth does not change the ride.
void spikes(LevelBuild& b) {
    const double from = b.number(b.word(0));
    const double to = b.number(b.word(1));
    const double y = b.numberOption("y", 0);
    Json teeth = Json::array();
    // A tooth is added only if its tip falls short of `to`. From 0 to 6 gives tips at 1, 3 and 5;
    // from 0 to 5 gives tips at 1 and 3, and the last slope stretches from 3 to 5. A strip of
    // width 1 or less has no teeth, just its flat base.
    for (double x = from; x + 1.0 < to; x += 2.0) {
        teeth.push_back(xy(x, y));
        teeth.push_back(xy(x + 1.0, y + 1.2));
    }
    // Closes the outline: down the last slope to the end, then back along an underside 0.2 below
    // the base line.
    teeth.push_back(xy(to, y));
    teeth.push_back(xy(to, y - 0.2));
    teeth.push_back(xy(from, y - 0.2));
    Json art = polygon(teeth, "#B0B6BC", -4);
    art["outlineColor"] = "#4A4F55";
    art["outlineWidth"] = 0.15;
    b.add(Json{{"name", named(b, "SpikeStrip")},
               {"layer", "Spikes"},
               {"components",
                Json::array({Json{{"type", "EdgeCollider2D"},
                                  {"points", Json::array({xy(from, y + 0.05), xy(to, y + 0.05)})}},
                             art})}});
}

// --- triggers ---

void trigger(LevelBuild& b) {
    // Keeps two names apart: the one written in the source and the unique one the object gets.
    // Fields such as the key and timer are written only when the line gives them, which leaves the
    // component's defaults in force.
    const std::string name = b.word(0);
    const Point p = b.position(b.word(1));
    const std::string objectName = b.uniqueName(name);
    Json c{{"type", "TriggerInLevel"}, {"receiversInLevel", Json::array()}};
    if (b.has("key")) {
        c["Key"] = b.option("key", "");
    }
    if (b.has("type")) {
        c["TriggerType"] = b.option("type", "");
    }
    if (b.has("timer")) {
        c["TriggerTimer"] = b.numberOption("timer", 0.5);
    }
    if (b.has("value")) {
        c["FloatValue"] = b.numberOption("value", 0);
    }
    if (b.has("vector")) {
        c["VectorValue"] = at(b.pairOption("vector", {}));
    }
    // Ties the source name to the object's final name, so the build can find the object even where
    // the two differ.
    b.defineTrigger(name, objectName);
    b.add(levelTrigger(objectName, p, c, b.pairOption("size", {2, 30}), Json()));
}

// Built like trigger() but with the area component, a wider default zone and fewer options: the
// type, timer and vector are not read here.
void area(LevelBuild& b) {
    const std::string name = b.word(0);
    const Point p = b.position(b.word(1));
    const std::string objectName = b.uniqueName(name);
    Json c{{"type", "TriggerAreaInLevel"}, {"receiversInLevel", Json::array()}};
    if (b.has("key")) {
        c["Key"] = b.option("key", "");
    }
    if (b.has("value")) {
        c["FloatValue"] = b.numberOption("value", 0);
    }
    b.defineTrigger(name, objectName);
    b.add(levelTrigger(objectName, p, c, b.pairOption("size", {10, 30}), Json()));
}

// --- loops ---

// Points of an arc of the circle around c, counter-clockwise from one angle to another.
Json arc(Point c, double radius, double fromDegrees, double toDegrees, double stepDegrees) {
    Json points = Json::array();
    // Rounds the number of steps up and then spreads them evenly, so both end angles are hit
    // exactly and no step exceeds the one asked for. From -90 to 150 in steps of 7.5 gives 32
    // steps and 33 points. The minimum of 2 keeps a short arc from collapsing into a single line.
    // A full circle repeats its first point at the end.
    const int n = std::max(2, static_cast<int>(std::ceil((toDegrees - fromDegrees) / stepDegrees)));
    for (int i = 0; i <= n; ++i) {
        const double a = (fromDegrees + (toDegrees - fromDegrees) * i / n) * kPi / 180.0;
        points.push_back(xy(c.x + radius * std::cos(a), c.y + radius * std::sin(a)));
    }
    return points;
}

// A loop the bike rides round, standing on the ground at its foot. A ground line cannot cross
// itself, so the loop is two overlapping arcs: the way up is solid while the bike comes in
// under the later way down, the way down wakes when the bike passes the top, and the way up
// goes once the bike is past it on the far side, leaving the exit free.
void loop(LevelBuild& b) {
    const Point foot = b.position(b.word(0));
    const double radius = b.numberOption("radius", 10);
    const std::string name = named(b, "Loop");
    // The foot is the lowest point of the circle, so the centre lies one radius above it.
    const Point centre{foot.x, foot.y + radius};
    const std::string up = name + "Up";
    const std::string down = name + "Down";
    auto arcObject = [&](const std::string& arcName, double from, double to, bool active) {
        // The arc points already hold the place of the loop, so the object itself stays at the
        // origin. Giving it a position as well would shift the arc twice.
        Json o = object(arcName, {0, 0},
                        Json::array({Json{{"type", "EdgeCollider2D"},
                                          {"points", arc(centre, radius, from, to, 7.5)},
                                          {"friction", b.numberOption("friction", 1)}}}));
        o["layer"] = "Ground";
        if (!active) {
            o["active"] = false;
        }
        return o;
    };
    // Angles run counter-clockwise from the right, and -90 is the foot. A bike coming from the
    // left climbs the right side (0), crosses the top (90) and comes down the left side (180) to
    // the foot at 270.
    b.add(arcObject(up, -90, 150, true));
    // Both arcs cover 30 to 150 degrees, so when the second one wakes at the top the bike has
    // track under it from either arc, and the first can go later without a gap.
    b.add(arcObject(down, 30, 270, false));
    // The fill is fully transparent and only the outline shows. The circle is 0.6 larger than the
    // solid arcs, half the outline's width.
    Json ring = polygon(arc(centre, radius + 0.6, 0, 360, 7.5), "#00000000", -5);
    ring["outlineColor"] = b.option("outline", "#222222");
    ring["outlineWidth"] = 1.2;
    b.add(object(name + "Track", {0, 0}, Json::array({ring})));
    // `list` names the field that receives the target, so the same lambda makes the trigger that
    // wakes an arc and the one that removes an arc.
    auto gate = [&](const std::string& stem, Point p, Point size, const char* list,
                    const std::string& target) {
        const std::string objectName = b.uniqueName(stem);
        Json c{{"type", "TriggerInLevel"},
               {"receiversInLevel", Json::array()},
               {list, Json::array({path(target)})}};
        b.add(levelTrigger(objectName, p, c, size, Json()));
    };
    // The zone hangs inside the ring, from the top of the circle to 3 below it. With radius 10 and
    // the foot at y = 0 it covers y from 17 to 20.
    gate(name + "Top", {centre.x, centre.y + radius - 1.5}, {1.5, 3}, "ActivateOnEnter", down);
    // Lies on the left, at the height of the centre, reaching 3 inwards from the ring. By then the
    // bike is at 180 degrees, past the end of the first arc at 150, so removing that arc takes
    // nothing from under it.
    gate(name + "Side", {centre.x - radius + 1.5, centre.y}, {3, 1.5}, "DeactiveOnEnter", up);
}

// --- obstacles ---

// A solid box body that an obstacle drives.
Json solidBody(LevelBuild& b, const std::string& name, Point p, Point size, Json obstacle,
               const std::string& color, Json extraChildren = Json::array()) {
    // The rewinder must name the script that drives this body, so the type is read from the
    // obstacle the caller built.
    const std::string type = obstacle["type"];
    // The order matters: the lines below style entry 2, the drawing, and platform() changes entry
    // 0, the body. Put new components after these.
    Json components = Json::array(
        {Json{{"type", "Rigidbody2D"}, {"bodyType", b.option("body", "dynamic")}},
         Json{{"type", "BoxCollider2D"},
              {"size", at(size)},
              {"density", b.numberOption("density", 2)},
              {"friction", 0.8}},
         polygon(box(size.x, size.y), color, -2), obstacle, scriptRewinder(name, type)});
    components[2]["outlineColor"] = "#3B2A1A";
    components[2]["outlineWidth"] = 0.15;
    bodyRewinders(components);
    // Children are placed relative to the body and move with it, as the end markers of block() do.
    Json o = object(name, p, components, std::move(extraChildren));
    o["layer"] = "Ground";
    if (b.has("angle")) {
        o["rotation"] = b.numberOption("angle", 0);
    }
    return o;
}

void crate(LevelBuild& b) {
    const Point p = b.position(b.word(0));
    const std::string name = named(b, "Crate");
    const Point size = b.pairOption("size", {2, 2});
    // `impulse` is a direction with a strength, and `spin` a pair holding the lowest and highest
    // angular velocity. All default to 0, which starts the crate without a push.
    const Point push = b.pairOption("impulse", {0, 0});
    const Point spin = b.pairOption("spin", {0, 0});
    Json c{{"type", "ObstacleForce"},
           {"StartForce", at(push)},
           {"StartForcePosition", at({p.x + b.origin().x, p.y + b.origin().y})},
           {"AngularVelocityMin", spin.x},
           {"AngularVelocityMax", spin.y},
           {"VanishAfterAutoDeactivation", b.flag("vanish", false)},
           {"AutoStart", b.flag("auto", false)}};
    obstacleSettings(b, c);
    b.listen(name);
    b.add(solidBody(b, name, p, size, c, "#B5835A"));
}

void plank(LevelBuild& b) {
    const Point p = b.position(b.word(0));
    const std::string name = named(b, "Plank");
    const Point size = b.pairOption("size", {8, 0.6});
    // The pivot is measured from the plank's centre and defaults to its left end: a plank 8 long
    // turns about (-4, 0).
    const Point pivot = b.pairOption("pivot", {-size.x / 2, 0});
    Json c{{"type", "ObstacleHinge"}, {"VanishAfterAutoDeactivation", b.flag("vanish", false)}};
    obstacleSettings(b, c);
    b.listen(name);
    Json o = solidBody(b, name, p, size, c, "#8D6E4A");
    // The joint names no other body, so its second anchor is a fixed point in the level: centre
    // plus pivot plus origin. For a plank at (20, 3) with the default pivot and no origin that is
    // (16, 3). Automatic placing is off so that this value is kept.
    o["components"].push_back(
        Json{{"type", "HingeJoint2D"},
             {"anchor", at(pivot)},
             {"connectedAnchor", at({p.x + pivot.x + b.origin().x, p.y + pivot.y + b.origin().y})},
             {"autoConfigureConnectedAnchor", false}});
    // Drawn at the pivot, so the pin shows where the plank turns.
    o["components"].push_back(polygon(disc(0.3, 8, pivot.x, pivot.y), "#333333", -1));
    b.add(o);
}

void platform(LevelBuild& b) {
    const Point p = b.position(b.word(0));
    const std::string name = named(b, "Platform");
    const Point size = b.pairOption("size", {8, 0.8});
    // The end is given as a position of its own, not as a distance from the start.
    const Point end = b.position(b.option("end", ""));
    Json c{{"type", "ObstaclePlatform"},
           {"Speed", b.numberOption("speed", 6)},
           {"EndPosition", Json::array({r3(end.x), r3(end.y), 0})},
           {"VanishAfterAutoDeactivation", b.flag("vanish", false)}};
    obstacleSettings(b, c);
    b.listen(name);
    Json o = solidBody(b, name, p, size, c, "#7F8C8D");
    // Overrides whatever solidBody() took from the `body` option, because a platform is moved
    // along its route and must not fall or be pushed away by the bike.
    o["components"][0]["bodyType"] = "kinematic";
    b.add(o);
}

// The body sits at the pivot and the solid door is a child beside it, so turning the body swings
// the door round the pivot instead of round its own middle.
void gate(LevelBuild& b) {
    const Point p = b.position(b.word(0));
    const std::string name = named(b, "Gate");
    const Point size = b.pairOption("size", {0.8, 8});
    // Half the height by default, which puts the door's lower edge at the pivot: a door 8 high has
    // its centre at 4 and reaches from 0 to 8. Collider and drawing share the offset and must stay
    // together.
    const Point offset = b.pairOption("offset", {0, size.y / 2});
    Json c{{"type", "ObstacleRotator"},
           {"RotationSpeed", b.numberOption("speed", 360)},
           {"StartRotation", b.numberOption("from", 0)},
           {"EndRotation", b.numberOption("to", 45)},
           {"VanishAfterAutoDeactivation", b.flag("vanish", false)}};
    obstacleSettings(b, c);
    b.listen(name);
    Json door{
        {"name", "Door"},
        {"layer", "Ground"},
        {"components",
         Json::array({Json{{"type", "BoxCollider2D"}, {"size", at(size)}, {"offset", at(offset)}},
                      polygon(box(size.x, size.y, offset.x, offset.y), "#C0392B", -2)})}};
    Json components = Json::array({Json{{"type", "Rigidbody2D"}, {"bodyType", "kinematic"}}, c,
                                   scriptRewinder(name, "ObstacleRotator"),
                                   polygon(disc(0.4, 8), "#333333", -1)});
    // These record the parent. The door has no recorder of its own, since it moves with the
    // parent.
    bodyRewinders(components);
    b.add(object(name, p, components, Json::array({door})));
}

// Assembled by hand because solidBody() makes boxes. The collider is a true circle and only the
// drawing has 16 sides, so the ball rolls smoothly.
void ball(LevelBuild& b) {
    const Point p = b.position(b.word(0));
    const std::string name = named(b, "Ball");
    const double radius = b.numberOption("radius", 1.5);
    Json c{{"type", "ObstacleRound"}, {"AutoActiveAtStart", b.flag("auto", false)}};
    obstacleSettings(b, c);
    b.listen(name);
    Json art = polygon(disc(radius, 16), "#555B61", -2);
    art["outlineColor"] = "#2C2F33";
    art["outlineWidth"] = 0.15;
    Json components = Json::array({Json{{"type", "Rigidbody2D"}},
                                   Json{{"type", "CircleCollider2D"},
                                        {"radius", radius},
                                        {"density", b.numberOption("density", 3)},
                                        {"friction", 0.6}},
                                   art, c, scriptRewinder(name, "ObstacleRound")});
    bodyRewinders(components);
    Json o = object(name, p, components);
    o["layer"] = "Ground";
    b.add(o);
}

void block(LevelBuild& b) {
    const Point p = b.position(b.word(0));
    const std::string name = named(b, "Block");
    const Point size = b.pairOption("size", {2, 4});
    // The two end markers go on the middle of the short sides. A block of 2 by 4 gets (0, -2) and
    // (0, 2), one of 4 by 2 gets (-2, 0) and (2, 0). A square counts as lying.
    const bool tall = size.y > size.x;
    const Point endA = tall ? Point{0, -size.y / 2} : Point{-size.x / 2, 0};
    const Point endB = tall ? Point{0, size.y / 2} : Point{size.x / 2, 0};
    Json c{
        {"type", "ObstacleSquare"}, {"EndA", path(name + "/EndA")}, {"EndB", path(name + "/EndB")}};
    obstacleSettings(b, c);
    b.listen(name);
    // The markers are empty children found by path, so their names must match the EndA and EndB
    // fields above.
    Json ends = Json::array({Json{{"name", "EndA"}, {"position", at(endA)}},
                             Json{{"name", "EndB"}, {"position", at(endB)}}});
    b.add(solidBody(b, name, p, size, c, "#95A5A6", ends));
}

// --- chain roads ---

// One link of a chain: a body on a hinge to the link before it.
Json link(const std::string& name, Point centre, double angle, double length, double thickness,
          bool anchor, const std::string& previous, const std::string& layer,
          const std::string& color) {
    // An anchor is kinematic and holds its place; the other links are free to swing. The link lies
    // along its own x axis, and `angle` turns that axis.
    Json components =
        Json::array({Json{{"type", "Rigidbody2D"}, {"bodyType", anchor ? "kinematic" : "dynamic"}},
                     Json{{"type", "BoxCollider2D"},
                          {"size", xy(length, thickness)},
                          {"density", 8},
                          {"friction", 0.8}},
                     polygon(box(length * 1.02, thickness), color, -4)});
    components[2]["outlineColor"] = "#3B2A1A";
    components[2]["outlineWidth"] = 0.08;
    // Joins this link's back end to the front end of the one before it. With an empty `previous`
    // no joint is made, as for the first link of a chain or a deck that gets its joints from the
    // caller.
    if (!previous.empty()) {
        components.push_back(Json{{"type", "HingeJoint2D"},
                                  {"connectedBody", previous},
                                  {"anchor", xy(-length / 2, 0)},
                                  {"connectedAnchor", xy(length / 2, 0)},
                                  {"autoConfigureConnectedAnchor", false}});
    }
    components.push_back(Json{{"type", "RewinderForRigidBody2D"}, {"RecordRotation", true}});
    // Differs from bodyRewinders() in not recording whether the link is active, so the shared
    // helper cannot be used here.
    components.push_back(Json{{"type", "RewinderForTransform"}, {"recordActiveSelf", false}});
    Json o = object(name, centre, components);
    o["layer"] = layer;
    o["rotation"] = r3(angle);
    return o;
}

// Lays equal links along the line between the ends. From (0, 0) to (40, 0) with 20 links each is 2
// long, with centres at x = 1, 3 and so on to 39.
void bridge(LevelBuild& b) {
    const Point from = b.position(b.word(0));
    const Point to = b.position(b.word(1));
    const int links = static_cast<int>(b.numberOption("links", 20));
    // The first and last link are anchors, so with three there is one left that can move.
    if (links < 3) {
        b.fail("a bridge needs at least 3 links");
    }
    const std::string name = named(b, "Bridge");
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double span = std::hypot(dx, dy);
    const double length = span / links;
    const double angle = std::atan2(dy, dx) * 180.0 / kPi;
    const double thickness = 0.5;
    // The road surface lies on the line from one end to the other.
    const Point down{dy / span * thickness / 2, -dx / span * thickness / 2};
    Json children = Json::array();
    Json bodies = Json::array();
    // Each link after the first hangs on its predecessor. The far end needs no extra joint: the
    // last link is kinematic and is itself part of the chain.
    for (int i = 0; i < links; ++i) {
        const double t = (i + 0.5) / links;
        const std::string linkName = "Link" + std::to_string(i);
        children.push_back(
            link(linkName, {from.x + dx * t + down.x, from.y + dy * t + down.y}, angle, length,
                 thickness, i == 0 || i == links - 1,
                 i == 0 ? std::string() : path(name + "/Link" + std::to_string(i - 1)), "Ground",
                 i % 2 == 0 ? "#A0522D" : "#8B4513"));
        // The list keeps the order from one end to the other, the same order the joints follow.
        bodies.push_back(path(name + "/" + linkName));
    }
    Json c{{"type", "RoadChainBridge"}, {"ChainBodies", bodies}};
    if (b.has("lifetime")) {
        c["AutoDeactivationTime"] = b.numberOption("lifetime", 6);
    }
    b.add(Json{{"name", name},
               {"components", Json::array({c, scriptRewinder(name, "RoadChainBridge")})},
               {"children", children}});
    // The area that wakes it: the bridge and a bike length either side.
    const std::string areaName = b.uniqueName(name + "Area");
    Json areaComponent{{"type", "TriggerAreaInLevel"},
                       {"receiversInLevel", Json::array({path(name)})}};
    // Centred on the middle of the span; the extra 16 makes 8 on either side. A bridge 40 long
    // gets an area 56 wide.
    b.add(levelTrigger(areaName, {(from.x + to.x) / 2, (from.y + to.y) / 2}, areaComponent,
                       {std::fabs(dx) + 16, std::fabs(dy) + 30}, Json()));
    // A second trigger, apart from the waking area and placed at `breakat`, hands the same bridge
    // the pair from `break` as its vector value.
    if (b.has("break")) {
        const Point range = b.pairOption("break", {});
        const Point where = b.position(b.option("breakat", ""));
        Json cut{{"type", "TriggerInLevel"},
                 {"Key", "PedantBridgeBreak"},
                 {"VectorValue", at(range)},
                 {"receiversInLevel", Json::array({path(name)})}};
        b.add(levelTrigger(b.uniqueName(name + "Break"), where, cut, {2, 30}, Json()));
    }
}

// The point p is the middle of the deck's upper surface. Two chains of equal length come down to
// it from `drop` above, at either end of the width.
void chainRoad(LevelBuild& b) {
    const Point p = b.position(b.word(0));
    const std::string name = named(b, "ChainRoad");
    const double width = b.numberOption("width", 16);
    const double drop = b.numberOption("drop", 10);
    const int links = static_cast<int>(b.numberOption("links", 6));
    const double length = drop / links;
    Json children = Json::array();
    Json chainA = Json::array();
    Json chainB = Json::array();
    for (int side = 0; side < 2; ++side) {
        const double x = p.x + (side == 0 ? -width / 2 : width / 2);
        Json& chain = side == 0 ? chainA : chainB;
        const std::string prefix = side == 0 ? "A" : "B";
        // Runs to `links` inclusive, so a side has one more body than the option says: the fixed
        // anchor plus the hanging links. With a drop of 10 and 5 links of length 2, the anchor is
        // centred 11 above p and the lowest link 1 above it, ending level with p.
        for (int i = 0; i <= links; ++i) {
            // Anchor at the top (i = 0), then links hanging down to the deck.
            const double y = p.y + drop - length * i + length / 2;
            const std::string linkName = prefix + std::to_string(i);
            children.push_back(
                link(linkName, {x, y}, -90, length, 0.25, i == 0,
                     i == 0 ? std::string() : path(name + "/" + prefix + std::to_string(i - 1)),
                     "Chains", "#4A4A4A"));
            chain.push_back(path(name + "/" + linkName));
        }
    }
    // The deck hangs from the lowest link of each chain.
    Json deck =
        link("Deck", {p.x, p.y - 0.25}, 0, width, 0.5, false, std::string(), "Ground", "#8B5A2B");
    // Index `links` is the lowest link, as the loop above counts the anchor as 0.
    const std::string lastA = path(name + "/A" + std::to_string(links));
    const std::string lastB = path(name + "/B" + std::to_string(links));
    // The deck needs two joints and link() makes at most one, so it is created without a
    // predecessor and both are added here. Each ties an upper corner of the deck to the lower end
    // of its chain.
    deck["components"].push_back(Json{{"type", "HingeJoint2D"},
                                      {"connectedBody", lastA},
                                      {"anchor", xy(-width / 2, 0.25)},
                                      {"connectedAnchor", xy(length / 2, 0)},
                                      {"autoConfigureConnectedAnchor", false}});
    deck["components"].push_back(Json{{"type", "HingeJoint2D"},
                                      {"connectedBody", lastB},
                                      {"anchor", xy(width / 2, 0.25)},
                                      {"connectedAnchor", xy(length / 2, 0)},
                                      {"autoConfigureConnectedAnchor", false}});
    children.push_back(deck);
    // The deck is listed once, as the last body of chain A; chain B ends with its lowest link.
    chainA.push_back(path(name + "/Deck"));
    b.add(Json{{"name", name},
               {"components", Json::array({Json{{"type", "RoadOnChain"},
                                                {"ChainBodiesA", chainA},
                                                {"ChainBodiesB", chainB}},
                                           scriptRewinder(name, "RoadOnChain")})},
               {"children", children}});
    const std::string areaName = b.uniqueName(name + "Area");
    // Like the bridge's area, this reaches 8 beyond the road on either side.
    b.add(levelTrigger(
        areaName, p,
        Json{{"type", "TriggerAreaInLevel"}, {"receiversInLevel", Json::array({path(name)})}},
        {width + 16, 30}, Json()));
}

// --- barrel, gravity, sign, eagle ---

void barrel(LevelBuild& b) {
    // Uses two circles around the barrel, a wide one for registration and a narrower one for the
    // explosion. The paths to the zones, sprite and particles must match the children made at the
    // end.
    const Point p = b.position(b.word(0));
    const std::string name = named(b, "Barrel");
    const double outer = b.numberOption("outer", 7);
    const double inner = b.numberOption("inner", 3);
    Json c{{"type", "ExplosiveBarrel"},
           {"RegistrationTrigger", path(name + "/RegistrationZone")},
           {"ExplosionTrigger", path(name + "/ExplosionZone")},
           {"BarrelRenderer", path(name + "/Sprite")},
           {"ExplosionParticles", path(name + "/Blast")},
           {"triggerLayers", layers({"Bike"})},
           {"TriggerType", b.option("type", "Distance")},
           {"ExplosionForce", b.numberOption("force", 500)},
           {"ExplosionTimer", b.numberOption("timer", 0.5)},
           {"ShowBarrelAfterExplosion", b.flag("showafter", false)}};
    if (b.has("blasts")) {
        Json receivers = Json::array();
        const std::string list = b.option("blasts", "");
        size_t from = 0;
        // Splits at the commas. A missing comma makes find() return a huge value, which min() cuts
        // to the end of the text, so "A,B" yields A and B and then stops. The names are used as
        // written, so they must be the final names of the objects.
        while (from < list.size()) {
            const size_t end = std::min(list.find(',', from), list.size());
            receivers.push_back(path(list.substr(from, end - from)));
            from = end + 1;
        }
        c["receiversInLevel"] = receivers;
    }
    // A remote barrel gets a separate object elsewhere in the level, with its own zone and a small
    // flag. It must be named before the path to its zone is stored.
    if (b.has("remote")) {
        const std::string remoteName = b.uniqueName(name + "Remote");
        c["RemoteTrigger"] = path(remoteName + "/Zone");
        Json flag = polygon(
            Json::array({xy(-0.15, -2), xy(0.15, -2), xy(0.15, 3), xy(2, 2.4), xy(0.15, 1.8)}),
            "#E74C3C", -3);
        b.add(object(remoteName, b.position(b.option("remote", "")), Json::array({flag}),
                     Json::array({boxZone("Zone", {2, 30})})));
    }
    Json children =
        Json::array({Json{{"name", "Sprite"},
                          {"position", xy(0, 0)},
                          {"components",
                           Json::array({Json{{"type", "SpriteRenderer"}, {"sortingOrder", -2}}})}},
                     circleZone("RegistrationZone", outer), circleZone("ExplosionZone", inner),
                     particles("Blast", "flame", {0, 0.5}, 3)});
    b.add(object(name, p, Json::array({c, scriptRewinder(name, "ExplosiveBarrel")}), children));
}

void gravity(LevelBuild& b) {
    const Point p = b.position(b.word(0));
    const std::string name = named(b, "GravityChange");
    const Point size = b.pairOption("size", {4, 30});
    // A changer pulls along its own x axis, so straight down is a quarter turn clockwise;
    // `angle` turns gravity from there, counter-clockwise, and 0 puts it back to normal. The
    // zone turns back: it stays an upright gate across the road.
    const double rotation = b.numberOption("angle", 0) - 90.0;
    Json zone = boxZone("Zone", size);
    // Cancels the parent's turn: a parent at -60 gets a zone at 60, which leaves it upright in the
    // level.
    zone["rotation"] = -rotation;
    // The arrow shows the pull, above the rider's head where the bike never hides it: a child
    // of the turned changer, so its x axis is the pull and its offset is turned back upright.
    constexpr double kArrowHeight = 7.0;
    const double r = rotation * kPi / 180.0;
    Json arrowArt = polygon(Json::array({xy(-3.0, -0.8), xy(1.0, -0.8), xy(1.0, -2.0), xy(3.6, 0),
                                         xy(1.0, 2.0), xy(1.0, 0.8), xy(-3.0, 0.8)}),
                            "#3DF2FFD0", -3);
    arrowArt["outlineColor"] = "#14102A";
    arrowArt["outlineWidth"] = 0.2;
    // The offset is turned by the opposite angle, so the parent's rotation brings it back to 7
    // straight up. At -90 degrees the local offset is (-7, 0), which the parent turns into (0, 7).
    Json arrow{{"name", "Arrow"},
               {"position", xy(kArrowHeight * std::sin(r), kArrowHeight * std::cos(r))},
               {"components", Json::array({arrowArt})}};
    Json components = Json::array({Json{{"type", "GravityChange"},
                                        {"Trigger2D", path(name + "/Zone")},
                                        {"triggerLayers", layers({"Bike"})},
                                        {"ImpulseParticles", path(name + "/Impulse")}},
                                   scriptRewinder(name, "GravityChange")});
    Json o =
        object(name, p, components, Json::array({zone, arrow, particles("Impulse", "sparks")}));
    o["rotation"] = rotation;
    b.add(o);
}

// The point is the foot of the post. The panel's centre is 4.5 up and 3.6 high, so it starts at
// 2.7 and covers the top 0.3 of the post, whose sorting order is one lower.
void sign(LevelBuild& b) {
    const Point g = b.position(b.word(0));
    const std::string name = named(b, "TutorialSign");
    b.listen(name);
    // The script points both at this child and, through ":TextRenderer", at the text on it, so
    // renaming the panel means changing both paths.
    Json board{{"name", "Panel"},
               {"position", xy(0, 4.5)},
               {"components",
                Json::array({polygon(box(9, 3.6), "#F4D03F", -3), Json{{"type", "TextRenderer"},
                                                                       {"color", "#1C1C1C"},
                                                                       {"fontSize", 0.7},
                                                                       {"size", xy(8.6, 3.2)},
                                                                       {"sortingOrder", -2}}})}};
    Json post = polygon(box(0.3, 3, 0, 1.5), "#6E4B2A", -4);
    b.add(object(name, g,
                 Json::array({Json{{"type", "InGameTutorialSign"},
                                   {"TutorialText", path(name + "/Panel:TextRenderer")},
                                   {"canvas", path(name + "/Panel")}},
                              post}),
                 Json::array({board})));
}

void eagle(LevelBuild& b) {
    const Point p = b.position(b.word(0));
    const std::string name = named(b, "Eagle");
    const std::string zoneName = b.uniqueName(name + "Trigger");
    Json route = Json::array();
    const std::string list = b.option("path", "12,6;40,14");
    size_t from = 0;
    // Semicolons separate the points and commas the two numbers inside one, so "12,6;40,14"
    // becomes (12, 6) and (40, 14). The last point needs no semicolon after it.
    while (from < list.size()) {
        const size_t end = std::min(list.find(';', from), list.size());
        route.push_back(at(b.pair(list.substr(from, end - from))));
        from = end + 1;
    }
    // The zone is a separate object and not a child, so it stays put when the eagle flies off. It
    // stands at the eagle's own point unless `zone` moves it.
    b.add(object(zoneName, b.position(b.option("zone", b.word(0))), Json::array(),
                 Json::array({boxZone("Zone", b.pairOption("zonesize", {4, 40}))})));
    Json wings{
        {"name", "Wings"},
        {"components",
         Json::array({polygon(Json::array({xy(-2.4, 0.3), xy(-0.4, 0.2), xy(0, 0.9), xy(0.4, 0.2),
                                           xy(2.4, 0.3), xy(0.4, -0.1), xy(-0.4, -0.1)}),
                              "#5D4037", 1)})}};
    Json body = polygon(Json::array({xy(-0.5, -0.3), xy(0.6, -0.2), xy(1.2, 0.2), xy(0.6, 0.4),
                                     xy(-0.5, 0.2), xy(-1.2, -0.1)}),
                        "#3E2723", 2);
    Json head = polygon(disc(0.3, 8, 1.1, 0.35), "#FFFFFF", 3);
    b.add(object(name, p,
                 Json::array({Json{{"type", "Eagle"},
                                   {"Trigger", path(zoneName + "/Zone")},
                                   {"Path", route},
                                   {"PathDuration", b.numberOption("duration", 8)},
                                   {"WingsFlapping", path(name + "/Wings")}},
                              scriptRewinder(name, "Eagle"), body, head}),
                 Json::array({wings})));
}

// --- ambient motion ---

void grass(LevelBuild& b) {
    // Spreads plants over a stretch of ground and sets each at the ground height of its x, so the
    // ground there has to be known to the build already.
    const double from = b.number(b.word(0));
    const double to = b.number(b.word(1));
    const int count = static_cast<int>(b.numberOption("count", 20));
    const bool fire = b.flag("fire", false);
    for (int i = 0; i < count; ++i) {
        // Each plant gets an equal slot and lands somewhere in the first 80 percent of it. From 0
        // to 100 with 20 plants the slots are 5 wide and a plant lies 0 to 4 into its own, so they
        // look irregular but keep their order.
        const double x = from + (to - from) * (i + scatter(from + i, 1) * 0.8) / count;
        const std::string name = b.uniqueName("Grass");
        // Between 1.2 and 2 high. The height and the colour use different salts, so they do not go
        // hand in hand.
        const double h = 1.2 + scatter(x, 2) * 0.8;
        Json tuft = polygon(Json::array({xy(-0.5, 0), xy(-0.75, h * 0.8), xy(-0.25, 0.3), xy(0, h),
                                         xy(0.2, 0.3), xy(0.7, h * 0.7), xy(0.5, 0)}),
                            scatter(x, 3) < 0.5 ? "#4E8F2A" : "#5FA336", 1);
        Json plant{{"type", "MovingGrass"},
                   {"Sway", path(name + "/Sway")},
                   {"bikeLayer", layers({"Bike"})},
                   {"characterLayer", layers({"Rider"})}};
        Json flames = Json::array();
        // The two particle paths and the particles themselves depend on the same flag, so no path
        // is left pointing at a child that was never made.
        if (fire) {
            plant["bikeExhaustLayer"] = layers({"Bike"});
            plant["fireParticles"] = path(name + "/Sway/Fire");
            plant["smokeParticles"] = path(name + "/Sway/Smoke");
            flames = Json::array(
                {particles("Fire", "flame", {0, 0.4}), particles("Smoke", "exhaust", {0, 1})});
        }
        // The tuft and its flames sway on a child; the trigger stays upright on the root.
        Json o = object(name, {x, b.groundAt(x) - 0.1},
                        Json::array({Json{{"type", "BoxCollider2D"},
                                          {"size", xy(1.2, 1.8)},
                                          {"offset", xy(0, 0.9)},
                                          {"isTrigger", true}},
                                     plant}),
                        Json::array({object("Sway", {0, 0}, Json::array({tuft}), flames)}));
        o["layer"] = "Decoration";
        b.add(o);
    }
}

void trees(LevelBuild& b) {
    const double from = b.number(b.word(0));
    const double to = b.number(b.word(1));
    const int count = static_cast<int>(b.numberOption("count", 5));
    const bool fire = b.flag("fire", false);
    for (int i = 0; i < count; ++i) {
        // Keeps each tree in the middle 60 percent of its slot, from 0.2 to 0.8, so two neighbours
        // are at least 0.4 of a slot apart. With 5 trees from 0 to 100 the first stands between 4
        // and 16.
        const double x =
            from + (to - from) * (i + 0.5 + (scatter(from + i, 4) - 0.5) * 0.6) / count;
        const std::string name = b.uniqueName("Tree");
        // From 6 to 10 high. The trigger box, trunk, crown and leaves are all placed from this
        // value, so they grow together.
        const double h = 6 + scatter(x, 5) * 4;
        Json components = Json::array({Json{{"type", "BoxCollider2D"},
                                            {"size", xy(2, h + 2)},
                                            {"offset", xy(0, (h + 2) / 2)},
                                            {"isTrigger", true}},
                                       Json{{"type", "MovingTree"},
                                            {"Sway", path(name + "/Sway")},
                                            {"bikeLayer", layers({"Bike"})},
                                            {"characterLayer", layers({"Rider"})},
                                            {"leafParticles", path(name + "/Sway/Leaves")}}});
        Json drawing = Json::array({polygon(box(0.8, h, 0, h / 2), "#6E4B2A", -1),
                                    polygon(disc(2.8, 12, 0, h + 0.6), "#2E7D32", 0),
                                    polygon(disc(1.9, 10, -1.6, h - 0.4), "#388E3C", 0),
                                    polygon(disc(2.0, 10, 1.6, h - 0.2), "#43A047", 0)});
        Json swaying = Json::array({particles("Leaves", "dust", {0, h})});
        // Fire is an extra component beside MovingTree, whereas grass() sets further fields on the
        // plant's one component.
        if (fire) {
            components.push_back(Json{{"type", "MovingTreeFire"},
                                      {"bikeExhaustLayer", layers({"Bike"})},
                                      {"fireParticles", path(name + "/Sway/Fire")}});
            swaying.push_back(particles("Fire", "flame", {0, 1}));
        }
        // As with grass, the trunk, crown and their particles sway on a child.
        Json o = object(name, {x, b.groundAt(x) - 0.2}, components,
                        Json::array({object("Sway", {0, 0}, drawing, swaying)}));
        o["layer"] = "Decoration";
        b.add(o);
    }
}

// The piece drifts by MoveLoop with its speed and distance limit. Three overlapping discs, one
// large and two smaller to the sides, form the shape.
void cloud(LevelBuild& b) {
    const Point p = b.position(b.word(0));
    const Point speed = b.pairOption("speed", {1, 0});
    Json puff = polygon(disc(3, 12), "#FFFFFFE0", -18);
    Json o = object(named(b, "Cloud"), p,
                    Json::array({Json{{"type", "MoveLoop"},
                                      {"Speed", Json::array({speed.x, speed.y, 0})},
                                      {"distanceLimit", b.numberOption("limit", 200)}},
                                 puff, polygon(disc(2.2, 10, 2.8, -0.6), "#FFFFFFE0", -18),
                                 polygon(disc(2.0, 10, -2.8, -0.8), "#FFFFFFE0", -18)}));
    // at() writes x and y only, so this adds the third coordinate.
    o["position"].push_back(8);
    b.add(o);
}

// The origin is where the string meets the balloon: the disc spans 0.1 to 2.9 above it and the
// string hangs from just above it down to -2.45.
void balloon(LevelBuild& b) {
    const Point p = b.position(b.word(0));
    b.add(object(named(b, "Balloon"), p,
                 Json::array({Json{{"type", "SinusMove"},
                                   {"Speed", b.numberOption("speed", 60)},
                                   {"MinDelta", b.numberOption("min", -0.5)},
                                   {"MaxDelta", b.numberOption("max", 0.5)}},
                              polygon(disc(1.4, 14, 0, 1.5), "#E74C3C", 0),
                              polygon(box(0.06, 2.5, 0, -1.2), "#555555", 0)})));
}

// The origin is the point it hangs from, so the swing turns the whole lantern about the top of its
// cord. The cord reaches down to -3 and the lamp begins at -2.75, which hides the joint. The light
// is a child at the lamp's centre and swings along.
void lantern(LevelBuild& b) {
    const Point p = b.position(b.word(0));
    const std::string name = named(b, "Lantern");
    b.add(object(name, p,
                 Json::array({Json{{"type", "SinusRotate"},
                                   {"Speed", b.numberOption("speed", 90)},
                                   {"MinAngle", b.numberOption("min", -10)},
                                   {"MaxAngle", b.numberOption("max", 10)},
                                   {"Axis", Json::array({0, 0, 1})}},
                              polygon(box(0.1, 3, 0, -1.5), "#333333", 0),
                              polygon(box(1, 1.3, 0, -3.4), "#F5B041", 1)}),
                 Json::array({Json{{"name", "Glow"},
                                   {"position", xy(0, -3.4)},
                                   {"components", Json::array({Json{{"type", "Light2D"},
                                                                    {"color", "#FFD27F"},
                                                                    {"radius", 4},
                                                                    {"intensity", 0.6},
                                                                    {"sortingOrder", 5}}})}}})));
}

// The two polygons are mirror images that cross as logs. The script moves and recolours the light
// on the child named "Light", so its path and that name belong together; the flames are a separate
// child that plays from the start.
void campfire(LevelBuild& b) {
    const Point p = b.position(b.word(0));
    const std::string name = named(b, "Campfire");
    b.add(object(
        name, p,
        Json::array({Json{{"type", "FireLight"},
                          {"light0", path(name + "/Light:Light2D")},
                          {"colors", "#FF8C00 #FFB347 #FF4500 #FFD27F"},
                          {"minSize", 3},
                          {"maxSize", 6},
                          {"movePosition", Json::array({0, 1, 0})},
                          {"moveArea", Json::array({0.6, 0.4, 0})}},
                     polygon(Json::array({xy(-1.5, 0), xy(1.5, 0.4), xy(1.5, 0.8), xy(-1.5, 0.4)}),
                             "#5D4037", 0),
                     polygon(Json::array({xy(1.5, 0), xy(-1.5, 0.4), xy(-1.5, 0.8), xy(1.5, 0.4)}),
                             "#4E342E", 0)}),
        Json::array({Json{{"name", "Light"},
                          {"components", Json::array({Json{{"type", "Light2D"},
                                                           {"radius", 4},
                                                           {"intensity", 0.8},
                                                           {"sortingOrder", 5}}})}},
                     Json{{"name", "Flames"},
                          {"position", xy(0, 0.6)},
                          {"components", Json::array({Json{{"type", "ParticleSystem"},
                                                           {"look", "flame"},
                                                           {"playOnAwake", true},
                                                           {"sortingOrder", 2}}})}}})));
}

// The trigger collider sits on the object itself, beside the script, and not on a "Zone" child, so
// levelTrigger() is not used. Both particle systems are children, 2 to either side.
void confetti(LevelBuild& b) {
    const Point p = b.position(b.word(0));
    const std::string name = named(b, "Confetti");
    Json zoneCollider{{"type", "BoxCollider2D"},
                      {"size", at(b.pairOption("size", {4, 30}))},
                      {"isTrigger", true}};
    Json o = object(
        name, p,
        Json::array(
            {zoneCollider, Json{{"type", "StartParticlesOnTriggerEnter"},
                                {"triggeringLayers", layers({"Bike"})},
                                {"particleSystems",
                                 Json::array({path(name + "/Left"), path(name + "/Right")})}}}),
        Json::array({particles("Left", "sparks", {-2, 0}), particles("Right", "sparks", {2, 0})}));
    o["layer"] = "Decoration";
    b.add(o);
}

void helper(LevelBuild& b) {
    const Point p = b.position(b.word(0));
    Json c{{"type", "LevelHelper"}};
    // The note is written only when given, and the hexagon marks the spot with a high sorting
    // order.
    if (b.has("note")) {
        c["note"] = b.option("note", "");
    }
    b.add(object(named(b, "LevelHelper"), p, Json::array({c, polygon(disc(1, 6), "#FF00FF", 10)})));
}

}  // namespace

// Looks up the writer for a command word. The table is built on the first call and kept, so a new
// piece needs its function above and an entry here.
PieceWriter pieceWriter(const std::string& command) {
    static const std::map<std::string, PieceWriter> writers = {
        {"start", start},         {"marker", marker},     {"checkpoint", checkpoint},
        {"boost", boost},         {"goal", goal},         {"spikes", spikes},
        {"trigger", trigger},     {"area", area},         {"crate", crate},
        {"plank", plank},         {"platform", platform}, {"gate", gate},
        {"ball", ball},           {"block", block},       {"bridge", bridge},
        {"chainroad", chainRoad}, {"barrel", barrel},     {"gravity", gravity},
        {"sign", sign},           {"eagle", eagle},       {"grass", grass},
        {"trees", trees},         {"cloud", cloud},       {"balloon", balloon},
        {"lantern", lantern},     {"campfire", campfire}, {"confetti", confetti},
        {"helper", helper},       {"loop", loop},
    };
    const auto found = writers.find(command);
    // An unknown command gives an empty writer, which the caller has to test for before calling
    // it.
    return found == writers.end() ? PieceWriter() : found->second;
}

}  // namespace Trelvex::levelsource
