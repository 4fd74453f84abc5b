#pragma once
// The compact level source (docs/levels.md, "Level source"): a level written as lines of
// commands — terrain as point lists and curve pieces, pieces by type and position, triggers by
// area — compiled into the scene file the game loads.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Trelvex::levelsource {

using Json = nlohmann::ordered_json;

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// A source error: the file, the line and what is wrong there.
class SourceError final : public std::runtime_error {
public:
    SourceError(const std::string& where, int line, const std::string& what)
        : std::runtime_error(where + ":" + std::to_string(line) + ": " + what) {}
};

// One command line: its words and its key=value options.
struct Command {
    int line = 0;
    std::string name;
    std::vector<std::string> words;
    std::map<std::string, std::string> options;
};

// The level being compiled: its terrain so far, named points, named triggers and their
// listeners, and the objects made.
class LevelBuild final {
public:
    explicit LevelBuild(std::string file) : file_(std::move(file)) {}

    void run(const Command& command);
    // The scene document; fails when the level is incomplete (no id, an unknown trigger).
    Json finish();
    const std::string& levelId() const { return id_; }

    // --- for the piece writers ---
    [[noreturn]] void fail(const std::string& what) const;
    Point position(const std::string& text) const;
    double number(const std::string& text) const;
    Point pair(const std::string& text) const;
    std::string word(size_t index) const;
    bool has(const std::string& key) const;
    std::string option(const std::string& key, const std::string& fallback) const;
    double numberOption(const std::string& key, double fallback) const;
    Point pairOption(const std::string& key, Point fallback) const;
    bool flag(const std::string& key, bool fallback) const;
    // The height of the terrain at x (the first ground line that spans it).
    double groundAt(double x) const;
    // A unique object name from a stem ("Barrel" -> "Barrel", "Barrel2", ...).
    std::string uniqueName(const std::string& stem);
    void add(Json object) { objects_.push_back(std::move(object)); }
    // Lists the object among the receivers of the triggers named in its "on" option.
    void listen(const std::string& objectName);
    void defineTrigger(const std::string& name, const std::string& objectName);
    void mark(const std::string& name, Point at) { marks_[name] = at; }
    // Where the level's root sits in the world; pieces that take world points add it.
    Point origin() const { return origin_; }
    int lineNumber() const { return current_ != nullptr ? current_->line : 0; }
    const Command& command() const { return *current_; }

private:
    void terrain(const Command& c);
    void closeTerrain();
    void usedOptions(const Command& c) const;

    std::string file_;
    std::string id_;
    std::string comment_;
    const Command* current_ = nullptr;
    mutable std::vector<std::string> read_;
    std::map<std::string, Point> marks_;
    std::vector<Json> objects_;
    std::vector<Json> scenery_;
    std::vector<std::vector<Point>> grounds_;
    std::vector<Point> open_;
    Json groundStyle_;
    bool inTerrain_ = false;
    std::map<std::string, std::string> triggers_;  // trigger name -> object name
    std::map<std::string, std::vector<std::string>> listeners_;
    std::map<std::string, int> names_;
    double rightmost_ = 0.0;
    std::optional<Json> sky_;
    std::vector<Json> hills_;  // back to front
    Json ignore_ = Json::array();
    Point origin_;
};

// The commands of a source text, comments and blank lines left out.
std::vector<Command> parseSource(const std::string& text);

// Compiles one source file into its scene document.
Json compileLevel(const std::filesystem::path& source, std::string* levelId);

}  // namespace Trelvex::levelsource
