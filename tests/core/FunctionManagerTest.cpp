/*
 * Runs the keyed callback bus through registrations, executions and removals, and compares what
 * the callbacks logged with an expected text. Probes append to one shared log, so a single string
 * shows who was called, in what order and with which value. Most tests use the bus of the
 * fixture's context, while the last two build their own contexts to check lifetime and separation.
 * Duplicate warnings are read from a TraceCapture, and they reach it once a test has switched the
 * warn channel on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/QXFunctionManager.h"
#include "core/QXFunctionScope.h"
#include "core/QXGlobaldef.h"
#include "core/QXLogger.h"
#include "tests/core/TraceCapture.h"
#include "tests/support/ContextFixture.h"

namespace {

using Log = std::vector<std::string>;

// A bus owner that logs "<name><value>" and may act once during its call.
struct Probe {
  std::string name;
  // Not owned. Probes share one log, so the order of calls across objects can be checked.
  Log* log;
  std::function<void()> once;

  void on(const int& value) {
    log->push_back(name + std::to_string(value));
    // `once` is emptied before the action runs, so a nested execution that reaches this probe
    // again only logs. When A executes the key with 9 during its call, A9 finds no action left and
    // the inner pass ends instead of recursing without end.
    if (auto act = std::exchange(once, nullptr)) act();
  }
  void onText(const std::string& text, int count) { log->push_back(name + ":" + text + ":" + std::to_string(count)); }
  void onNothing() { log->push_back(name); }
  void fail(const int&) {
    // Logged before the throw, so the text shows that the call was reached.
    log->push_back(name + "!");
    throw std::runtime_error("handler failed");
  }
};

std::string joined(const Log& log) {
  std::string out;
  // The blank goes in from the second entry on. An empty log gives "", which is how the tables
  // write a pass that called nobody.
  for (const std::string& s : log) out += (out.empty() ? "" : " ") + s;
  return out;
}

constexpr std::string_view kKey = "testKey";
// Compared as the end of the line, so the two blanks before the key and the one after it count.
const std::string kWarning = "[QXFunctionManager.registerFunction]has register this function, key =  testKey ";

class FunctionManagerTest : public testsupport::ContextFixture {
 public:
  // The bus is looked up while the fixture is being built. This works because the base class is
  // constructed first and has a current context by then; without one instance() throws.
  QXFunctionManager& bus = QXFunctionManager::instance();
  Log log;
  Probe a{"A", &log, nullptr}, b{"B", &log, nullptr}, c{"C", &log, nullptr}, d{"D", &log, nullptr};

  void registerABC(bool weakB = false) {
    bus.registerFunction<&Probe::on>(kKey, &a);
    bus.registerFunction<&Probe::on>(kKey, &b, weakB);
    bus.registerFunction<&Probe::on>(kKey, &c);
  }
  // Two executions; the log of each.
  std::pair<std::string, std::string> twoPasses() {
    // The values 1 and 2 mark the pass in the log. The log is cleared after each pass, so a test
    // can go on with an empty one.
    bus.executeFunction(kKey, 1);
    const std::string first = joined(log);
    log.clear();
    bus.executeFunction(kKey, 2);
    const std::string second = joined(log);
    log.clear();
    return {first, second};
  }
  // Looks at the level and the end of each line; whatever precedes the message is ignored.
  std::size_t warnings(const TraceCapture& trace) {
    std::size_t n = 0;
    for (const auto& [level, line] : trace.lines)
      if (level == runtime::LogLevel::Warn && line.ends_with(kWarning)) ++n;
    return n;
  }
};

// A acts after logging itself, with B and C still to come. A change to the list made at that
// moment must leave the running pass alone and show in the second one.
TEST_F(FunctionManagerTest, PassesRunOnACopyOfTheList) {
  struct Case {
    const char* name;
    bool weakB;
    std::function<void(FunctionManagerTest&)> duringA;  // what A does in the first pass
    const char* firstPass;
    const char* secondPass;
  };
  const Case cases[] = {
      {"order A-B-C", false, nullptr, "A1 B1 C1", "A2 B2 C2"},
      {"A removes B: still called in this pass only", false,
       [](FunctionManagerTest& t) { t.bus.removeFunction<&Probe::on>(kKey, &t.b); }, "A1 B1 C1", "A2 C2"},
      {"A registers D: first called next pass, after C", false,
       [](FunctionManagerTest& t) { t.bus.registerFunction<&Probe::on>(kKey, &t.d); }, "A1 B1 C1", "A2 B2 C2 D2"},
      {"A drops the whole key: the pass finishes, the next finds nothing", false,
       [](FunctionManagerTest& t) { t.bus.removeFunction(kKey); }, "A1 B1 C1", ""},
      {"A executes the key again: the inner pass takes its own copy", false,
       [](FunctionManagerTest& t) { t.bus.executeFunction(kKey, 9); }, "A1 A9 B9 C9 B1 C1", "A2 B2 C2"},
      {"weak B is called once", true, nullptr, "A1 B1 C1", "A2 C2"},
      {"A removes weak B before its call: B still runs, its removal finds nothing", true,
       [](FunctionManagerTest& t) { t.bus.removeFunction<&Probe::on>(kKey, &t.b); }, "A1 B1 C1", "A2 C2"},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    // The previous case leaves entries behind, even D in one of them. Without this, registerABC
    // would meet duplicates, which keep their old place and weak flag.
    bus.removeFunction(kKey);
    registerABC(cs.weakB);
    // Adapts the action, which takes the fixture, to the argument-free form of `once`. Cases
    // without an action leave it empty.
    if (cs.duringA) a.once = [this, &cs] { cs.duringA(*this); };
    const auto [first, second] = twoPasses();
    EXPECT_EQ(first, cs.firstPass);
    EXPECT_EQ(second, cs.secondPass);
  }
}

// B's entry is still in the list while B runs, so registering again counts as a duplicate and adds
// nothing. The weak removal then takes the only entry, and B is missing from the second pass.
TEST_F(FunctionManagerTest, WeakEntryThatRegistersItselfAgainIsWarnedAndStillRemoved) {
  QXLogger::switches().warnChannelState = true;
  TraceCapture trace;
  registerABC(/*weakB=*/true);
  b.once = [this] { bus.registerFunction<&Probe::on>(kKey, &b); };
  const auto [first, second] = twoPasses();
  EXPECT_EQ(first, "A1 B1 C1");
  EXPECT_EQ(second, "A2 C2");
  EXPECT_EQ(warnings(trace), 1u);
}

