/*
 * Swaps in a log sink that stores lines with their level, and puts the earlier sink back on
 * destruction.
 */
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/Log.h"

namespace runtimetest {

// Collects what the runtime traces while it lives.
class LogCapture {
 public:
  LogCapture()
      : previous_(runtime::setLogSink([this](runtime::LogLevel level, std::string_view line) {
          // The view is copied into a string, so the stored line owns its text.
          lines_.emplace_back(level, std::string(line));
        })) {}
  ~LogCapture() { runtime::setLogSink(std::move(previous_)); }
  // The installed sink captures this, so a copy would not receive any lines.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::pair<runtime::LogLevel, std::string>>& lines() const { return lines_; }

 private:
  std::vector<std::pair<runtime::LogLevel, std::string>> lines_;
  runtime::LogSink previous_;
};

}  // namespace runtimetest
