#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The engine's debug log. The game switches it off in release builds; tests install a sink to
// read what was logged. One process-wide log, like the platform's own console.
class Log final {
public:
    enum class Level { Debug, Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void setEnabled(bool enabled);
    static bool enabled();
    // Replaces the default sink (stderr). An empty function restores the default.
    static void setSink(Sink sink);

    static void debug(std::string_view text) { write(Level::Debug, text); }
    static void info(std::string_view text) { write(Level::Info, text); }
    static void warning(std::string_view text) { write(Level::Warning, text); }
    static void error(std::string_view text) { write(Level::Error, text); }
    static void write(Level level, std::string_view text);
};

// Captures log lines for the lifetime of the object (tests).
class LogCapture final {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& text() const { return text_; }
    bool contains(std::string_view needle) const { return text_.find(needle) != std::string::npos; }
    void clear() { text_.clear(); }

private:
    std::string text_;
    bool wasEnabled_;
};

}  // namespace engine