// The first registration decides. A second entry would give "A1 A1", and an overwritten flag would
// let A2 appear in the second pass.
TEST_F(FunctionManagerTest, DuplicateIsIgnoredWithOneWarningAndKeepsItsWeakFlag) {
  QXLogger::switches().warnChannelState = true;
  TraceCapture trace;
  bus.registerFunction<&Probe::on>(kKey, &a, /*weak=*/true);
  bus.registerFunction<&Probe::on>(kKey, &a, /*weak=*/false);
  EXPECT_EQ(warnings(trace), 1u);
  const auto [first, second] = twoPasses();
  EXPECT_EQ(first, "A1");  // one entry
  EXPECT_EQ(second, "");   // still weak
}

// The warn switch is left alone here, so no line is captured, yet the second registration is still
// dropped.
TEST_F(FunctionManagerTest, DuplicateWarningIsHandedToTheOffChannelSilently) {
  TraceCapture trace;
  bus.registerFunction<&Probe::on>(kKey, &a);
  bus.registerFunction<&Probe::on>(kKey, &a);
  EXPECT_TRUE(trace.lines.empty());
  EXPECT_EQ(twoPasses().first, "A1");
}

// Two entries are equal only if key, object and method all match. In the last text "a2" is the
// probe named "a" called with 2, and "A" comes from onNothing, which survives the removal of `on`
// for the same object.
TEST_F(FunctionManagerTest, IdentityIsTheMethodOfTheObject) {
  Probe a2{"a", &log, nullptr};
  bus.registerFunction<&Probe::on>(kKey, &a);
  bus.registerFunction<&Probe::on>(kKey, &a2);         // same method, other object
  bus.registerFunction<&Probe::onNothing>(kKey, &a);   // other method, same object
  bus.registerFunction<&Probe::on>("otherKey", &a);    // same callback, other key
  bus.executeFunction(kKey, 1);
  EXPECT_EQ(joined(log), "A1 a1 A");
  log.clear();
  bus.removeFunction<&Probe::on>(kKey, &a);
  bus.executeFunction(kKey, 2);
  bus.executeFunction("otherKey", 3);
  EXPECT_EQ(joined(log), "a2 A A3");
}

