#pragma once
// Levelled diagnostic lines. Every line goes to stderr (or the platform log) and to an optional sink,
// which the headless host uses to put the lines into its dump.

#include <functional>
#include <string>

namespace easel {

// Silent is an echo level only (setEchoLevel): nothing is printed, the sink still gets every line.
enum class LogLevel { Debug, Info, Warning, Error, Silent };

class Log {
  public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void error(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void write(LogLevel level, const std::string& line);

    // One sink at a time; pass nullptr to remove it. Lines below the echo level are not printed to
    // stderr but still reach the sink.
    static void setSink(Sink sink);
    static void setEchoLevel(LogLevel level);
};

}  // namespace easel
