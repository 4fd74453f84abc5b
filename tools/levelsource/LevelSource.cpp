/*
 * Turns the text of a level, one command per line, into the JSON scene document. Text is split
 * into commands first, and each is then run in source order against one build object that gathers
 * points, marks, triggers and finished objects. A terrain command switches the build into a mode
 * where every command extends the open line until "end" turns it into an object. Later commands
 * can refer to earlier marks and ground, so order matters there, while trigger names are matched
 * only at the end. Problems in the source are thrown as SourceError, which stops the compile.
 */
#include "tools/levelsource/LevelSource.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "tools/levelsource/LevelPieces.h"

namespace Trelvex::levelsource {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Halves round away from zero: 1.23456 becomes 1.235.
double round3(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

// Gives an empty string for blank input. "\r" counts as blank, so lines with Windows endings
// behave the same.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) {
        return std::string();
    }
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

}  // namespace

Json pointJson(Point p) {
    return Json::array({round3(p.x), round3(p.y)});
}

// The first word names the command, later words with "=" after their first character become
// options, and the rest stay positional. "terrain 0,5 name=Dirt" gives the name "terrain", the
// word "0,5" and the option name → "Dirt".
std::vector<Command> parseSource(const std::string& text) {
    std::vector<Command> out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before anything is skipped, so blank and comment lines still move the number and
        // errors point at the real line.
        ++number;
        // A comment is "#" at the start of a line or "# " anywhere; "#RRGGBB" is a colour.
        for (size_t at = line.find('#'); at != std::string::npos; at = line.find('#', at + 1)) {
            // Each "#" is tested in turn, so a colour earlier in the line does not hide a comment
            // after it. In "color=#7A9A45 # grass" the first "#" is followed by "7" and stays, and
            // the second cuts the line. A "#" as the last character also counts as a comment.
            const bool lineStart = trim(line.substr(0, at)).empty();
            if (lineStart || at + 1 == line.size() || line[at + 1] == ' ' || line[at + 1] == '\t') {
                line.resize(at);
                break;
            }
        }
        std::istringstream words(line);
        Command c;
        c.line = number;
        std::string word;
        while (words >> word) {
            if (c.name.empty()) {
                c.name = word;
            } else if (const auto eq = word.find('='); eq != std::string::npos && eq > 0) {
                // Splits at the first "=", so the value may itself contain "=". A key given twice
                // keeps its last value.
                c.options[word.substr(0, eq)] = word.substr(eq + 1);
            } else {
                c.words.push_back(word);
            }
        }
        if (!c.name.empty()) {
            out.push_back(std::move(c));
        }
    }
    return out;
}

void LevelBuild::fail(const std::string& what) const {
    throw SourceError(file_, lineNumber(), what);
}

// The whole text must be used up, so "3m" is refused, and the finite check refuses "inf" and
// "nan", which std::stod accepts. Text that std::stod throws on falls through to the same error
// message.
double LevelBuild::number(const std::string& text) const {
    try {
        size_t used = 0;
        const double v = std::stod(text, &used);
        if (used == text.size() && std::isfinite(v)) {
            return v;
        }
    } catch (const std::exception&) {
    }
    fail("not a number: \"" + text + "\"");
}

// Splits at the first comma only, so "3,4,5" fails when "4,5" is read as a number.
Point LevelBuild::pair(const std::string& text) const {
    const auto comma = text.find(',');
    if (comma == std::string::npos) {
        fail("expected two numbers as X,Y: \"" + text + "\"");
    }
    return {number(text.substr(0, comma)), number(text.substr(comma + 1))};
}

// Finished lines are searched before the one still being drawn, which goes last in the copy.
// Including the open line lets a terrain command ask for the ground it has laid so far.
double LevelBuild::groundAt(double x) const {
    auto lines = grounds_;
    if (!open_.empty()) {
        lines.push_back(open_);
    }
    for (const auto& g : lines) {
        for (size_t i = 1; i < g.size(); ++i) {
            const Point a = g[i - 1];
            const Point b = g[i];
            // The min and max accept segments drawn right to left. Vertical segments are passed
            // over because the interpolation below divides by b.x - a.x. From (0,2) to (10,4), x =
            // 5 gives 3.
            if (x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x) && a.x != b.x) {
                return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
            }
        }
    }
    fail("no ground under x = " + std::to_string(x));
}