TEST_F(FunctionManagerTest, MissingKeysAndCallbacksDoNothing) {
  TraceCapture trace;
  // Switched on so that an unexpected warning would be captured; otherwise the empty trace at the
  // end would prove nothing.
  QXLogger::switches().warnChannelState = true;
  bus.executeFunction("neverRegistered", 1);
  bus.removeFunction("neverRegistered");
  bus.removeFunction<&Probe::on>("neverRegistered", &a);
  bus.registerFunction<&Probe::on>(kKey, &a);
  bus.removeFunction<&Probe::on>(kKey, &b);  // not under the key
  bus.removeFunction<&Probe::on>(kKey, &a);  // the last entry: the key goes
  bus.executeFunction(kKey, 1);
  EXPECT_TRUE(log.empty());
  // A new list starts: no duplicate, and a fresh weak flag.
  bus.registerFunction<&Probe::on>(kKey, &a, /*weak=*/false);
  EXPECT_EQ(twoPasses(), std::make_pair(std::string("A1"), std::string("A2")));
  EXPECT_TRUE(trace.lines.empty());
}

// The exception leaves executeFunction at once, so C is not reached. A weak entry goes only after
// its callback has returned normally, which is why B throws again in the second pass.
TEST_F(FunctionManagerTest, ErrorLeavesThePassAndAWeakThrowerStays) {
  bus.registerFunction<&Probe::on>(kKey, &a);
  bus.registerFunction<&Probe::fail>(kKey, &b, /*weak=*/true);
  bus.registerFunction<&Probe::on>(kKey, &c);
  EXPECT_THROW(bus.executeFunction(kKey, 1), std::runtime_error);
  EXPECT_EQ(joined(log), "A1 B!");
  log.clear();
  EXPECT_THROW(bus.executeFunction(kKey, 2), std::runtime_error);
  EXPECT_EQ(joined(log), "A2 B!");
}

TEST_F(FunctionManagerTest, ValuesReachCallbacksInOrderAndByType) {
  bus.registerFunction<&Probe::onText>(kKey, &a);
  bus.registerFunction<&Probe::onNothing>(kKey, &b);  // takes fewer values than the key carries
  bus.executeFunction(kKey, std::string("gold"), 7);
  EXPECT_EQ(joined(log), "A:gold:7 B");
  log.clear();
  // A value of another type than the callback takes is the executor's fault.
  EXPECT_THROW(bus.executeFunction(kKey, 7, 7), std::invalid_argument);
  // Too few values are refused like wrong ones: onText needs two and gets none.
  EXPECT_THROW(bus.executeFunction(kKey), std::invalid_argument);
}

TEST_F(FunctionManagerTest, TypedKeysCarryTheirValues) {
  static constexpr QXFunctionKey<std::string, int> kTyped{QXGlobaldef::USER_GOLD_CHANGE};
  bus.registerFunction<&Probe::onText>(kTyped, &a);
  bus.registerFunction<&Probe::onNothing>(kTyped, &b);
  // The key names std::string, so the literal is converted on the way in. A plain text key has no
  // type to convert to and does not accept a const char* at all.
  bus.executeFunction(kTyped, "text converts at compile time", 2);
  EXPECT_EQ(joined(log), "A:text converts at compile time:2 B");
}

// Turns "does this call compile" into a bool, so a refusal can be asserted. It works only if
// registerFunction refuses through its constraints; a static_assert inside its body would break
// the build instead.
template <class Key>
concept TakesOnText = requires(QXFunctionManager& bus, Key key, Probe* p) { bus.registerFunction<&Probe::onText>(key, p); };
template <class Key, class... Values>
concept Executes = requires(QXFunctionManager& bus, Key key, Values... values) { bus.executeFunction(key, values...); };

