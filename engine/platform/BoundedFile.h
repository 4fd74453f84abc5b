#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The whole of a file named by a setting, read only when it is a regular file of at most
// maxBytes: a device that never ends, a FIFO nobody writes or a folder is refused before a
// byte is read. Nothing (and `why`, when given, says which) otherwise.
std::optional<std::string> readBoundedRegularFile(const std::filesystem::path& path,
                                                  std::uintmax_t maxBytes,
                                                  std::string* why = nullptr);

}  // namespace engine