// "X,Y", "X,ground" or "X,ground+DY" (on the terrain), "@mark" or "@mark+DX,DY".
Point LevelBuild::position(const std::string& text) const {
    if (!text.empty() && text[0] == '@') {
        // The name ends at the first "+", so a mark whose name contains "+" cannot be reached.
        // With "ramp" at (10,5), "@ramp+2,-1" gives (12,4); a negative X offset is written
        // "+-2,0".
        const auto plus = text.find_first_of("+", 1);
        const std::string name =
            text.substr(1, plus == std::string::npos ? std::string::npos : plus - 1);
        const auto found = marks_.find(name);
        if (found == marks_.end()) {
            fail("no mark named \"" + name + "\"");
        }
        Point p = found->second;
        if (plus != std::string::npos) {
            const Point d = pair(text.substr(plus + 1));
            p.x += d.x;
            p.y += d.y;
        }
        return p;
    }
    const auto comma = text.find(',');
    if (comma != std::string::npos && text.compare(comma + 1, 6, "ground") == 0) {
        const double x = number(text.substr(0, comma));
        // "ground" fills the six characters after the comma, so the rest starts at comma + 7. In
        // "20,ground+1.5" that is "+1.5", whose sign the number parser takes, so "20,ground-0.5"
        // works too.
        const std::string rest = text.substr(comma + 7);
        return {x, groundAt(x) + (rest.empty() ? 0.0 : number(rest))};
    }
    return pair(text);
}

std::string LevelBuild::word(size_t index) const {
    if (index >= current_->words.size()) {
        fail("\"" + current_->name + "\" needs more values");
    }
    return current_->words[index];
}

// Asking for a key is what makes it legal: it is noted in read_ even when absent, and
// usedOptions() rejects any option that was not asked for. A piece writer must therefore query
// every option it accepts.
bool LevelBuild::has(const std::string& key) const {
    read_.push_back(key);
    return current_->options.count(key) != 0;
}

std::string LevelBuild::option(const std::string& key, const std::string& fallback) const {
    read_.push_back(key);
    const auto found = current_->options.find(key);
    return found == current_->options.end() ? fallback : found->second;
}

// The fallback applies only when the key is absent. "key=" with nothing after it is an error,
// because an empty string is not a number.
double LevelBuild::numberOption(const std::string& key, double fallback) const {
    return has(key) ? number(option(key, "")) : fallback;
}

Point LevelBuild::pairOption(const std::string& key, Point fallback) const {
    return has(key) ? pair(option(key, "")) : fallback;
}

// The words are matched exactly, so "True" or "1" is an error and does not fall back.
bool LevelBuild::flag(const std::string& key, bool fallback) const {
    if (!has(key)) {
        return fallback;
    }
    const std::string v = option(key, "");
    if (v == "true" || v == "yes" || v == "on") {
        return true;
    }
    if (v == "false" || v == "no" || v == "off") {
        return false;
    }
    fail("expected true or false for " + key + ", not \"" + v + "\"");
}

std::string LevelBuild::uniqueName(const std::string& stem) {
    const int n = ++names_[stem];
    return n == 1 ? stem : stem + std::to_string(n);
}

// Only records the wish; finish() looks the triggers up, so an object may listen to a trigger
// defined further down. "on=gate,door" files the object under both names, and empty names between
// commas are skipped. The "/Level/" prefix has to match the root object's name set in finish().
void LevelBuild::listen(const std::string& objectName) {
    const std::string on = option("on", "");
    size_t at = 0;
    while (at < on.size()) {
        // With no further comma, find() returns npos, and the min turns it into the end of the
        // text so the last name is still taken.
        const size_t end = std::min(on.find(',', at), on.size());
        if (end > at) {
            listeners_[on.substr(at, end - at)].push_back("/Level/" + objectName);
        }
        at = end + 1;
    }
}

// emplace() leaves an existing entry alone and reports false, so the first definition is never
// overwritten.
void LevelBuild::defineTrigger(const std::string& name, const std::string& objectName) {
    if (!triggers_.emplace(name, objectName).second) {
        fail("a trigger named \"" + name + "\" exists already");
    }
}

// Has to run after the command has been handled, since read_ is filled by the handling itself.
// This is how a misspelled option gets caught.
void LevelBuild::usedOptions(const Command& c) const {
    for (const auto& [key, value] : c.options) {
        if (std::find(read_.begin(), read_.end(), key) == read_.end()) {
            fail("\"" + c.name + "\" has no option \"" + key + "\"");
        }
    }
}

