/*
 * Stamps each line with the local time, then sends it to the trace and to the host function.
 * write() does not look at the channel switches; its callers test them before the text is joined.
 */
#include "core/QXLogger.h"

#include <chrono>

#include "core/QXContext.h"

QXLoggerSwitches& QXLogger::switches() { return QXContext::current().loggerSwitches(); }

std::string QXLogger::stamp(const runtime::CalendarTime& local) {
  // The month drops by one: 1 prints as 0.
  return std::to_string(local.year) + "-" + std::to_string(local.month - 1) + "-" + std::to_string(local.day) +
         " " + std::to_string(local.hour) + ":" + std::to_string(local.minute) + ":" +
         std::to_string(local.second);
}

void QXLogger::write(runtime::LogLevel level, std::string_view tag, const std::string& values) {
  const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  const std::string line = stamp(runtime::Clock::localTime(wall.count())) + std::string(tag) + values;
  runtime::trace(level, line);
  QXLoggerSwitches& s = switches();
  if (s.openJSOutput && s.outputForGame) s.outputForGame(line);
}
