#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/SceneFile.h"

namespace engine {

// Parsed scene files by path, kept while their text stays the same. A parsed file belongs to no
// world, so one cache can serve the libraries of several worlds over the same content (a tool
// that builds a world per level) and each file is parsed and hashed once.
class SceneFileCache final {
public:
    // The parsed file; null with the reason in `error` when it cannot be read or parsed.
    std::shared_ptr<const SceneFile> get(const std::filesystem::path& path, std::string_view name,
                                         std::string& error);

private:
    struct ParsedFile {
        std::string text;
        std::string name;
        std::shared_ptr<const SceneFile> file;
    };
    std::map<std::filesystem::path, ParsedFile> files_;
};

}  // namespace engine
