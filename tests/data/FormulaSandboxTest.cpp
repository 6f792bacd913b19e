#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/FormulaModule.h"
#include "security/QXRandomSeed.h"

namespace {

using formula::Arg;
using formula::FormulaModule;

constexpr formula::Limits SMALL{200'000, 2u * 1024u * 1024u};

std::unique_ptr<FormulaModule> moduleWith(const std::string& body) {
  return std::make_unique<FormulaModule>("local Formula = {}\nfunction Formula.ok() return 1 end\n"
                                         "function Formula.f()\n" +
                                             body + "\nend\nreturn Formula\n",
                                         "Formula_test", SMALL);
}

std::string errorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const FormulaError& e) {
    return e.what();
  }
  return "(no error)";
}

struct EscapeCase {
  const char* what;
  const char* body;
  const char* errorPart;
};
void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.what; }

class SandboxEscapes : public testing::TestWithParam<EscapeCase> {};

TEST_P(SandboxEscapes, FailWithAnErrorAndTheModuleGoesOn) {
  const auto module = moduleWith(GetParam().body);
  const std::string error = errorOf([&] { module->call("f"); });
  EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
  EXPECT_EQ(module->call("ok"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    FormulaSandbox, SandboxEscapes,
    testing::Values(
        EscapeCase{"os.execute", "return os.execute('touch /tmp/formula-escape')", "'os'"},
        EscapeCase{"io.open", "return io.open('/etc/passwd')", "'io'"},
        EscapeCase{"require", "return require('os')", "'require'"},
        EscapeCase{"load", "return load('return 1')()", "'load'"},
        EscapeCase{"loadstring", "return loadstring('return 1')()", "'loadstring'"},
        EscapeCase{"dofile", "return dofile('/etc/passwd')", "'dofile'"},
        EscapeCase{"loadfile", "return loadfile('/etc/passwd')", "'loadfile'"},
        EscapeCase{"debug", "return debug.getinfo(1)", "'debug'"},
        EscapeCase{"package", "return package.loadlib('libc.so.6', 'system')", "'package'"},
        EscapeCase{"string.dump", "return string.dump(Formula.ok)", "'dump'"},
        EscapeCase{"collectgarbage", "return collectgarbage('count')", "'collectgarbage'"},
        EscapeCase{"math.random", "return math.random()", "'random'"},
        EscapeCase{"pattern matching", "return ('aaaa'):find('a-b')", "'find'"},
        EscapeCase{"pcall swallowing the budget", "while true do pcall(function() while true do end end) end",
                   "'pcall'"},
        EscapeCase{"endless loop", "while true do end", "instruction budget"},
        EscapeCase{"endless recursion", "local function r(n) return 1 + r(n + 1) end return r(1)", "memory cap"},
        EscapeCase{"growing table", "local t = {} for i = 1, 1e12 do t[i] = i end", "memory cap"},
        EscapeCase{"huge string", "return #string.rep('x', 1 << 30)", "memory cap"},
        EscapeCase{"finalizer outside the count",
                   "setmetatable({}, {__gc = function() while true do end end}) return 1", "finalizers"},
        EscapeCase{"endless close handler",
                   "local x <close> = setmetatable({}, {__close = function() while true do end end}) "
                   "while true do end",
                   "instruction budget"},
        EscapeCase{"error with a table", "error({})", "table value"},
        EscapeCase{"no number", "return 'abc'", "no number but a string"},
        EscapeCase{"nothing returned", "return", "no number but a nil"}));

TEST(FormulaSandbox, TheBudgetIsPerCall) {
  // About a third of the budget per call.
  const auto module = moduleWith("local s = 0 for i = 1, 20000 do s = s + i end return s");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(module->call("f"), 200010000);
}

TEST(FormulaSandbox, FormulaMayBeAGlobalTable) {
  FormulaModule module("Formula = {} function Formula.x() return 3 end", "g", SMALL);
  EXPECT_EQ(module.call("x"), 3);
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
  EXPECT_EQ(module.callByObject("mix", three), 320.5);
  EXPECT_EQ(module.callByObject("keys", three), 3);
  EXPECT_EQ(module.callByObject("keys", {}), 0);
  const std::vector<Arg> x{{"x", 1}};
  EXPECT_EQ(module.callByObject("keep", x), 1);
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
  QXRandomSeed expected(seed);
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(module.call("rand"), expected.rand());
    EXPECT_EQ(module.call("hit"), expected.isHit(0.29) ? 1 : 0);
    EXPECT_EQ(module.call("between"), expected.betweenNumber(2, 4));
    EXPECT_EQ(module.call("betweenInt"), expected.betweenInt(0, 10));
  }
  EXPECT_NE(errorOf([&] { module.call("dotCall"); }).find("QXRandomSeed expected"), std::string::npos);
}

TEST(FormulaSandbox, AModuleWithoutSetRandomSeedIsLeftAlone) {
  FormulaModule module("return {x = function() return 1 end}", "plain", SMALL);
  module.setRandomSeed(std::make_shared<QXRandomSeed>(0.5));
  EXPECT_EQ(module.call("x"), 1);
}

TEST(FormulaSandbox, TheMemoryCapHoldsForTheState) {
  FormulaModule module("Formula = {} function Formula.grow() local t = {} for i = 1, 1e12 do t[i] = i end end",
                       "grow", SMALL);
  EXPECT_NE(errorOf([&] { module.call("grow"); }).find("memory cap"), std::string::npos);
  EXPECT_LE(module.memoryInUse(), SMALL.memoryCap);
}

}  // namespace
