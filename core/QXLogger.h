#pragma once
// The channelled logger: one switch per level, all off. A written line goes to
// the runtime's trace and, when openJSOutput is on and the host has one, to the
// host function "outputForGame".
#include <concepts>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/Clock.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"

struct QXLoggerSwitches {
  bool openJSOutput = true;
  bool debugChannelState = false;
  bool infoChannelState = false;
  bool warnChannelState = false;
  bool errorChannelState = false;
  // The host function "outputForGame"; empty where the host offers none.
  std::function<void(std::string_view)> outputForGame;
};

class QXLogger {
 public:
  // The switches of the current context.
  static QXLoggerSwitches& switches();

  template <class... Values>
  static void debug(const Values&... values) {
    if (switches().debugChannelState) write(runtime::LogLevel::Debug, "[DEBUG]", joined(" ", true, values...));
  }
  template <class... Values>
  static void info(const Values&... values) {
    if (switches().infoChannelState) write(runtime::LogLevel::Info, "[INFO]", joined(" ", true, values...));
  }
  template <class... Values>
  static void warn(const Values&... values) {
    if (switches().warnChannelState) write(runtime::LogLevel::Warn, "[WARN]", joined(" ", true, values...));
  }
  // With its channel on: writes the line, then throws "Error:" and the values joined by commas.
  template <class... Values>
  static void error(const Values&... values) {
    if (!switches().errorChannelState) return;
    write(runtime::LogLevel::Error, "[ERROR]", joined(" ", true, values...));
    throw std::runtime_error("Error:" + joined(",", false, values...));
  }
  // Whatever the switches: throws "Check failed!" and each value followed by a blank.
  // Call it as (QXLogger::assert)(...) so the standard assert macro stays out.
  template <class... Values>
  static void(assert)(bool condition, const Values&... values) {
    if (!condition) throw std::runtime_error("Check failed!" + joined(" ", true, values...));
  }

  // "2024-2-5 9:7:3": local time, month counted from 0, no leading zeros.
  static std::string stamp(const runtime::CalendarTime& local);

  static std::string toText(std::string_view text) { return std::string(text); }
  static std::string toText(const char* text) { return text; }
  static std::string toText(bool flag) { return flag ? "true" : "false"; }
  template <class T>
    requires std::integral<T> && (!std::same_as<T, bool>)
  static std::string toText(T number) {
    return std::to_string(number);
  }
  template <class T>
    requires std::floating_point<T>
  static std::string toText(T number) {
    return runtime::numberToText(static_cast<double>(number));
  }

 private:
  template <class... Values>
  static std::string joined(std::string_view separator, bool trailing, const Values&... values) {
    std::string out;
    bool first = true;
    (
        [&] {
          if (!trailing && !first) out += separator;
          out += toText(values);
          if (trailing) out += separator;
          first = false;
        }(),
        ...);
    return out;
  }
  static void write(runtime::LogLevel level, std::string_view tag, const std::string& values);
};
