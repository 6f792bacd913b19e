/*
 * Throws on a failed check with the local time in front of the message, and formats that time.
 */
#include "core/LOGGER.h"

#include <chrono>
#include <stdexcept>

// The parentheses around the name stop a function-like assert macro from expanding here.
void(LOGGER::assert)(bool condition, std::string_view message) {
  if (condition) return;
  throw std::runtime_error(date() + std::string(message));
}

std::string LOGGER::date() {
  const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  return date(runtime::Clock::localTime(wall.count()));
}

std::string LOGGER::date(const runtime::CalendarTime& local) {
  return "[" + std::to_string(local.year) + "-" + std::to_string(local.month - 1) + "-" +
         std::to_string(local.day) + "-" + std::to_string(local.hour) + ":" + std::to_string(local.minute) +
         ":" + std::to_string(local.second) + "]";
}
