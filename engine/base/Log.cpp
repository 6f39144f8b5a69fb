/*
 * Formats printf-style messages into lines and sends them to stderr and to the sink, if one is
 * set. The four levelled functions differ only in the level they pass through writeFormatted to
 * Log::write. One mutex in a shared state guards the sink and the echo level, so lines from
 * several threads do not mix.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace easel {
namespace {

struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    LogLevel echoLevel = LogLevel::Debug;
};

LogState& state() {
    static LogState s;
    return s;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "D";
        case LogLevel::Info:
            return "I";
        case LogLevel::Warning:
            return "W";
        case LogLevel::Error:
            return "E";
        case LogLevel::Silent:
            return "-";
    }
    return "?";
}

void writeFormatted(LogLevel level, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    // This pass only measures. It uses up its argument list, hence the copy, which leaves args
    // fresh for the second pass.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) return;
    // The extra byte holds the terminating zero that vsnprintf writes; the line built below leaves
    // it out.
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    std::string line(buffer.data(), static_cast<size_t>(length));
    while (!line.empty() && line.back() == '\n') line.pop_back();
    Log::write(level, line);
}

}  // namespace

void Log::write(LogLevel level, const std::string& line) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The comparison relies on the enumerator order, with Silent above every real level.
    if (level >= s.echoLevel) std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
    // The sink runs with the mutex held, so it must not call back into Log: std::mutex is not
    // recursive.
    if (s.sink) s.sink(level, line);
}

#define EASEL_LOG_FORWARD(LEVEL)         \
    va_list args;                        \
    va_start(args, format);              \
    writeFormatted(LEVEL, format, args); \
    va_end(args)

void Log::debug(const char* format, ...) { EASEL_LOG_FORWARD(LogLevel::Debug); }
void Log::info(const char* format, ...) { EASEL_LOG_FORWARD(LogLevel::Info); }
void Log::warning(const char* format, ...) { EASEL_LOG_FORWARD(LogLevel::Warning); }
void Log::error(const char* format, ...) { EASEL_LOG_FORWARD(LogLevel::Error); }

#undef EASEL_LOG_FORWARD

void Log::setSink(Sink sink) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sink = std::move(sink);
}

void Log::setEchoLevel(LogLevel level) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.echoLevel = level;
}

}  // namespace easel
