/*
 * Routes each trace line to one process-wide sink, or to standard error while that sink is empty.
 */
#include "runtime/Log.h"

#include <cstdio>
#include <utility>

namespace runtime {
namespace {

void writeStderr(LogLevel level, std::string_view line) {
  static constexpr const char* kNames[] = {"debug", "info", "warn", "error"};
  // The view need not end in a null byte, so its length is passed as the precision.
  std::fprintf(stderr, "[%s] %.*s\n", kNames[static_cast<int>(level)], static_cast<int>(line.size()), line.data());
}

LogSink& sink() {
  static LogSink current;  // process-wide output channel, not game state
  return current;
}

}  // namespace

void trace(LogLevel level, std::string_view line) {
  if (const auto& s = sink())
    s(level, line);
  else
    writeStderr(level, line);
}

LogSink setLogSink(LogSink s) { return std::exchange(sink(), std::move(s)); }

}  // namespace runtime