// The checks are done by the compiler, and running the test adds nothing. Values are matched by
// position, so swapped types and a missing second value are both refused.
TEST_F(FunctionManagerTest, TypedKeysRejectMismatchesWhenTheyCompile) {
  static_assert(TakesOnText<QXFunctionKey<std::string, int>>);
  static_assert(TakesOnText<QXFunctionKey<std::string, int, double>>);  // trailing values ignored
  static_assert(!TakesOnText<QXFunctionKey<int, std::string>>);
  static_assert(!TakesOnText<QXFunctionKey<std::string>>);
  static_assert(Executes<QXFunctionKey<int>, int>);
  static_assert(!Executes<QXFunctionKey<int>, std::string>);
  static_assert(!Executes<QXFunctionKey<int>>);
  static_assert(Executes<std::string_view, std::string>);
  static_assert(!Executes<std::string_view, const char*>);  // texts travel as std::string
  SUCCEED();
}

// A closure has no object and method to be recognised by, so the caller supplies the id used for
// duplicates and removal. The sum stays 5: the duplicate would add 100, and a failed removal
// another 5.
TEST_F(FunctionManagerTest, ClosuresBringTheirOwnIdentity) {
  int calls = 0;
  // Only its address matters. It must live as long as the registration, or another object could
  // get the same address.
  const int token = 0;
  const QXFunctionId id{&token, nullptr};
  bus.registerFunction(kKey, id, [&](const QXFunctionArgs& args) { calls += args.get<int>(0); });
  bus.registerFunction(kKey, id, [&](const QXFunctionArgs&) { calls += 100; });  // duplicate
  bus.executeFunction(kKey, 5);
  bus.removeFunction(kKey, id);
  bus.executeFunction(kKey, 5);
  EXPECT_EQ(calls, 5);
}

// The inner block ends the scope between the passes. B logs once under each key before that;
// afterwards only A, registered on the bus directly, is left.
TEST_F(FunctionManagerTest, ScopeRemovesItsOwnRegistrationsOnly) {
  bus.registerFunction<&Probe::on>(kKey, &a);
  {
    QXFunctionScope scope;
    scope.registerFunction<&Probe::on>(kKey, &b);
    scope.registerFunction<&Probe::on>("otherKey", &b);
    bus.executeFunction(kKey, 1);
    bus.executeFunction("otherKey", 1);
  }
  bus.executeFunction(kKey, 2);
  bus.executeFunction("otherKey", 2);
  EXPECT_EQ(joined(log), "A1 B1 B1 A2");
}

// The scope closes while A is running. B's entry is removed at once, but the pass works on its own
// copy and still calls B.
TEST_F(FunctionManagerTest, ScopeCloseDuringAPassStillLetsThePassFinish) {
  QXFunctionScope scope;
  a.once = [&] { scope.close(); };
  bus.registerFunction<&Probe::on>(kKey, &a);
  scope.registerFunction<&Probe::on>(kKey, &b);
  const auto [first, second] = twoPasses();
  EXPECT_EQ(first, "A1 B1");
  EXPECT_EQ(second, "A2");
}

// Both close() and the scope's destructor run after the bus is gone. There is no value to compare:
// reaching the end is the result.
TEST(FunctionScopeTest, OutlivingItsBusIsHarmless) {
  auto context = std::make_unique<QXContext>();
  Log log;
  Probe p{"P", &log, nullptr};
  QXFunctionScope scope(context->functionManager());
  scope.registerFunction<&Probe::on>(kKey, &p);
  context.reset();
  scope.close();
  SUCCEED();
}

TEST(FunctionManagerContextTest, EachContextHasItsOwnBus) {
  Log log;
  Probe p{"P", &log, nullptr};
  {
    QXContext first;
    // Declared after its context, so it is destroyed first and the context is no longer current
    // when it goes.
    QXContext::Scope current(first);
    QXFunctionManager::instance().registerFunction<&Probe::on>(kKey, &p);
    QXFunctionManager::instance().executeFunction(kKey, 1);
  }
  {
    QXContext second;
    QXContext::Scope current(second);
    QXFunctionManager::instance().executeFunction(kKey, 2);
  }
  EXPECT_EQ(joined(log), "P1");
  EXPECT_FALSE(QXContext::hasCurrent());
  // With no current context the lookup throws; it does not create a bus on demand.
  EXPECT_THROW(QXFunctionManager::instance(), std::logic_error);
}

}  // namespace
