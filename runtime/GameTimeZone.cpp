/*
 * Turns a zone text into the process's TZ setting: apply tests it with plausible, falls back to
 * DEFAULT when it is refused, and returns the text it set.
 */
#include "runtime/GameTimeZone.h"

#include <cstdlib>
#include <ctime>

#include "runtime/Log.h"

namespace runtime {

bool GameTimeZone::plausible(std::string_view zone) {
  if (zone.empty() || zone.size() > 64) return false;
  for (const char c : zone) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    const bool mark = c == '+' || c == '-' || c == ':' || c == ',' || c == '.' || c == '/' || c == '_' || c == '<' ||
                      c == '>';
    if (!letter && !digit && !mark) return false;
  }
  return true;
}

std::string GameTimeZone::apply(std::string_view zone) {
  std::string chosen(zone.empty() ? DEFAULT : zone);
  if (!plausible(chosen)) {
    trace(LogLevel::Warn, "[time]game time zone \"" + chosen + "\" refused, " + std::string(DEFAULT) + " used");
    chosen = DEFAULT;
  }
  // setenv changes just the environment; tzset makes the C library take the new value up for later
  // localtime and mktime calls.
  setenv("TZ", chosen.c_str(), 1);
  tzset();
  trace(LogLevel::Info, "[time]game time zone " + chosen);
  return chosen;
}

}  // namespace runtime
