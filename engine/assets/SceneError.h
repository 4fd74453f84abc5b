#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A scene or template file that cannot be loaded: which file, where in it (a JSON pointer such
// as "/objects/0/components/1/radius") and why. what() reads "file: path: message".
class SceneError final : public std::runtime_error {
public:
    SceneError(std::string file, std::string jsonPath, std::string message)
        : std::runtime_error(file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + message),
          file_(std::move(file)),
          jsonPath_(std::move(jsonPath)),
          message_(std::move(message)) {}

    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return jsonPath_; }
    const std::string& message() const { return message_; }

private:
    std::string file_;
    std::string jsonPath_;
    std::string message_;
};

}  // namespace engine
