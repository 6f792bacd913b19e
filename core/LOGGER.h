#pragma once
// The logging facade of the whole program. The message levels cost nothing:
// they are macros whose arguments are type-checked but never evaluated.
//
//   LOGGER_INFO("[QXScene.addTower]tower = ", id);
//   LOGGER_ASSERT(count > 0, "[QXScene.addTower]no count");
//
// LOGGER_ASSERT calls LOGGER::assert; the macro only keeps the standard
// assert macro from swallowing the call.
#include <string>
#include <string_view>

#include "runtime/Clock.h"

class LOGGER {
 public:
  static constexpr std::string_view DEFAULT_ASSERT_MESSAGE = "assert break!";

  // Throws std::runtime_error with date() followed by the message when the condition is false.
  static void(assert)(bool condition, std::string_view message = DEFAULT_ASSERT_MESSAGE);

  // "[2024-2-5-9:7:3]": local time, month counted from 0, no leading zeros.
  static std::string date();
  static std::string date(const runtime::CalendarTime& local);

  template <class... Values>
  static constexpr void discard(const Values&...) {}
};

#define LOGGER_INFO(...)                                   \
  do {                                                     \
    if constexpr (false) LOGGER::discard(__VA_ARGS__);     \
  } while (false)
#define LOGGER_WARN(...)                                   \
  do {                                                     \
    if constexpr (false) LOGGER::discard(__VA_ARGS__);     \
  } while (false)
#define LOGGER_ERROR(...)                                  \
  do {                                                     \
    if constexpr (false) LOGGER::discard(__VA_ARGS__);     \
  } while (false)
#define LOGGER_ASSERT(...) (LOGGER::assert)(__VA_ARGS__)
