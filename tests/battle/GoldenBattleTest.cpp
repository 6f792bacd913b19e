// The golden battle's text: what is written reads back to the same battle,
// to the seed's last bit; malformed bundles and scripts are refused with a
// reason; and the digest's named fields name the first one where two states part.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "battle/replay/BattleScript.h"
#include "battle/replay/GoldenBattle.h"
#include "battle/scene/BattleStateHash.h"

namespace {

// A small valid battle that the cases below write out and then damage. Its values matter to them:
// the replaced texts and the expected reasons are built on these ticks, ids and digests.
GoldenBattle sample(double seed) {
  GoldenBattle b;
  b.tollgate = 3;
  b.fightType = 1;
  b.setSeed(seed);
  b.formulaVersion = 1;
  b.content = "955ed7db1100d86d";
  b.participants = {{"10001", "694c5015c531ed34", {"501:10001", "502:10002"}}};
  UserOperation add;
  add.type = UserOperation::USER_OPERATION_TIYE_ADD_TOWER;
  add.tickCount = 13;
  // Queued at tick 5 to run at tick 13; the two ticks differ so that a reader mixing them up is
  // caught.
  add.addToUserOperationTick = 5;
  add.x = 6;
  add.y = 8;
  add.userId = "10001";
  add.userWarriorId = 501;
  // The number in front is the tick of queuing and must not fall from one entry to the next; the
  // flag marks an entry that carries an input, here only the second.
  b.operations = {{1, false, UserOperation{}}, {5, true, add}};
  b.endTick = 650;
  b.result = "won";
  b.fieldNames = {"tick", "monsters"};
  // Each state has one digest per field name, in the same order. The digest with all 64 bits set
  // would lose its low bits if it passed through a double.
  b.checkpoints = {{250, 0x0123456789abcdefULL, {1, 0xffffffffffffffffULL}}, {500, 7, {2, 3}}};
  // The end state has to carry the same tick as endTick, 650.
  b.endState = {650, 9, {4, 5}};
  return b;
}

TEST(GoldenBattle, WhatIsWrittenReadsBackToTheLastBitOfTheSeed) {
  // Hard seeds for a text form: 0.1 has no exact binary value, denorm_min is the smallest positive
  // double, and the last is the largest one below 1.
  for (const double seed : {0.7466678447248307, 0.1, 0.0, std::numeric_limits<double>::denorm_min(),
                            std::nextafter(1.0, 0.0)}) {
    const GoldenBattle b = sample(seed);
    std::string why;
    const auto back = GoldenBattle::read(b.write(), &why);
    ASSERT_TRUE(back) << why;
    // Comparing the bits is stricter than comparing the doubles, which would take 0.0 and -0.0 as
    // equal.
    EXPECT_EQ(back->seedBits, b.seedBits) << seed;
    EXPECT_EQ(back->seed(), seed);
    // Writing the battle read back must give the same text, which also covers the fields not
    // compared one by one here.
    EXPECT_EQ(back->write(), b.write());
    ASSERT_EQ(back->operations.size(), 2u);
    EXPECT_TRUE(back->operations[1].input);
    EXPECT_EQ(back->operations[1].op.userWarriorId, 501);
    EXPECT_EQ(back->operations[1].op.addToUserOperationTick, 5);
    EXPECT_EQ(back->checkpoints[0].fields[1], 0xffffffffffffffffULL);
    EXPECT_EQ(back->endState.tick, 650);
    EXPECT_EQ(back->endState.fields, (std::vector<std::uint64_t>{4, 5}));
    EXPECT_EQ(back->participants, b.participants);
  }
}

TEST(GoldenBattle, RefusesMalformedBundlesWithAReason) {
  // The seed 0.5 is stored as the bits 3fe0000000000000, the text that the seed rows below look
  // for.
  const std::string good = sample(0.5).write();
  // Changes only the first place where the text occurs. If the written layout changes and the text
  // is not found, the check reports it and replace then throws, so a row cannot pass on an
  // undamaged bundle.
  const auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  // Each row does one kind of damage to the good text. Queuing at 0 falls behind the first entry's
  // 1. A checkpoint at 250 repeats the one before it, and 499 is refused although it comes later
  // than 250.
  const struct {
    std::string text;
    std::string reason;
  } cases[] = {
      {"", "not JSON"},
      {"[1, 2]", "no \"format\""},
      {replaced("\"format\": 2", "\"format\": 1"), "unknown format"},  // one without the end state
      {replaced("\"seed\": \"3fe0000000000000\"", "\"seed\": \"3fe00000\""), "\"seed\" is not 16 hex digits"},
      {replaced("\"seed\": \"3fe0000000000000\"", "\"seed\": \"3fe000000000000g\""), "\"seed\" is not 16 hex digits"},
      {replaced("\"result\": \"won\"", "\"result\": \"draw\""), "neither won nor lost"},
      {replaced("\"tollgate\": 3", "\"tollgate\": 3.5"), "\"tollgate\" is not an integer"},
      {replaced("\"tollgate\": 3", "\"tollgate\": 99999999999"), "\"tollgate\" is out of range"},
      {replaced("\"tollgate\": 3", "\"tollgate\": 0"), "tollgate 0 names no tollgate"},
      {replaced("\"tollgate\": 3", "\"tollgate\": -1"), "tollgate -1 names no tollgate"},
      {replaced("\"queuedAt\": 5", "\"queuedAt\": 0"), "queued before the one ahead of it"},
      {replaced("\"tick\": 500", "\"tick\": 499"), "out of order"},
      {replaced("\"tick\": 500", "\"tick\": 250"), "out of order"},
      {replaced("\"fields\": \"0000000000000002 0000000000000003\"", "\"fields\": \"0000000000000002\""),
       "not one digest per field name"},
      {replaced("\"fields\": \"0000000000000002 0000000000000003\"", "\"fields\": \"0000000000000002-0000000000000003\""),
       "apart by one space"},
      {replaced("\"input\": true", "\"input\": 1"), "\"input\" is not true or false"},
      {replaced(",\n \"endState\": {\n  \"fields\": \"0000000000000004 0000000000000005\",\n  \"hash\": \"0000000000000009\",\n  \"tick\": 650\n }", ""),
       "no \"endState\""},
      {replaced("\"tick\": 650", "\"tick\": 649"), "end state: not at the end tick"},
      {replaced("\"endTick\": 650", "\"endTick\": 400"), "end state: not at the end tick"},
      {replaced("\"fields\": \"0000000000000004 0000000000000005\"", "\"fields\": \"0000000000000004\""),
       "end state: not one digest per field name"},
      {replaced("\"userId\": \"10001\",\n   \"userWarriorId\"", "\"userId\": 10001,\n   \"userWarriorId\""),
       "\"userId\" is not a text"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(GoldenBattle::read(c.text, &why)) << c.reason;
    // The reason need only contain the expected part, so the reader may add where the damage lies.
    EXPECT_NE(why.find(c.reason), std::string::npos) << "expected \"" << c.reason << "\", got \"" << why << "\"";
  }
}

TEST(BattleScript, ReadsOperationsInTickOrderAndRefusesTheRest) {
  std::string why;
  const auto script = BattleScript::read(
      R"([{"tick": 5, "type": 1, "x": 6, "y": 8, "userWarriorId": 501}, {"tick": 20, "type": 6}])", &why);
  ASSERT_TRUE(script) << why;
  ASSERT_EQ(script->size(), 2u);
  EXPECT_EQ((*script)[0].op.userWarriorId, 501);
  EXPECT_EQ((*script)[0].op.x, 6);
  EXPECT_EQ((*script)[1].op.type, UserOperation::USER_OPERATION_TIYE_FIGHT_IMMEDIATE);
  // The second entry gives no x, and a missing coordinate reads as 0.
  EXPECT_EQ((*script)[1].op.x, 0);
  // In turn: no array, an entry that is no object, a missing tick, an unknown type, a tick falling
  // from 9 to 8, a negative x, an x given as text, and text that is not JSON.
  for (const char* bad : {"{}", "[1]", R"([{"type": 1}])", R"([{"tick": 1, "type": 12}])",
                          R"([{"tick": 9, "type": 1}, {"tick": 8, "type": 1}])", R"([{"tick": 1, "type": 1, "x": -1}])",
                          R"([{"tick": 1, "type": 1, "x": "6"}])", "not json"}) {
    // Cleared each time, or the reason left by the previous text would satisfy the check below.
    why.clear();
    EXPECT_FALSE(BattleScript::read(bad, &why)) << bad;
    EXPECT_FALSE(why.empty()) << bad;
  }
}

// Each tag opens a named field that takes the values added after it. Leaving out the focus gives a
// state with one field fewer, not one with an empty field.
BattleStateHash digestOf(int monsterHp, bool withFocus) {
  BattleStateHash hash;
  hash.tag("tick").add(250);
  hash.tag("monsters").add(monsterHp);
  if (withFocus) hash.tag("focus").add(1);
  return hash;
}

TEST(BattleStateHash, NamesTheFirstFieldWhereTwoStatesPart) {
  const struct {
    BattleStateHash a, b;
    std::string first;
  } cases[] = {
      {digestOf(40, true), digestOf(40, true), ""},
      {digestOf(40, true), digestOf(39, true), "monsters"},
      {digestOf(40, false), digestOf(40, true), "focus"},
      {digestOf(39, false), digestOf(40, true), "monsters"},
  };
  for (const auto& c : cases) {
    // A field that only one state has counts as a difference. In the last row both the monsters
    // and the focus differ, and the earlier one is named.
    EXPECT_EQ(BattleStateHash::firstDifference(c.a.fields(), c.b.fields()), c.first);
    // The whole digest and the field list must agree: the values are equal exactly when no field
    // is named.
    EXPECT_EQ(c.a.value() == c.b.value(), c.first.empty());
  }
  // A value moved from one field to the next is told apart too.
  BattleStateHash early, late;
  // Both have the same tags and the same single value 1; only the field it belongs to differs, so
  // the place of the tags has to enter the digest.
  early.tag("a").add(1).tag("b");
  late.tag("a").tag("b").add(1);
  EXPECT_NE(early.value(), late.value());
  EXPECT_EQ(BattleStateHash::firstDifference(early.fields(), late.fields()), "a");
}

}  // namespace
