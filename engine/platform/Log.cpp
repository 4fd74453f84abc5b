/*
 * Sends log lines to stderr or to an installed sink, with the on/off switch and the sink kept in
 * one function-local static behind one mutex. A line is dropped while logging is off; otherwise an
 * installed sink takes it in place of stderr.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    bool enabled = true;
    Log::Sink sink;
};
LogState& state() {
    static LogState s;
    return s;
}
const char* levelName(Log::Level level) {
    switch (level) {
        case Log::Level::Debug:
            return "debug";
        case Log::Level::Info:
            return "info";
        case Log::Level::Warning:
            return "warning";
        case Log::Level::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::setEnabled(bool enabled) {
    std::lock_guard lock(state().mutex);
    state().enabled = enabled;
}

bool Log::enabled() {
    std::lock_guard lock(state().mutex);
    return state().enabled;
}

void Log::setSink(Sink sink) {
    std::lock_guard lock(state().mutex);
    state().sink = std::move(sink);
}

void Log::write(Level level, std::string_view text) {
    std::lock_guard lock(state().mutex);
    if (!state().enabled) {
        return;
    }
    if (state().sink) {
        // The sink runs with the mutex held, so lines reach it one at a time; it must not call Log
        // itself, as a std::mutex cannot be locked twice by one thread.
        state().sink(level, text);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()),
                 text.data());
}

LogCapture::LogCapture() : wasEnabled_(Log::enabled()) {
    Log::setEnabled(true);
    Log::setSink([this](Log::Level, std::string_view line) {
        text_.append(line);
        text_.push_back('\n');
    });
}

LogCapture::~LogCapture() {
    // The sink holds this object's address, so it has to go before text_ does.
    Log::setSink({});
    Log::setEnabled(wasEnabled_);
}

}  // namespace engine
