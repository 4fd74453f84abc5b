#pragma once
// SDL's video and event subsystems for the lifetime of the object. Headless runs use SDL's
// dummy video driver, so nothing needs a display.
#include <cstdint>
#include <string>

namespace engine {

class SdlContext final {
public:
    // headless selects the dummy video driver unless SDL_VIDEODRIVER says otherwise.
    // extraFlags are further SDL_INIT_* subsystems (audio, game controllers, sensors).
    explicit SdlContext(bool headless, uint32_t extraFlags = 0);
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

    bool ok() const { return ok_; }
    // SDL's message when initialisation failed.
    const std::string& error() const { return error_; }
    // The video driver in use ("dummy", "x11", ...), empty when not running.
    std::string videoDriver() const;

private:
    uint32_t flags_ = 0;
    bool ok_ = false;
    std::string error_;
};

}  // namespace engine
