#include "engine/assets/SceneFileCache.h"

#include <fstream>
#include <sstream>

#include "engine/assets/SceneError.h"

namespace engine {

std::shared_ptr<const SceneFile> SceneFileCache::get(const std::filesystem::path& path,
                                                     std::string_view name, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    if (!in) {
        error = path.string() + ": cannot be read";
        return nullptr;
    }
    // Known by its text, not by its change time: a file rewritten within the clock's grain
    // keeps its time, and reading is cheap next to parsing and hashing.
    std::string text = std::move(read).str();
    if (const auto it = files_.find(path);
        it != files_.end() && it->second.text == text && it->second.name == name) {
        return it->second.file;
    }
    try {
        auto file = std::make_shared<const SceneFile>(
            SceneFile::parse(path.string(), std::string(name), text));
        files_.insert_or_assign(path, ParsedFile{std::move(text), std::string(name), file});
        return file;
    } catch (const SceneError& e) {
        files_.erase(path);
        error = e.what();
        return nullptr;
    }
}

}  // namespace engine
