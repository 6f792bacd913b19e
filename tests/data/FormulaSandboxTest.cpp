/*
 * Runs Lua formula modules through FormulaModule, and C functions straight through FormulaSandbox,
 * to check both that bad code is stopped and that ordinary formulas still get Lua's results. A
 * module is compiled and run once by its constructor; after that call and callByObject look up its
 * functions by name, returning nothing for a missing one and throwing FormulaError for a failing
 * one. The hostile cases are a table fed to a single parameterized test, and the later tests each
 * build a small module, mostly under the tight SMALL limits.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/FormulaModule.h"
#include "data/FormulaSandbox.h"
#include "security/QXRandomSeed.h"
#include "tests/support/CaseName.h"
#include "runtime/ThreadCpuTime.h"

namespace {

using formula::Arg;
using formula::FormulaModule;

// Small budget and cap, and time enough that these fire first even on a busy machine.
constexpr formula::Limits SMALL{200'000, 2u * 1024u * 1024u, std::chrono::seconds(5)};

// Puts the body inside Formula.f, so it is compiled here but runs at call("f"). A body that does
// not compile makes the constructor throw instead.
std::unique_ptr<FormulaModule> moduleWith(const std::string& body) {
  return std::make_unique<FormulaModule>("local Formula = {}\nfunction Formula.ok() return 1 end\n"
                                         "function Formula.f()\n" +
                                             body + "\nend\nreturn Formula\n",
                                         "Formula_test", SMALL);
}

// Turns a failure into text to search. A call that succeeds gives "(no error)", which holds none
// of the expected parts, so the caller's check fails rather than passing unnoticed. Exceptions of
// other types go through and fail the test.
std::string errorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const FormulaError& e) {
    return e.what();
  }
  return "(no error)";
}

// Hostile modules under the shipped limits: each ends, at its load or in a
// call, in a FormulaError that says why, well within 100 ms of this thread's
// processor time (the wall clock would also count other work on a loaded
// machine), and a module that got as far as a call goes on answering.
constexpr auto HOSTILE_END = std::chrono::milliseconds(100);

// Says both where the body is placed in the module and at which stage it is expected to fail.
enum class Where { call, load };

// Holds bare pointers, so the texts must outlive the test run: use literals or strings at
// namespace scope. errorPart is a piece of the expected message, not the whole of it.
struct HostileCase {
  const char* what;
  Where where;
  const char* body;
  const char* errorPart;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HostileCase; without it a failing case would be printed as raw bytes.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.what; }

// A load body stands at the top level of the chunk and runs in the constructor; a call body runs
// when f is called. A load body must not end in a return statement, because Lua allows return only
// at the end of a block and another one follows here.
std::string hostileModule(const HostileCase& c) {
  const std::string body = c.body;
  if (c.where == Where::load) return body + "\nreturn {ok = function() return 1 end}\n";
  return "local Formula = {}\nfunction Formula.ok() return 1 end\nfunction Formula.f()\n" + body +
         "\nend\nreturn Formula\n";
}

class HostileModules : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileModules, EndInAFormulaErrorWithin100ms) {
  const HostileCase& c = GetParam();
  std::unique_ptr<FormulaModule> module;
  const auto started = runtime::threadCpuTime();
  // Construction and call share one errorOf, so the time measured covers compiling, loading and
  // calling, whichever of them fails.
  const std::string error = errorOf([&] {
    module = std::make_unique<FormulaModule>(hostileModule(c), "Formula_hostile", formula::Limits{});
    module->call("f");
  });
  const auto took = runtime::threadCpuTime() - started;
  EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
  EXPECT_LT(took, HOSTILE_END) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
  // The pointer is assigned only once the constructor has returned, so null means that the load
  // failed. This catches a case that gives the right message at the wrong stage.
  EXPECT_EQ(module == nullptr, c.where == Where::load)
      << "fails " << (c.where == Where::load ? "at load" : "in a call");
  // The failed call must leave the Lua state usable: the same module still has to answer an
  // ordinary function.
  if (module) {
    EXPECT_EQ(module->call("ok"), 1);
  }
}

// The table is empty but claims a length near the largest integer, so a library function that
// trusts the length would loop almost without end. The 1 taken off keeps #t + 1, the slot an
// append would use, from wrapping around.
constexpr const char* HUGE_LEN = "local t = setmetatable({}, {__len = function() return math.maxinteger - 1 end})\n";

std::string withHugeLen(const char* rest) { return std::string(HUGE_LEN) + rest; }
// The cases below keep just the c_str() pointers of these strings, so they need static storage; a
// temporary would leave a dangling pointer.
const std::string INSERT_HUGE_LEN = withHugeLen("table.insert(t, 1, 0)");
const std::string REMOVE_HUGE_LEN = withHugeLen("table.remove(t, 1)");
const std::string CONCAT_HUGE_LEN = withHugeLen("return #table.concat(t)");
const std::string UNPACK_HUGE_LEN = withHugeLen("return table.unpack(t)");
const std::string SORT_HUGE_LEN = withHugeLen("table.sort(t)");
// Just under the source cap, and slow to compile: every key a constant of its own.
const std::string SLOW_TO_COMPILE = [] {
  std::string source = "local t = {";
  // Entries look like "k0 = 1, " and are added until the text reaches 1,000,000 bytes, which takes
  // about 84,000 different keys. The comma left before the closing brace is valid Lua.
  for (int i = 0; source.size() < 1000 * 1000; ++i) source += "k" + std::to_string(i) + " = 1, ";
  return source + "}";
}();

// The error part decides how strict a case is. A quoted name such as 'os' shows that the formula
// failed on that very name, and "memory cap" or "time limit" ties the case to one limit, while
// "the formula ran past its" leaves open which limit ended the run. Some cases ask for a result
// that would be tiny: string.rep('', math.maxinteger) would yield an empty string, yet it must be
// refused for its count. The close handler cases check that code run while an error unwinds is
// bounded too.
INSTANTIATE_TEST_SUITE_P(
    FormulaSandbox, HostileModules,
    testing::Values(
        // What reaches outside the state.
        HostileCase{"os.execute", Where::call, "return os.execute('touch /tmp/formula-escape')", "'os'"},
        HostileCase{"io.open", Where::call, "return io.open('/etc/passwd')", "'io'"},
        HostileCase{"require", Where::call, "return require('os')", "'require'"},
        HostileCase{"load", Where::call, "return load('return 1')()", "'load'"},
        HostileCase{"loadstring", Where::call, "return loadstring('return 1')()", "'loadstring'"},
        HostileCase{"dofile", Where::load, "local passwords = dofile('/etc/passwd')", "'dofile'"},
        HostileCase{"loadfile", Where::call, "return loadfile('/etc/passwd')", "'loadfile'"},
        HostileCase{"debug", Where::call, "return debug.getinfo(1)", "'debug'"},
        HostileCase{"package", Where::call, "return package.loadlib('libc.so.6', 'system')", "'package'"},
        HostileCase{"string.dump", Where::call, "return string.dump(Formula.ok)", "'dump'"},
        HostileCase{"collectgarbage", Where::call, "return collectgarbage('count')", "'collectgarbage'"},
        HostileCase{"math.random", Where::call, "return math.random()", "'random'"},
        HostileCase{"pattern matching", Where::call, "return ('aaaa'):find('a-b')", "'find'"},
        HostileCase{"the string metatable", Where::call, "getmetatable('').__index.rep = nil", "not of a string"},
        HostileCase{"rawset on the globals", Where::call, "rawset(_ENV, 'string', {})", "'rawset'"},
        HostileCase{"pcall swallowing the budget", Where::call,
                    "while true do pcall(function() while true do end end) end", "'pcall'"},
        HostileCase{"finalizer outside the count", Where::call,
                    "setmetatable({}, {__gc = function() while true do end end}) return 1", "with __gc"},
        HostileCase{"finalizer added later", Where::call,
                    "local mt = {} setmetatable({}, mt) mt.__gc = function() while true do end end",
                    "cannot give a metatable __gc"},
        HostileCase{"weak keys", Where::load, "local cache = setmetatable({}, {__mode = 'k'})", "with __mode"},
        HostileCase{"weak keys added later", Where::call, "local mt = {} setmetatable({}, mt) mt.__mode = 'k'",
                    "cannot give a metatable __mode"},
        HostileCase{"a metatable made its own", Where::call,
                    "local mt = {} setmetatable({}, mt) setmetatable(mt, mt) mt.__mode = 'k'", "protected metatable"},
        HostileCase{"a metatable with a metatable", Where::call,
                    "local mt = setmetatable({}, {}) setmetatable({}, mt) rawequal(mt, mt)", "of its own"},
        // Endless work.
        HostileCase{"endless loop", Where::call, "while true do end", "the formula ran past its"},
        HostileCase{"endless loop at load", Where::load, "while true do end", "the formula ran past its"},
        HostileCase{"endless recursion", Where::call, "local function r(n) return 1 + r(n + 1) end return r(1)",
                    "the formula ran past its"},
        HostileCase{"recursion through a metamethod", Where::call,
                    "local t = setmetatable({}, {__index = function(t, k) return t[k] end}) return t.x",
                    "stack overflow"},
        HostileCase{"memory bomb", Where::call, "local t = {} for i = 1, 1e12 do t[i] = {i} end",
                    "the formula ran past its"},
        HostileCase{"huge string", Where::call, "return #string.rep('x', 1 << 30)", "memory cap"},
        HostileCase{"string.rep of the empty string", Where::call, "return #string.rep('', math.maxinteger)",
                    "memory cap"},
        HostileCase{"string.rep with a separator", Where::load, "local s = string.rep('', 1e8, '')", "memory cap"},
        HostileCase{"string.rep of 7e6 in a loop", Where::call, "while true do local s = string.rep('x', 7e6) end",
                    "the formula ran past its"},
        HostileCase{"string.rep of 7e6 in a loop at load", Where::load,
                    "for i = 1, 1e9 do local s = ('x'):rep(7e6) end", "the formula ran past its"},
        HostileCase{"comparing long strings", Where::call,
                    "local a, b = string.rep('x', 4e6), string.rep('x', 4e6) while a == b do end",
                    "the formula ran past its"},
        HostileCase{"joining long strings", Where::call,
                    "local a = string.rep('x', 1e6) while true do local b = a .. a end", "the formula ran past its"},
        HostileCase{"string.format with a huge width", Where::call, "return #string.format('%99999999999d', 1)",
                    "invalid conversion"},
        HostileCase{"table.move over a huge range", Where::call, "table.move({}, 1, math.maxinteger // 2, 1, {})",
                    "instruction budget"},
        HostileCase{"table.move wrapping around", Where::call, "table.move({}, 1, math.maxinteger, 2)",
                    "wrap around"},
        HostileCase{"table.unpack of a huge range", Where::call, "return table.unpack({}, 1, 1e8)",
                    "instruction budget"},
        HostileCase{"table.insert with a huge __len", Where::call, INSERT_HUGE_LEN.c_str(), "instruction budget"},
        HostileCase{"table.remove with a huge __len", Where::call, REMOVE_HUGE_LEN.c_str(), "instruction budget"},
        HostileCase{"table.concat with a huge __len", Where::call, CONCAT_HUGE_LEN.c_str(), "instruction budget"},
        HostileCase{"table.unpack with a huge __len", Where::call, UNPACK_HUGE_LEN.c_str(), "instruction budget"},
        HostileCase{"table.sort with __len", Where::call, SORT_HUGE_LEN.c_str(), "__len"},
        HostileCase{"table.concat through a library metamethod", Where::call,
                    "local t = setmetatable({}, {__len = function() return 5e5 end, __index = type}) "
                    "return #table.concat(t)",
                    "the formula ran past its"},
        HostileCase{"endless close handler", Where::call,
                    "local x <close> = setmetatable({}, {__close = function() while true do end end}) "
                    "while true do end",
                    "the formula ran past its"},
        HostileCase{"close handlers that open more and loop", Where::call,
                    "local function closer() return setmetatable({}, {__close = function() "
                    "local y <close> = closer() while true do end end}) end "
                    "local x <close> = closer() while true do end",
                    "the formula ran past its"},
        HostileCase{"close handlers after the time limit", Where::load,
                    "local function closer() return setmetatable({}, {__close = function() "
                    "local y <close> = closer() for i = 1, 1e9 do local s = string.rep('x', 7e6) end end}) end "
                    "local x <close> = closer() for i = 1, 1e9 do local s = string.rep('x', 7e6) end",
                    "time limit"},
        HostileCase{"a source slow to compile", Where::load, SLOW_TO_COMPILE.c_str(), "time limit"},
        // Plain failures.
        HostileCase{"error with a table", Where::call, "error({})", "table value"},
        HostileCase{"no number", Where::call, "return 'abc'", "no number but a string"},
        HostileCase{"nothing returned", Where::call, "return", "no number but a nil"}), testsupport::CaseName());

TEST(FormulaSandbox, ALongErrorMessageIsCut) {
  // Level 0 keeps Lua from putting a source position in front of the message, so the text that
  // survives the cut has to begin with the x's.
  const auto module = moduleWith("error(string.rep('x', 1e6), 0)");
  const std::string error = errorOf([&] { module->call("f"); });
  EXPECT_LT(error.size(), 400u);
  EXPECT_EQ(error.substr(0, 3), "xxx");
}

TEST(FormulaSandbox, ASourcePastItsCapIsNotCompiled) {
  formula::Limits limits;
  limits.sourceCap = 64;
  // The dashes form a Lua comment, so the source is valid and its length of 138 bytes is the one
  // reason to refuse it.
  const std::string source = "return {ok = function() return 1 end}\n" + std::string(100, '-');
  EXPECT_NE(errorOf([&] { FormulaModule(source, "long", limits); }).find("longer than 64 bytes"), std::string::npos);
}

// Legitimate uses of the bounded library functions still give Lua's results.
TEST(FormulaSandbox, BoundedLibraryFunctionsKeepTheirResults) {
  FormulaModule module(R"(
Formula = {}
function Formula.rep() return #string.rep('ab', 3, ',') * 100 + #('x'):rep(0) * 10 + #string.rep('', 5) end
function Formula.repText() return string.rep('ab', 3, ',') == 'ab,ab,ab' and 1 or 0 end
function Formula.insert()
  local t = {1, 2, 3} table.insert(t, 4) table.insert(t, 1, 0)
  return table.concat(t, '') + 0
end
function Formula.remove()
  local t = {1, 2, 3, 4} local a = table.remove(t) local b = table.remove(t, 1)
  return a * 1000 + b * 100 + #t * 10 + t[1]
end
function Formula.move()
  local t = {1, 2, 3, 4, 5} table.move(t, 1, 3, 3)
  local u = table.move({7, 8}, 1, 2, 2, {9})
  return tonumber(table.concat(t)) * 1000 + tonumber(table.concat(u))
end
function Formula.unpack() local a, b, c = table.unpack({4, 5, 6}, 2) return a * 10 + b + (c == nil and 0 or 100) end
function Formula.sort()
  local t = {3, 1, 2} table.sort(t) local u = {3, 1, 2} table.sort(u, function(x, y) return x > y end)
  return tonumber(table.concat(t) .. table.concat(u))
end
function Formula.metatable()
  local mt = {} local t = setmetatable({}, mt) mt.__index = function() return 5 end
  local u = setmetatable({}, mt)
  return (getmetatable(t) == mt and 1 or 0) + t.anything + (getmetatable(u) == mt and 1 or 0)
end
)",
                       "library", SMALL);
  // 'ab,ab,ab' has 8 characters, giving 8 * 100; the zero count and the repeated empty string add
  // nothing.
  EXPECT_EQ(module.call("rep"), 800);
  EXPECT_EQ(module.call("repText"), 1);
  // Appending 4 and then putting 0 in front gives 0, 1, 2, 3, 4; the joined text "01234" plus 0 is
  // the number 1234.
  EXPECT_EQ(module.call("insert"), 1234);
  // The last element 4 and then the first element 1 are removed, leaving {2, 3}: 4000 + 100 + 2 *
  // 10 + 2.
  EXPECT_EQ(module.call("remove"), 4122);
  // Moving items 1 to 3 onto 3 to 5 overlaps, and must give 1, 2, 1, 2, 3. Copying upwards would
  // overwrite item 3 before it is read and end in 1 instead. The second move puts 7 and 8 after
  // the 9 of another table, giving 978.
  EXPECT_EQ(module.call("move"), 12123978);
  // Unpacking from index 2 yields 5 and 6, so 5 * 10 + 6. A third value would add 100.
  EXPECT_EQ(module.call("unpack"), 56);
  // The default order gives 123 and the comparison function gives 321, joined as text.
  EXPECT_EQ(module.call("sort"), 123321);
  // The sum is 1 + 5 + 1. A metatable may still gain __index after it has been set and may serve a
  // second table, and getmetatable returns that same table; the hostile cases show that __gc and
  // __mode are refused at this point.
  EXPECT_EQ(module.call("metatable"), 7);
}

// Each call has a time limit of its own: calls that together last far past
// the limit all answer.
TEST(FormulaSandbox, TheTimeLimitIsPerCall) {
  formula::Limits limits;
  limits.timeLimit = std::chrono::milliseconds(300);
  FormulaModule module(
      "Formula = {} function Formula.slow() local n = 0 for i = 1, 10 do n = n + #string.rep('x', 1e6) end "
      "return n end",
      "slow", limits);
  const auto started = std::chrono::steady_clock::now();
  int calls = 0;
  // Calls go on for 2 * 300 + 100 = 700 ms of wall time, so a limit that added up over calls would
  // end one of them with an error.
  while (std::chrono::steady_clock::now() - started < 2 * limits.timeLimit + std::chrono::milliseconds(100)) {
    // Ten strings of 1e6 characters each, so a call that answers has done all its work.
    ASSERT_EQ(module.call("slow"), 10e6) << "call " << calls;
    ++calls;
  }
  // A single long call would prove nothing about the limit starting again, so at least two are
  // required.
  EXPECT_GT(calls, 1);
}

// The limit counts processor time: a run that only waits past its wall time
// (a loaded machine takes the processor away) answers as anywhere else, and
// one that burns the processor ends within one and a half times the limit.
TEST(FormulaSandbox, WaitingIsNotRunningPastTheTimeLimit) {
  formula::Limits limits;
  limits.timeLimit = std::chrono::milliseconds(20);
  formula::FormulaSandbox sandbox(limits);
  // Static members of a local struct give plain functions with the signature Lua needs for C
  // functions, which run takes by pointer.
  struct Step {
    static int waits(lua_State* L) {
      // Sleeping 60 ms is three times the limit in wall time but uses next to no processor time,
      // so the check that follows must let the run go on.
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
      formula::FormulaSandbox::check(L);
      return 0;
    }
    static int burns(lua_State* L) {
      // The loop has no exit of its own: it ends when check raises the error that run hands on as
      // a FormulaError.
      for (;;) formula::FormulaSandbox::check(L);
    }
  };
  EXPECT_NO_THROW(sandbox.run(&Step::waits, nullptr));
  const auto started = runtime::threadCpuTime();
  EXPECT_NE(errorOf([&] { sandbox.run(&Step::burns, nullptr); }).find("time limit"), std::string::npos);
  const auto took = runtime::threadCpuTime() - started;
  // With a limit of 20 ms the run must use at least 10 ms, so that it is not stopped far too
  // early, and less than 40 ms.
  EXPECT_GE(took, limits.timeLimit / 2);
  EXPECT_LT(took, 2 * limits.timeLimit);
}

// The definitions in force when the load has ended are the ones called,
// whatever the load redefined before and whatever a call reassigns after.
TEST(FormulaSandbox, CallsRunTheFunctionsAsTheLoadLeftThem) {
  FormulaModule module(R"(
Formula = {}
function Formula.a() return 1 end
function Formula.aByObject() return 10 end
local early = Formula.a()
function Formula.a() return 2 + early end
function Formula.reassign() Formula.a = function() return 99 end Formula.a = nil return 0 end
Formula.aByObject = function() return 20 end
Formula.late = nil
)",
                       "redefined", SMALL);
  // The load called the first a, which returned 1, and kept that as early; the second a then
  // returns 2 + 1.
  EXPECT_EQ(module.call("a"), 3);
  EXPECT_EQ(module.callByObject("a", {}), 20);
  EXPECT_EQ(module.call("reassign"), 0);
  // The reassign call set Formula.a to another function and then to nil, yet the answer is the
  // same, so calls do not look the function up in the Lua table again.
  EXPECT_EQ(module.call("a"), 3);
  EXPECT_EQ(module.call("aByObject"), 20) << "the full name answers as a plain formula too";
  // callByObject adds ByObject to the name and does not fall back to the plain function, so a
  // missing reassignByObject gives an empty result.
  EXPECT_EQ(module.callByObject("reassign", {}), std::nullopt);
}

// The generator's metatable belongs to the state: no formula can read it,
// add a finalizer or change a method, and the generator keeps drawing.
TEST(FormulaSandbox, TheGeneratorsMetatableCannotBeChanged) {
  FormulaModule module(R"(
Formula = {}
local g
function Formula.setRandomSeed(seed) g = seed end
function Formula.read() return getmetatable(g) and 1 or 0 end
function Formula.finalizer() getmetatable(g).__gc = function() while true do end end return 1 end
function Formula.method() g.rand = function() return 0.5 end return 1 end
function Formula.draw() return g:rand() end
)",
                       "seeded", SMALL);
  const double seed = 0.25;
  // Hands the generator to the module's own setRandomSeed, which keeps it in the local g that the
  // functions below share.
  module.setRandomSeed(std::make_shared<QXRandomSeed>(seed));
  EXPECT_NE(errorOf([&] { module.call("read"); }).find("not of a userdata"), std::string::npos);
  EXPECT_NE(errorOf([&] { module.call("finalizer"); }).find("not of a userdata"), std::string::npos);
  // Assigning to a field of the generator has to fail as well, since a method replaced there would
  // change the draws of later calls.
  EXPECT_NE(errorOf([&] { module.call("method"); }).find("index a QXRandomSeed value"), std::string::npos);
  QXRandomSeed expected(seed);
  // A second generator with the same seed gives the same first draw, which shows that the three
  // failed calls neither drew a number nor replaced rand.
  EXPECT_EQ(module.call("draw"), expected.rand());
}

TEST(FormulaSandbox, TheBudgetIsPerCall) {
  // About a third of the budget per call.
  const auto module = moduleWith("local s = 0 for i = 1, 20000 do s = s + i end return s");
  // The sum is 20000 * 20001 / 2 = 200010000. Five calls at about a third of the budget each would
  // run out before the end if the count carried over.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(module->call("f"), 200010000);
}

TEST(FormulaSandbox, FormulaMayBeAGlobalTable) {
  // The chunk returns nothing, so the module has to find its functions in the global named
  // Formula. Other tests return the table instead, and both forms must keep working.
  FormulaModule module("Formula = {} function Formula.x() return 3 end", "g", SMALL);
  EXPECT_EQ(module.call("x"), 3);
  // A missing formula is an empty result and not an error, so callers can tell it from one that
  // failed.
  EXPECT_EQ(module.call("y"), std::nullopt);
  EXPECT_EQ(module.callByObject("x", {}), std::nullopt) << "xByObject is missing";
}

TEST(FormulaSandbox, ArgumentsArriveAsAFreshTableOfNamedNumbers) {
  FormulaModule module(R"(
Formula = {}
function Formula.mixByObject(a) return a.lv * 100 + a.count * 10 + a.rate end
function Formula.keysByObject(a) local n = 0 for _ in pairs(a) do n = n + 1 end return n end
function Formula.keepByObject(a) local seen = a.x a.x = 99 return seen end
)",
                       "args", SMALL);
  const std::vector<Arg> three{{"lv", 3}, {"count", 2}, {"rate", 0.5}};
  // The names become table fields: 3 * 100 + 2 * 10 + 0.5 = 320.5.
  EXPECT_EQ(module.callByObject("mix", three), 320.5);
  EXPECT_EQ(module.callByObject("keys", three), 3);
  // With no arguments the function still receives a table, an empty one; pairs would raise an
  // error on nil.
  EXPECT_EQ(module.callByObject("keys", {}), 0);
  const std::vector<Arg> x{{"x", 1}};
  EXPECT_EQ(module.callByObject("keep", x), 1);
  // The first call wrote 99 into its argument table. Reading 1 again shows that the second call
  // got a new table and that the caller's list was not changed.
  EXPECT_EQ(module.callByObject("keep", x), 1);
}

TEST(FormulaSandbox, TheGeneratorDrawsLikeTheSharedOne) {
  FormulaModule module(R"(
Formula = {}
local g
function Formula.setRandomSeed(seed) g = seed end
function Formula.rand() return g:rand() end
function Formula.hit() return g:isHit(0.29) and 1 or 0 end
function Formula.between() return g:betweenNumber(2, 4) end
function Formula.betweenInt() return g:betweenInt(0, 10) end
function Formula.dotCall() return g.rand() end
)",
                       "seeded", SMALL);
  const double seed = 0.7324567891234567;
  module.setRandomSeed(std::make_shared<QXRandomSeed>(seed));
  // The expected values come from a second generator with the same seed. Both must make the same
  // draws in the same order, so a step added on one side needs its match on the other.
  QXRandomSeed expected(seed);
  // Repeating the round shows that the generator keeps its position between calls; one seeded
  // again for each call would repeat its first values.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(module.call("rand"), expected.rand());
    EXPECT_EQ(module.call("hit"), expected.isHit(0.29) ? 1 : 0);
    EXPECT_EQ(module.call("between"), expected.betweenNumber(2, 4));
    EXPECT_EQ(module.call("betweenInt"), expected.betweenInt(0, 10));
  }
  // Calling with a dot passes no generator as self, which must end in a Lua error and not in a
  // read of a missing argument.
  EXPECT_NE(errorOf([&] { module.call("dotCall"); }).find("QXRandomSeed expected"), std::string::npos);
}

TEST(FormulaSandbox, AModuleWithoutSetRandomSeedIsLeftAlone) {
  FormulaModule module("return {x = function() return 1 end}", "plain", SMALL);
  // The module defines no setRandomSeed, so this must pass without an error and leave its
  // functions callable.
  module.setRandomSeed(std::make_shared<QXRandomSeed>(0.5));
  EXPECT_EQ(module.call("x"), 1);
}

TEST(FormulaSandbox, TheMemoryCapHoldsForTheState) {
  // The loop bound of 1e12 is far out of reach, so a limit has to stop the growth. Storing plain
  // numbers costs few instructions for each slot, and the table must hit the 2 MiB cap before the
  // budget of 200,000 is spent.
  FormulaModule module("Formula = {} function Formula.grow() local t = {} for i = 1, 1e12 do t[i] = i end end",
                       "grow", SMALL);
  EXPECT_NE(errorOf([&] { module.call("grow"); }).find("memory cap"), std::string::npos);
  // Read after the failed call, this shows that the state's memory did not stay above the cap.
  EXPECT_LE(module.memoryInUse(), SMALL.memoryCap);
}

}  // namespace