void LevelBuild::terrain(const Command& c) {
    // A copy of the last point, which stays the start of the whole shape while push adds to open_.
    // The line is never empty here, because run() seeds it with the start point.
    Point at = open_.back();
    auto push = [this](Point p) {
        open_.push_back(p);
        // finish() derives the default width of the sky and hills from this.
        rightmost_ = std::max(rightmost_, p.x);
    };
    if (c.name == "flat") {
        push({at.x + number(word(0)), at.y});
    } else if (c.name == "to") {
        push(position(word(0)));
    } else if (c.name == "by") {
        const Point d = pair(word(0));
        push({at.x + d.x, at.y + d.y});
    } else if (c.name == "slope") {
        push({at.x + number(word(0)), at.y + number(word(1))});
    } else if (c.name == "climb") {
        const double degrees = number(word(0));
        const double length = number(word(1));
        // The length is measured along x, not along the slope: "climb 45 10" goes 10 right and 10
        // up.
        push({at.x + length, at.y + std::tan(degrees * kPi / 180.0) * length});
    } else if (c.name == "hill") {
        // A smooth bump (a dip for a negative height): one cosine period.
        const double length = number(word(0));
        const double height = number(word(1));
        const int n = static_cast<int>(numberOption("segments", 12));
        // Starts at 1 because the start point is already in the line. For length 20, height 4 and
        // 12 segments, i = 3 gives (+5, +2), i = 6 the top at (+10, +4), and i = 12 returns to the
        // starting height at +20.
        for (int i = 1; i <= n; ++i) {
            push(
                {at.x + length * i / n, at.y + height * 0.5 * (1.0 - std::cos(2.0 * kPi * i / n))});
        }
    } else if (c.name == "kicker") {
        // A ramp that throws the bike off its lip onto a long, gentle landing slope; no pit, so
        // a short jump lands on the slope as well as a long one.
        const double length = number(word(0));
        const double degrees = number(word(1));
        const double gap = number(word(2));
        const double drop = number(word(3));
        // From (0,0), "kicker 5 45 10 2" gives (3, 0.3), the lip at (8, 5.3), a steep drop to
        // (8.8, 3.7), the landing at (18, 3.3), and the end at (37.8, 0). The final slope runs 6
        // across for each 1 it falls back to the starting height.
        push({at.x + 3, at.y + 0.3});
        const Point top{at.x + 3 + length, at.y + 0.3 + std::tan(degrees * kPi / 180.0) * length};
        push(top);
        const Point land{top.x + gap, top.y - drop};
        push({top.x + 0.8, top.y - drop * 0.8});
        push(land);
        push({land.x + (land.y - at.y) * 6.0, at.y});
    } else if (c.name == "mark") {
        marks_[word(0)] = at;
    } else if (c.name == "end") {
        closeTerrain();
    } else {
        fail("\"" + c.name +
             "\" is not a terrain command (flat, to, by, slope, climb, hill, "
             "kicker, mark, end)");
    }
}

void LevelBuild::closeTerrain() {
    inTerrain_ = false;
    if (open_.size() < 2) {
        fail("a terrain line needs at least two points");
    }
    Json outline = Json::array();
    for (const Point p : open_) outline.push_back(pointJson(p));
    // The fill is the outline plus two bottom corners, right one first so that the polygon's edges
    // do not cross. For (0,0), (10,2) and a bottom of -80 it adds (10,-80) and (0,-80). The
    // collider takes the open outline, so the sides and bottom are drawn but not solid.
    Json fill = outline;
    const double bottom = groundStyle_["bottom"].get<double>();
    fill.push_back(pointJson({open_.back().x, bottom}));
    fill.push_back(pointJson({open_.front().x, bottom}));
    Json renderer{{"type", "PolygonRenderer"},
                  {"points", fill},
                  {"color", groundStyle_["color"]},
                  {"outlineColor", groundStyle_["outline"]},
                  {"outlineWidth", 0.8},
                  {"outlineClosed", false},
                  {"sortingOrder", -5}};
    add(Json{{"name", groundStyle_["name"]},
             {"layer", "Ground"},
             {"components", Json::array({Json{{"type", "EdgeCollider2D"},
                                              {"points", outline},
                                              {"friction", groundStyle_["friction"]}},
                                         renderer})}});
    // The unrounded points are kept for groundAt(). Clearing open_ afterwards stops the line from
    // being searched twice.
    grounds_.push_back(open_);
    open_.clear();
}

