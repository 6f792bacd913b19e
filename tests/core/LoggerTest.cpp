/*
 * Checks two loggers by the trace lines and exceptions they leave. The LOGGER macros must not even
 * evaluate their arguments at the info, warn and error levels, while their assert throws a stamped
 * message. QXLogger instead writes through channels that stay silent until a switch is set by way
 * of QXLogger::switches(). A test creates its TraceCapture before the logging call, and reads
 * thrown text through a helper that turns a runtime_error into its message.
 */
#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <string>

#include "core/LOGGER.h"
#include "core/QXLogger.h"
#include "tests/core/TraceCapture.h"
#include "tests/support/ContextFixture.h"

namespace {

// Shared by the whole file, and the fixture cannot reach it, so a test that counts evaluations has
// to set it to 0 first.
int sideEffects = 0;
int bump() { return ++sideEffects; }
int explode() { throw std::runtime_error("evaluated"); }

// Catches only runtime_error; another exception type passes through and fails the test. A call
// that returns normally gives "<no error>", so both outcomes can be compared as text.
std::string messageOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "<no error>";
}

// Months go in counted from 1: March is 3 here, although the stamps print it as 2.
runtime::CalendarTime at(int year, int month, int day, int hour, int minute, int second) {
  runtime::CalendarTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  return t;
}

using LoggerTest = testsupport::ContextFixture;

TEST_F(LoggerTest, MessageLevelsNeitherEvaluateNorWrite) {
  TraceCapture trace;
  sideEffects = 0;
  int local = 0;
  LOGGER_INFO("[LoggerTest.levels]info ", bump(), ++local);
  // If the arguments were evaluated, bump() would raise the counter or explode() would throw out
  // of the test, so either one exposes it.
  LOGGER_WARN("[LoggerTest.levels]warn ", bump(), explode());
  LOGGER_ERROR("[LoggerTest.levels]error ", explode(), local++);
  LOGGER_INFO("[LoggerTest.levels]message only");
  EXPECT_EQ(sideEffects, 0);
  EXPECT_EQ(local, 0);
  EXPECT_TRUE(trace.lines.empty());
}

TEST_F(LoggerTest, AssertThrowsTheStampedMessageOnlyWhenFalse) {
  EXPECT_NO_THROW(LOGGER_ASSERT(true, "never"));
  EXPECT_NO_THROW(LOGGER_ASSERT(true));
  // One or two digits are accepted because the stamp does not pad: 9:07:03 is written 9:7:3.
  const std::regex stamped(R"(^\[\d{4}-\d{1,2}-\d{1,2}-\d{1,2}:\d{1,2}:\d{1,2}\])");
  const std::string byDefault = messageOf([] { LOGGER_ASSERT(false); });
  EXPECT_TRUE(std::regex_search(byDefault, stamped)) << byDefault;
  // The closing bracket in the expected tail shows that the message follows the stamp directly,
  // with nothing in between.
  EXPECT_TRUE(byDefault.ends_with("]assert break!")) << byDefault;
  const std::string custom = messageOf([] { LOGGER_ASSERT(1 > 2, "[X.y]bad count"); });
  EXPECT_TRUE(std::regex_search(custom, stamped)) << custom;
  EXPECT_TRUE(custom.ends_with("][X.y]bad count")) << custom;
}

TEST_F(LoggerTest, StampsCountMonthsFromZeroWithoutLeadingZeros) {
  struct Case {
    runtime::CalendarTime time;
    const char* date;
    const char* stamp;
  };
  const Case cases[] = {
      {at(2024, 3, 5, 9, 7, 3), "[2024-2-5-9:7:3]", "2024-2-5 9:7:3"},
      {at(2025, 1, 31, 0, 0, 0), "[2025-0-31-0:0:0]", "2025-0-31 0:0:0"},
      {at(1999, 12, 1, 23, 59, 59), "[1999-11-1-23:59:59]", "1999-11-1 23:59:59"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LOGGER::date(c.time), c.date);
    EXPECT_EQ(QXLogger::stamp(c.time), c.stamp);
  }
}

