#pragma once
// Catches the log lines written while it lives; the sink is released again when it goes.

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace easel::test {

class LogCapture {
  public:
    LogCapture() {
        Log::setSink([this](LogLevel level, const std::string& line) {
            all_.push_back({level, line});
            if (level >= LogLevel::Warning) warnings_.push_back(line);
        });
    }
    ~LogCapture() { Log::setSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Warnings and errors, in order.
    const std::vector<std::string>& lines() const { return warnings_; }
    bool contains(const std::string& text) const { return countContaining(text) > 0; }
    int countContaining(const std::string& text) const {
        int count = 0;
        for (const std::string& line : warnings_) count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
    // Every line of one level, warnings or not.
    std::vector<std::string> at(LogLevel level) const {
        std::vector<std::string> found;
        for (const Line& line : all_)
            if (line.level == level) found.push_back(line.text);
        return found;
    }

  private:
    struct Line {
        LogLevel level = LogLevel::Debug;
        std::string text;
    };
    std::vector<Line> all_;
    std::vector<std::string> warnings_;
};

}  // namespace easel::test
