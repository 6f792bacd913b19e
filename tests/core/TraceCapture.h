/*
 * Replaces the log sink on construction and restores the previous one on destruction, so nested
 * captures must end in reverse order.
 */
#pragma once
// Collects what is written to the runtime's trace while it lives.
#include <string>
#include <utility>
#include <vector>

#include "runtime/Log.h"

class TraceCapture {
 public:
  TraceCapture()
      : previous_(runtime::setLogSink([this](runtime::LogLevel level, std::string_view line) {
          lines.emplace_back(level, std::string(line));
        })) {}
  ~TraceCapture() { runtime::setLogSink(std::move(previous_)); }
  // The sink captures this, so the object must keep its address.
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  std::vector<std::pair<runtime::LogLevel, std::string>> lines;

 private:
  runtime::LogSink previous_;
};