TEST_F(LoggerTest, ChannelledLoggerIsSilentWithEverySwitchOff) {
  TraceCapture trace;
  std::vector<std::string> host;
  // The function keeps a reference to host, so it may only be called while the test body is
  // running.
  QXLogger::switches().outputForGame = [&](std::string_view line) { host.emplace_back(line); };
  QXLogger::debug("a", 1);
  QXLogger::info("a", 1);
  QXLogger::warn("a", 1);
  // The error channel throws only when its switch is on; switched off, it does nothing at all.
  EXPECT_NO_THROW(QXLogger::error("a", 1));
  EXPECT_TRUE(trace.lines.empty());
  EXPECT_TRUE(host.empty());
  // The parentheses keep a function-like assert macro from expanding here, since the name is then
  // not followed directly by an opening one. Each value in the message is followed by a space,
  // hence the one at the end. This check works without any switch.
  EXPECT_EQ(messageOf([] { (QXLogger::assert)(false, "a", "b"); }), "Check failed!a b ");
  EXPECT_EQ(messageOf([] { (QXLogger::assert)(true, "a", "b"); }), "<no error>");
}

TEST_F(LoggerTest, SwitchedOnChannelsWriteStampedLines) {
  struct Case {
    void (*switchOn)(QXLoggerSwitches&);
    void (*write)();
    runtime::LogLevel level;
    const char* tail;  // after the stamp
  };
  const Case cases[] = {
      {[](QXLoggerSwitches& s) { s.debugChannelState = true; }, [] { QXLogger::debug("d", true); },
       runtime::LogLevel::Debug, "[DEBUG]d true "},
      {[](QXLoggerSwitches& s) { s.infoChannelState = true; }, [] { QXLogger::info("i", 0.5); },
       runtime::LogLevel::Info, "[INFO]i 0.5 "},
      {[](QXLoggerSwitches& s) { s.warnChannelState = true; }, [] { QXLogger::warn("key", 3); },
       runtime::LogLevel::Warn, "[WARN]key 3 "},
  };
  const std::regex stamp(R"(^\d{4}-\d{1,2}-\d{1,2} \d{1,2}:\d{1,2}:\d{1,2}\[)");
  for (const Case& c : cases) {
    QXLoggerSwitches& s = QXLogger::switches();
    // Turns off the channel of the previous case. It must come before outputForGame is set,
    // because it replaces that member too.
    s = QXLoggerSwitches{};
    std::vector<std::string> host;
    s.outputForGame = [&](std::string_view line) { host.emplace_back(line); };
    c.switchOn(s);
    TraceCapture trace;
    c.write();
    // ASSERT rather than EXPECT, since the lines below index the first element.
    ASSERT_EQ(trace.lines.size(), 1u) << c.tail;
    EXPECT_EQ(trace.lines[0].first, c.level);
    const std::string& line = trace.lines[0].second;
    EXPECT_TRUE(std::regex_search(line, stamp)) << line;
    EXPECT_TRUE(line.ends_with(c.tail)) << line;
    ASSERT_EQ(host.size(), 1u);
    // openJSOutput is left at its initial value, so this also requires host output to be on from
    // the start.
    EXPECT_EQ(host[0], line);
  }
}

TEST_F(LoggerTest, ErrorChannelWritesThenThrowsCommaJoinedValues) {
  QXLogger::switches().errorChannelState = true;
  TraceCapture trace;
  // The same values take two forms: the exception joins them with commas as "x,3", the trace puts
  // a space after each as "x 3 ".
  EXPECT_EQ(messageOf([] { QXLogger::error("x", 3); }), "Error:x,3");
  ASSERT_EQ(trace.lines.size(), 1u);
  EXPECT_TRUE(trace.lines[0].second.ends_with("[ERROR]x 3 ")) << trace.lines[0].second;
}

TEST_F(LoggerTest, HostFunctionIsSkippedWhenJsOutputIsOff) {
  QXLoggerSwitches& s = QXLogger::switches();
  s.warnChannelState = true;
  s.openJSOutput = false;
  int hostCalls = 0;
  s.outputForGame = [&](std::string_view) { ++hostCalls; };
  TraceCapture trace;
  QXLogger::warn("w");
  EXPECT_EQ(trace.lines.size(), 1u);
  EXPECT_EQ(hostCalls, 0);
}

}  // namespace
