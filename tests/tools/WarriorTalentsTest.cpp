/*
 * Exercises the requests that lock, unlock, open and re-roll a warrior's talent racks, calling the
 * dev server's handlers directly on an in-memory account. A rack is marked n when open, c when
 * closed and l when locked; requests change these marks, the talents beside them, the gold and the
 * re-roll cool-down, and the tests look at the answer and the stored row. Requests within a test
 * build on one another, so moving one changes what the later ones may do.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/WarriorTalents.h"

namespace {

namespace amf = runtime::amf;
using json = nlohmann::json;
using Up = QXUpwardProtocol;

// The talent answers on one account at VIP 2 (500 recharged: one lock a
// warrior): 501 (小红帽, two usable racks) open, open; 502 (白雪公主, four)
// closed, open, open, closed.
class WarriorTalentsTest : public ::testing::Test {
 protected:
  // The lambda reads nowMs_ at each request, so adding to that field is all it takes to let a
  // cool-down run.
  WarriorTalentsTest() : state_(account()) { warriortalents::addHandlers(handlers_, [this] { return nowMs_; }, 7); }
  static DevScenario::Account account() {
    DevScenario::Account a;
    a.userid = "10001";
    // locks and talents need four entries each: the loop reads indexes 0 to 3 and names the fields
    // 1 to 4, so locks[2] becomes talentLock3. A closed rack carries talent 0.
    const auto warrior = [](int kind, int id, std::vector<std::string> locks, std::vector<int> talents) {
      json w{{"warriorId", kind}, {"userWarriorId", id}, {"refreshCountDown", 0}};
      for (int i = 0; i < 4; ++i) {
        w["talentLock" + std::to_string(i + 1)] = locks[static_cast<std::size_t>(i)];
        w["talent" + std::to_string(i + 1)] = talents[static_cast<std::size_t>(i)];
      }
      return w;
    };
    a.loginParts = {json{{"gold", 500}, {"rechargeGold", 500}},
                    json{{"warriors", json::array({warrior(10001, 501, {"n", "n", "c", "c"}, {13, 15, 0, 0}),
                                                   warrior(10002, 502, {"c", "n", "n", "c"}, {0, 18, 4, 0})})}}};
    return a;
  }
  // pos counts from 1, like the field names talentLock1 to talentLock4.
  HandlerAnswer ask(std::int32_t id, std::int32_t warrior, std::int32_t pos) {
    return handlers_.at(id)(state_, amf::Value::object({{"userWarriorId", warrior}, {"pos", pos}}));
  }
  // gold picks the paid re-roll, which does not wait for the cool-down that the free one has to
  // respect.
  HandlerAnswer reRoll(std::int32_t warrior, bool gold) {
    return handlers_.at(Up::TALENT_RANDOM)(state_, amf::Value::object({{"userWarriorId", warrior}, {"isGold", gold}}));
  }
  static std::int32_t result(const HandlerAnswer& a) { return a.body ? (*a.body)["result"].toInt() : a.error; }
  json warrior(int id) const {
    for (const json& w : state_.get("warriors"))
      if (w["userWarriorId"] == id) return w;
    return nullptr;
  }

  std::int64_t nowMs_ = 1'000'000;
  HandlerTable handlers_;
  AccountState state_;
};

TEST_F(WarriorTalentsTest, LocksNeedAPointAndLeaveOneRackOpenAndAReRollChangesOnlyTheOpenOnes) {
  struct Case {
    std::int32_t id, warrior, pos, result;
  };
  // The rows are a script, not independent cases. The fourth uses up the one lock point of 501,
  // which is why the fifth fails with NO_LOCK_POINT while the sixth, on 502, succeeds.
  const Case cases[] = {
      {Up::TALENT_LOCK, 501, 3, warriortalents::RACK_REFUSED},    // beyond the two usable racks
      {Up::TALENT_LOCK, 777, 1, warriortalents::NOT_HELD},
      {Up::TALENT_UNLOCK, 501, 1, warriortalents::RACK_REFUSED},  // not locked
      {Up::TALENT_LOCK, 501, 1, 888},
      {Up::TALENT_LOCK, 501, 2, warriortalents::NO_LOCK_POINT},   // VIP 2: one lock a warrior
      {Up::TALENT_LOCK, 502, 2, 888},                             // counted per warrior
      {Up::TALENT_OPEN, 501, 2, warriortalents::RACK_REFUSED},    // already open
  };
  for (const Case& c : cases) EXPECT_EQ(result(ask(c.id, c.warrior, c.pos)), c.result) << c.id << " " << c.warrior << " " << c.pos;
  EXPECT_EQ(warrior(501)["talentLock1"], "l") << "kept for the next login";

  const HandlerAnswer rolled = reRoll(501, false);
  ASSERT_EQ(result(rolled), 888) << rolled.why;
  const amf::Value& w = (*rolled.body)["warrior"];
  EXPECT_EQ(w["talent1"].toInt(), 13) << "the locked rack keeps its talent";
  // Talent 15 may be drawn again, so the range is checked instead of a change.
  EXPECT_GE(w["talent2"].toInt(), 1);
  EXPECT_LE(w["talent2"].toInt(), 24);
  EXPECT_EQ(w["talentLock2"].toText(), "n");
  EXPECT_EQ(w["refreshCountDown"].toInt(), warriortalents::REFRESH_SECONDS) << "a free re-roll starts the cool-down";
  EXPECT_EQ((*rolled.body)["gold"].toInt(), 500);
  EXPECT_EQ(warrior(501)["talent2"], w["talent2"].toInt());

  EXPECT_EQ(result(reRoll(501, false)), warriortalents::NOT_COOLED);
  // Ten minutes pass, in milliseconds. The paid re-roll must not restart the cool-down, so
  // REFRESH_SECONDS - 600 is expected and not the full time.
  nowMs_ += 1000 * 600;
  const HandlerAnswer paid = reRoll(501, true);
  ASSERT_EQ(result(paid), 888) << paid.why;
  EXPECT_EQ((*paid.body)["gold"].toInt(), 500 - warriortalents::REFRESH_GOLD);
  EXPECT_EQ((*paid.body)["warrior"]["refreshCountDown"].toInt(), warriortalents::REFRESH_SECONDS - 600)
      << "a paid re-roll leaves the cool-down running";
  warriortalents::updateCountDowns(state_, nowMs_);
  EXPECT_EQ(warrior(501)["refreshCountDown"], warriortalents::REFRESH_SECONDS - 600) << "what the login carries";

  // The unlock has to come first: while rack 1 is locked, 501 has no point left for rack 2.
  EXPECT_EQ(result(ask(Up::TALENT_UNLOCK, 501, 1)), 888);
  EXPECT_EQ(result(ask(Up::TALENT_LOCK, 501, 2)), 888) << "the point came back";
}

TEST_F(WarriorTalentsTest, OpeningCostsByTheOpenRacksAndEveryOpenRackLockedRefusesAReRoll) {
  // Opening costs 50 gold for each rack already open. 502 starts with racks 2 and 3 open, so the
  // price is 100 and 400 gold are left.
  const HandlerAnswer opened = ask(Up::TALENT_OPEN, 502, 1);
  ASSERT_EQ(result(opened), 888) << opened.why;
  EXPECT_EQ((*opened.body)["gold"].toInt(), 500 - 2 * 50) << "two racks already open";
  EXPECT_EQ((*opened.body)["warrior"]["talentLock1"].toText(), "n");
  EXPECT_GE((*opened.body)["warrior"]["talent1"].toInt(), 1) << "the opened rack holds a talent";
  // The same 100 gold that paid for the first opening are short now, since rack 1 counts as open
  // too.
  state_.set("gold", 100);
  EXPECT_EQ(result(ask(Up::TALENT_OPEN, 502, 4)), warriortalents::NOT_ENOUGH_GOLD) << "three open: 150";

  // list is a copy, so the edit takes effect with the set() below. It leaves 501 with one locked
  // and one closed rack among its two usable ones. No re-roll came before in this test, so a
  // running cool-down cannot be the cause of the refusal.
  json list = state_.get("warriors");
  list[0]["talentLock1"] = "l";
  list[0]["talentLock2"] = "c";
  state_.set("warriors", list);
  EXPECT_EQ(result(reRoll(501, false)), warriortalents::RACK_REFUSED) << "nothing left to re-roll";
}

}  // namespace