void LevelBuild::run(const Command& c) {
    // Points at the caller's command, which must outlive this call. word(), option() and the
    // others read through it, so they work only while a command runs.
    current_ = &c;
    read_.clear();
    // Checked first, so between "terrain" and "end" every command goes to terrain(), and piece
    // commands are refused there.
    if (inTerrain_) {
        terrain(c);
    } else if (c.name == "level") {
        id_ = word(0);
    } else if (c.name == "comment") {
        comment_.clear();
        for (const auto& w : c.words) comment_ += (comment_.empty() ? "" : " ") + w;
    } else if (c.name == "terrain") {
        // Resolved while open_ is empty, so "X,ground" here can only refer to terrain lines
        // already ended.
        const Point start = position(word(0));
        groundStyle_ = Json{{"name", uniqueName(option("name", "Ground"))},
                            {"color", option("color", "#7A9A45")},
                            {"outline", option("outline", "#46612A")},
                            {"bottom", numberOption("bottom", -80)},
                            {"friction", numberOption("friction", 0.8)}};
        open_ = {start};
        inTerrain_ = true;
    } else if (c.name == "mark") {
        marks_[word(0)] = position(word(1));
    } else if (c.name == "sky") {
        // A "to" of 0 stands for no set right edge; finish() then uses the width of the terrain.
        // The hills do the same.
        sky_ = Json{{"color", word(0)},
                    {"bottom", numberOption("bottom", -90)},
                    {"top", numberOption("top", 160)},
                    {"to", numberOption("to", 0)}};
    } else if (c.name == "hills") {
        // Up to three layers, the first the farthest: each later one is drawn in front.
        if (hills_.size() == 3) {
            fail("at most three \"hills\" layers");
        }
        hills_.push_back(Json{{"base", number(word(0))},
                              {"amplitude", number(word(1))},
                              {"wavelength", number(word(2))},
                              {"step", numberOption("step", 40)},
                              {"color", option("color", "#BFE0AE")},
                              {"to", numberOption("to", 0)}});
    } else if (c.name == "origin") {
        // origin() hands out whatever is set at that moment, so this line has to come before any
        // piece that uses it.
        origin_ = pair(word(0));
    } else if (c.name == "ignore") {
        ignore_.push_back(Json::array({word(0), word(1)}));
    } else if (const auto writer = pieceWriter(c.name)) {
        writer(*this);
    } else {
        fail("unknown command \"" + c.name + "\"");
    }
    usedOptions(c);
    current_ = nullptr;
}

