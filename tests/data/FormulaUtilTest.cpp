/*
 * Checks how signed Lua formula modules are loaded, put in force and called through QXFormulaUtil.
 * Module sources are built as strings, packed for a version and placed where the fixture's file
 * source finds them. A load queues a read, and the module comes into force once that read is
 * delivered, so a test either uses load() or calls loadFormula and delivers by hand. Calls then
 * reach the module in force, and numbers built into the Lua source show which one answered. A
 * module that fails a check must leave the previous one answering.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "security/QXRandomSeed.h"
#include "tests/data/FormulaFixture.h"
#include "tests/support/CaseName.h"

namespace {

using formulatest::FormulaFixture;

// Answers which variant was called, which version it is, and how often and
// with what it was handed a generator.
std::string moduleOfVersion(int version) {
  // The raw literal is closed and reopened around the number, so version 2 yields "return 2 end".
  // The seeded counter is local to the chunk and starts at 0 in each newly loaded module.
  return R"(
local Formula = {}
local generator = nil
local seeded = 0
function Formula.setRandomSeed(g) generator = g; seeded = seeded + 1 end
function Formula.seeded() return seeded end
function Formula.firstDraw() return generator:rand() end
function Formula.version() return )" +
         std::to_string(version) + R"( end
function Formula.collect_count() return 10 end
function Formula.collect_countByObject(args) return 11 end
function Formula.energy_recovery() return 20 end
function Formula.energy_recoveryByObject(args) return 21 end
return Formula
)";
}

// Catches FormulaError alone; an unrelated exception escapes and fails the test. The fixed text
// for a call that did not throw makes a missing error show up as a failed comparison.
std::string messageOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const FormulaError& e) {
    return e.what();
  }
  return "(no error)";
}

class FormulaUtil : public FormulaFixture {};

TEST_F(FormulaUtil, NoModuleGivesNotFindAndHandsNoGenerator) {
  EXPECT_EQ(messageOf([] { QXFormulaUtil::runFormula("energy_recovery"); }), "公式模块未加载");
  EXPECT_EQ(messageOf([] { QXFormulaUtil::runFormula("collect_count", {}); }), "公式模块未加载");
  // The two failed calls must not have used up the hand-over, which is still due once a module is
  // there.
  EXPECT_FALSE(QXFormulaUtil::isInitRandomSeed());

  publish(1, moduleOfVersion(1));
  QXFormulaUtil::loadFormula(1, [] {});
  EXPECT_FALSE(QXFormulaUtil::hasFormula()) << "completion is a later event";
  // loadFormula has merely queued the read; delivering it is what puts the module in force.
  files_->deliverAll();
  ASSERT_TRUE(QXFormulaUtil::hasFormula());
  // Handed over at the first call after the load, from the runtime's random number.
  EXPECT_EQ(QXFormulaUtil::runFormula("seeded"), 1);
  EXPECT_TRUE(QXFormulaUtil::isInitRandomSeed());
  // The expected number is the first draw of a second generator with the same seed. An earlier
  // draw from the module's own generator would break the match.
  EXPECT_EQ(QXFormulaUtil::runFormula("firstDraw"), QXRandomSeed(formulatest::RUNTIME_RANDOM).rand());
  EXPECT_EQ(QXFormulaUtil::runFormula("seeded"), 1) << "handed over once";
}

struct VariantCase {
  const char* name;
  bool withObject;
  double expected;
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of its
// type.
void PrintTo(const VariantCase& c, std::ostream* os) { *os << c.name << (c.withObject ? " with an object" : " alone"); }

// FormulaFixture already is a test fixture, so the parameter is added through WithParamInterface
// and not TestWithParam.
class FormulaVariants : public FormulaFixture, public testing::WithParamInterface<VariantCase> {};

TEST_P(FormulaVariants, AnObjectEvenEmptyCallsByObject) {
  publish(1, moduleOfVersion(1));
  ASSERT_EQ(load(1).completed, 1);
  const auto& c = GetParam();
  // The braces pass an argument that is present but empty, and that alone selects ByObject:
  // collect_count gives 11 with them and 10 without.
  EXPECT_EQ(c.withObject ? QXFormulaUtil::runFormula(c.name, {}) : QXFormulaUtil::runFormula(c.name), c.expected);
}

INSTANTIATE_TEST_SUITE_P(FormulaUtil, FormulaVariants,
                         testing::Values(VariantCase{"collect_count", true, 11}, VariantCase{"energy_recovery", false, 20},
                                         VariantCase{"collect_count", false, 10},
                                         VariantCase{"energy_recovery", true, 21}), testsupport::CaseName());

TEST_F(FormulaUtil, MissingNameGivesNotFindFormulaAfterTheHandOver) {
  publish(1, moduleOfVersion(1));
  ASSERT_EQ(load(1).completed, 1);
  EXPECT_EQ(messageOf([] { QXFormulaUtil::runFormula("no_such_formula"); }), "找不到公式no_such_formula");
  // A failed lookup still leaves the generator handed over, so the hand-over comes before the name
  // is looked up.
  EXPECT_TRUE(QXFormulaUtil::isInitRandomSeed());
  // Only the plain variant of "version" exists.
  EXPECT_EQ(messageOf([] { QXFormulaUtil::runFormula("version", {{"a", 1}}); }), "找不到公式version");
  // Two failed lookups and this call together made one hand-over.
  EXPECT_EQ(QXFormulaUtil::runFormula("seeded"), 1);
}

TEST_F(FormulaUtil, EachVersionAnswersFromItsOwnModule) {
  publish(1, moduleOfVersion(1));
  publish(2, moduleOfVersion(2));
  ASSERT_EQ(load(1).completed, 1);
  EXPECT_EQ(QXFormulaUtil::runFormula("version"), 1);
  ASSERT_EQ(load(2).completed, 1);
  EXPECT_EQ(QXFormulaUtil::runFormula("version"), 2);
  // The generator went to the module in force at the first call only.
  EXPECT_EQ(QXFormulaUtil::runFormula("seeded"), 0);
  ASSERT_EQ(load(1).completed, 1);
  EXPECT_EQ(QXFormulaUtil::runFormula("version"), 1);
  // Version 1 is listed twice: going back to it reads its file again, with no reuse of the module
  // loaded before.
  EXPECT_EQ(files_->requested, (std::vector<std::string>{pathOf(1), pathOf(2), pathOf(1)}));
}

TEST_F(FormulaUtil, DecipherAssetUsesTheVersionBeingLoaded) {
  const std::string source = moduleOfVersion(7);
  const std::string file = formula::packModuleFile(source, 7, formulatest::TEST_SEED,
                                                   QXFormulaUtil::settings().SCRAMBLE_SALT);
  // The read is left undelivered, so version 7 is still being loaded when decipherAsset needs a
  // version. That version must match the one the file was packed with.
  QXFormulaUtil::loadFormula(7, [] {});
  const std::string plain = QXFormulaUtil::decipherAsset(file);
  // Deciphering keeps the length, with the signature's bytes still in front and the source behind
  // them. This is an ASSERT because substr throws when its start lies past the end.
  ASSERT_EQ(plain.size(), file.size());
  EXPECT_EQ(plain.substr(formula::SIGNATURE_BYTES), source);
}

// A Lua binary chunk, made outside the sandbox (which has no string.dump).
std::string binaryChunk(const char* source) {
  // luaL_loadstring compiles without running and leaves the function on top of the stack, where
  // lua_dump takes it. The source must therefore compile.
  lua_State* L = luaL_newstate();
  std::string bytes;
  luaL_loadstring(L, source);
  lua_dump(
      L,
      [](lua_State*, const void* p, size_t size, void* out) {
        // Lua may hand over the chunk in several pieces, so each is appended; returning 0 tells it
        // to go on.
        static_cast<std::string*>(out)->append(static_cast<const char*>(p), size);
        return 0;
      },
      &bytes, 0);
  lua_close(L);
  return bytes;
}

using Files = std::map<std::string, std::string>;

// One way for version 2 to be unusable, with a fragment that the reported reason must contain. The
// fragment ties the failure to the intended check.
struct BadModuleCase {
  const char* what;
  // Puts the file for version 2 (or none) in place.
  std::function<void(Files&)> publish;
  const char* reasonPart;
};
void PrintTo(const BadModuleCase& c, std::ostream* os) { *os << c.what; }

class BadModules : public FormulaFixture, public testing::WithParamInterface<BadModuleCase> {};

// Uses the salt of default settings. The version goes into the signature, so packing for 3 and
// storing the result as version 2 gives a file that must be refused.
std::string packed(std::string_view source, double version, std::string_view seed = formulatest::TEST_SEED) {
  return formula::packModuleFile(source, version, seed, QXFormulaSettings{}.SCRAMBLE_SALT);
}

// Must equal the path requested for version 2, query included; otherwise the cases would all end
// in "no such file".
const std::string PATH_2 = "rsc/res/formula/Formula_2?ver=1.0";

TEST_P(BadModules, AreNeverPutInForce) {
  publish(1, moduleOfVersion(1));
  // A good module has to be in force first, or there would be nothing to stay in force after the
  // failure.
  ASSERT_EQ(load(1).completed, 1);
  GetParam().publish(files_->files);
  const auto& outcome = load(2);
  EXPECT_EQ(outcome.completed, 0);
  EXPECT_EQ(outcome.failed, 1);
  EXPECT_NE(outcome.reason.find("rsc/res/formula/Formula_2"), std::string::npos) << outcome.reason;
  EXPECT_NE(outcome.reason.find(GetParam().reasonPart), std::string::npos) << outcome.reason;
  EXPECT_EQ(QXFormulaUtil::runFormula("version"), 1) << "the module before stays in force";
}

// Changes the lowest bit of one byte, for example 0x61 to 0x60, and keeps the length. A position
// past the end throws out_of_range.
std::string flipped(std::string bytes, std::size_t at) {
  bytes.at(at) = static_cast<char>(bytes.at(at) ^ 0x01);
  return bytes;
}

// The cases follow a file through its checks: reading, length, signature, then Lua. From "syntax
// error" on, the files are correctly signed for version 2, so their reasons must come from the
// later steps. A case that changes packed bytes stops at the signature.
INSTANTIATE_TEST_SUITE_P(
    FormulaUtil, BadModules,
    testing::Values(
        BadModuleCase{"no file", [](Files&) {}, "no such file"},
        BadModuleCase{"empty file", [](Files& files) { files[PATH_2] = ""; }, "cannot be read"},
        BadModuleCase{"shorter than a signature", [](Files& files) { files[PATH_2] = packed("", 2).substr(0, 40); },
                      "shorter"},
        BadModuleCase{"signed with another key",
                      [](Files& files) { files[PATH_2] = packed(moduleOfVersion(2), 2, formulatest::OTHER_SEED); },
                      "signature"},
        BadModuleCase{"signature changed", [](Files& files) { files[PATH_2] = flipped(packed(moduleOfVersion(2), 2), 5); },
                      "signature"},
        BadModuleCase{"source changed after signing",
                      [](Files& files) { files[PATH_2] = flipped(packed(moduleOfVersion(2), 2), 100); },
                      "signature"},
        BadModuleCase{"last odd byte changed after signing",
                      [](Files& files) {
                        // Three more characters turn the even source length odd, and as a Lua
                        // comment they keep the source valid. The flip at size() - 1 then hits the
                        // byte left over at the end.
                        std::string file = packed(moduleOfVersion(2) + "--x", 2);
                        files[PATH_2] = flipped(file, file.size() - 1);
                      },
                      "signature"},
        BadModuleCase{"signed for another version", [](Files& files) { files[PATH_2] = packed(moduleOfVersion(2), 3); },
                      "signature"},
        BadModuleCase{"syntax error", [](Files& files) { files[PATH_2] = packed("return {", 2); }, "expected"},
        BadModuleCase{"binary chunk",
                      [](Files& files) { files[PATH_2] = packed(binaryChunk("return {}"), 2); }, "binary"},
        BadModuleCase{"no Formula table", [](Files& files) { files[PATH_2] = packed("return 5", 2); },
                      "no table Formula"},
        BadModuleCase{"Formula is a function",
                      [](Files& files) { files[PATH_2] = packed("Formula = function() end", 2); },
                      "no table Formula"},
        BadModuleCase{"error while loading", [](Files& files) { files[PATH_2] = packed("error('broken')", 2); },
                      "broken"},
        BadModuleCase{"os.execute while loading",
                      [](Files& files) { files[PATH_2] = packed("os.execute('touch /tmp/x') return {}", 2); },
                      "os"},
        BadModuleCase{"endless loop while loading",
                      [](Files& files) { files[PATH_2] = packed("while true do end", 2); }, "budget"}),
    testsupport::CaseName());

struct PendingCase {
  const char* what;
  bool newestFirst;
};
void PrintTo(const PendingCase& c, std::ostream* os) { *os << c.what; }

class PendingLoads : public FormulaFixture, public testing::WithParamInterface<PendingCase> {};

TEST_P(PendingLoads, OnlyTheLastAskedForIsPutInForce) {
  publish(1, moduleOfVersion(1));
  publish(2, moduleOfVersion(2));
  int first = 0;
  int second = 0;
  // Both callbacks raise the same counter, so a zero later proves that the overtaken load reported
  // neither success nor failure.
  QXFormulaUtil::loadFormula(1, [&] { ++first; }, [&](const std::string&) { ++first; });
  QXFormulaUtil::loadFormula(2, [&] { ++second; });
  ASSERT_EQ(files_->pendingReads.size(), 2u);
  // The index is a position among the pending reads, and a delivered read leaves the list. Newest
  // first delivers 1 (version 2) and then 0 (version 1); in order, version 2 has moved to 0 by the
  // second call.
  files_->deliver(GetParam().newestFirst ? 1 : 0);
  files_->deliver(0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(QXFormulaUtil::runFormula("version"), 2);
}

INSTANTIATE_TEST_SUITE_P(FormulaUtil, PendingLoads,
                         testing::Values(PendingCase{"reads arrive in order", false},
                                         PendingCase{"newest read arrives first", true}), testsupport::CaseName());

// Uses a bare context in place of the fixture, which would supply a file source. The fault is
// thrown at the call itself and does not go through a failure callback.
TEST(FormulaUtilWiring, LoadingWithoutAFileSourceIsAWiringFault) {
  QXContext context;
  QXContext::Scope scope(context);
  EXPECT_THROW(QXFormulaUtil::loadFormula(1, [] {}), std::logic_error);
  EXPECT_FALSE(QXFormulaUtil::hasFormula());
}

TEST_F(FormulaUtil, AFormulaErrorLeavesTheModuleAnswering) {
  // Sets a global Formula and returns nothing, whereas moduleOfVersion returns a local table; both
  // forms load. The bodies of escape and spin run when called, so the load itself succeeds.
  publish(1, R"(
Formula = {}
function Formula.escape() return os.execute('touch /tmp/formula-escape') end
function Formula.spin() while true do end end
function Formula.ok() return 1 end
)");
  ASSERT_EQ(load(1).completed, 1);
  EXPECT_NE(messageOf([] { QXFormulaUtil::runFormula("escape"); }).find("'os'"), std::string::npos);
  EXPECT_NE(messageOf([] { QXFormulaUtil::runFormula("spin"); }).find("budget"), std::string::npos);
  // Neither the Lua error nor the stopped loop may spoil the module for later calls.
  EXPECT_EQ(QXFormulaUtil::runFormula("ok"), 1);
}

// Only the wall-time stop is a fault: the listener hears of it (and the
// caller still gets the error); the instruction budget, the same on every
// machine, stays a plain formula error that the listener never hears of.
TEST_F(FormulaUtil, OnlyAStopByWallTimeIsToldAsAFault) {
  publish(1, R"(
Formula = {}
function Formula.spin() while true do end end
function Formula.spinByObject(args) while true do end end
function Formula.ok() return 1 end
)");
  QXFormulaUtil::settings().TIME_LIMIT_MS = 5;
  // 2^40 is about 1.1 trillion instructions, far more than 5 ms allows, so the time limit is what
  // stops spin.
  QXFormulaUtil::settings().INSTRUCTION_BUDGET = std::int64_t{1} << 40;
  ASSERT_EQ(load(1).completed, 1);
  EXPECT_THROW(QXFormulaUtil::runFormula("spin"), FormulaTimeError) << "no listener: an error all the same";
  std::vector<std::string> faults;
  QXFormulaUtil::setTimeFaultListener(
      [&](const std::string& name, const std::string& why) { faults.push_back(name + ": " + why); });
  EXPECT_THROW(QXFormulaUtil::runFormula("spin"), FormulaTimeError);
  EXPECT_THROW(QXFormulaUtil::runFormula("spin", {{"n", 1}}), FormulaTimeError);
  // The first stop came before the listener was set and is not listed. The call with an object
  // runs spinByObject but is reported under the name asked for, spin.
  EXPECT_EQ(faults, (std::vector<std::string>{"spin: the formula ran past its time limit (5 ms)",
                                              "spin: the formula ran past its time limit (5 ms)"}));
  EXPECT_EQ(QXFormulaUtil::runFormula("ok"), 1) << "a call within its time is an answer";

  // Now the other way round: 10,000 instructions are used up long before a minute has passed.
  QXFormulaUtil::settings().TIME_LIMIT_MS = 60'000;
  QXFormulaUtil::settings().INSTRUCTION_BUDGET = 10'000;
  ASSERT_EQ(load(1).completed, 1);
  faults.clear();
  // Separate handlers tell the two kinds of error apart. ADD_FAILURE does not end the test, so the
  // listener is still removed below.
  try {
    QXFormulaUtil::runFormula("spin");
    ADD_FAILURE() << "the budget did not stop it";
  } catch (const FormulaTimeError&) {
    ADD_FAILURE() << "the budget is not wall time";
  } catch (const FormulaError& e) {
    EXPECT_NE(std::string(e.what()).find("budget"), std::string::npos);
  }
  EXPECT_TRUE(faults.empty());
  // The listener holds a reference to the local faults, so it must be gone before that vector is
  // destroyed.
  QXFormulaUtil::setTimeFaultListener({});
}

}  // namespace
