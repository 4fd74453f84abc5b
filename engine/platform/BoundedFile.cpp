/*
 * Checks a file's type and size before opening it, then reads at most the measured size, with each
 * refusal giving its reason through one helper.
 */
#include "engine/platform/BoundedFile.h"

#include <fstream>

namespace engine {

std::optional<std::string> readBoundedRegularFile(const std::filesystem::path& path,
                                                  std::uintmax_t maxBytes, std::string* why) {
    const auto refuse = [why](std::string reason) -> std::optional<std::string> {
        if (why != nullptr) {
            *why = std::move(reason);
        }
        return std::nullopt;
    };
    std::error_code ec;
    // Must come before the open, which could block on a FIFO. A missing path is refused here too,
    // while a link to a regular file passes because status() follows it.
    if (!std::filesystem::is_regular_file(std::filesystem::status(path, ec)) || ec) {
        return refuse("not a regular file");
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > maxBytes) {
        return refuse("larger than " + std::to_string(maxBytes) + " bytes");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return refuse("cannot be opened");
    }
    // No more than was measured, even if the file grew since.
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        return refuse("cannot be read");
    }
    // A file that shrank after measuring gives fewer bytes; without this the text would end in
    // zero bytes.
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

}  // namespace engine