Json LevelBuild::finish() {
    if (inTerrain_) {
        throw SourceError(file_, 0, "the last terrain line has no \"end\"");
    }
    if (id_.empty()) {
        throw SourceError(file_, 0, "no \"level\" line names the level");
    }
    for (const auto& [trigger, receivers] : listeners_) {
        const auto found = triggers_.find(trigger);
        if (found == triggers_.end()) {
            throw SourceError(file_, 0, "no trigger or area named \"" + trigger + "\"");
        }
        for (Json& object : objects_) {
            if (object["name"] != found->second) {
                continue;
            }
            // The paths go on the object's trigger components only. receiversInLevel need not
            // exist beforehand: push_back turns the new null value into an array.
            for (Json& component : object["components"]) {
                if (component["type"] == "TriggerInLevel" ||
                    component["type"] == "TriggerAreaInLevel") {
                    for (const auto& r : receivers) component["receiversInLevel"].push_back(r);
                }
            }
        }
    }
    // Leaves 100 units past the rightmost terrain point, so terrain reaching 400 gives a backdrop
    // to 500.
    const double width = rightmost_ + 100.0;
    std::vector<Json> children;
    if (sky_) {
        const double to = (*sky_)["to"].get<double>() > 0 ? (*sky_)["to"].get<double>() : width;
        const double bottom = (*sky_)["bottom"].get<double>();
        const double top = (*sky_)["top"].get<double>();
        children.push_back(Json{
            {"name", "Sky"},
            {"position", Json::array({0, 0, 10})},
            {"components",
             Json::array({Json{
                 {"type", "PolygonRenderer"},
                 {"points", Json::array({Json::array({-200, bottom}), Json::array({to, bottom}),
                                         Json::array({to, top}), Json::array({-200, top})})},
                 {"color", (*sky_)["color"]},
                 {"sortingOrder", -20}}})}});
    }
    for (size_t layer = 0; layer < hills_.size(); ++layer) {
        const auto& h = hills_[layer];
        const double to = h["to"].get<double>() > 0 ? h["to"].get<double>() : width;
        Json points = Json::array({Json::array({-200, -30})});
        const int step = static_cast<int>(h["step"].get<double>());
        for (int x = -200; x <= static_cast<int>(to); x += step) {
            // x is divided by the wavelength and taken as radians, so one full wave spans about
            // 6.28 times that value: a wavelength of 50 repeats every 314 units or so.
            points.push_back(
                Json::array({x, round3(h["base"].get<double>() +
                                       h["amplitude"].get<double>() *
                                           std::sin(x / h["wavelength"].get<double>()))}));
        }
        points.push_back(Json::array({to, -30}));
        // The first layer keeps the name and depth a single layer always had.
        const int depth = static_cast<int>(hills_.size() - 1 - layer);
        // Depth counts down to 0 for the last layer. Three layers get z 7, 6, 5 and sorting orders
        // -17, -16, -15, all in front of the sky at z 10 and order -20 and behind the ground at
        // -5.
        children.push_back(
            Json{{"name", layer == 0 ? std::string("Hills") : "Hills" + std::to_string(layer + 1)},
                 {"position", Json::array({0, 0, 5 + depth})},
                 {"components", Json::array({Json{{"type", "PolygonRenderer"},
                                                  {"points", points},
                                                  {"color", h["color"]},
                                                  {"sortingOrder", -15 - depth}}})}});
    }
    for (auto& o : objects_) children.push_back(std::move(o));
    // Layers that only sense or hang: kept out of the detector's, the rider's and each other's way.
    std::set<std::string> used;
    // Layers can sit on nested children, so the search recurses; a std::function lets the lambda
    // call itself.
    std::function<void(const Json&)> collect = [&](const Json& o) {
        if (o.contains("layer")) {
            used.insert(o["layer"].get<std::string>());
        }
        if (o.contains("children")) {
            for (const Json& c : o["children"]) collect(c);
        }
    };
    for (const Json& o : children) collect(o);
    const std::map<std::string, std::vector<std::string>> apart = {
        {"LevelTriggers", {"GameOverDetector", "Rider"}},
        {"Decoration", {"GameOverDetector", "Ground", "Decoration", "LevelTriggers", "Spikes"}},
        {"Chains",
         {"GameOverDetector", "Bike", "Rider", "Ground", "Chains", "LevelTriggers", "Decoration"}}};
    for (const auto& [layer, others] : apart) {
        if (used.count(layer) == 0) {
            continue;
        }
        for (const auto& other : others) {
            // Pairs with "Decoration" are written only if some object uses that layer; other
            // partners are written regardless. A level with chains but no decoration gets six of
            // the seven "Chains" pairs.
            if (other != "Decoration" || used.count("Decoration") != 0) {
                ignore_.push_back(Json::array({other, layer}));
            }
        }
    }
    Json doc{{"format", 1}};
    doc["comment"] = comment_.empty() ? "compiled by trelvex-levelc from " + file_
                                      : comment_ + " (compiled by trelvex-levelc)";
    if (!ignore_.empty()) {
        doc["ignoreLayerCollisions"] = ignore_;
    }
    Json root{{"name", "Level"}};
    if (origin_.x != 0.0 || origin_.y != 0.0) {
        root["position"] = pointJson(origin_);
    }
    root["children"] = children;
    doc["objects"] = Json::array({root});
    return doc;
}

// Throws SourceError on failure, so levelId is written only when the whole level compiled; it may
// be null. Messages about the content carry just the file name, while an unreadable file is
// reported with its full path.
Json compileLevel(const std::filesystem::path& source, std::string* levelId) {
    std::ifstream in(source);
    if (!in) {
        throw SourceError(source.string(), 0, "cannot be read");
    }
    std::stringstream text;
    text << in.rdbuf();
    LevelBuild build(source.filename().string());
    // The parsed list lives until the loop ends, which keeps the command pointer held by the build
    // valid during each run.
    for (const Command& c : parseSource(text.str())) build.run(c);
    Json doc = build.finish();
    if (levelId != nullptr) {
        *levelId = build.levelId();
    }
    return doc;
}

}  // namespace Trelvex::levelsource
