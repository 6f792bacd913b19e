/*
 * Drives the talent page of the warrior screen from the wire inwards: a test logs warriors in as
 * wire objects, opens the page, clicks named nodes and then checks both the requests collected in
 * `sent` and the frames and texts on the page. Answers are fed back through the downward protocol,
 * and the tests then check that the warrior record, the account's gold and the drawn racks follow
 * them. The rack rules are also called directly as static functions of the panel. State set on the
 * account, such as the recharge that decides the VIP level, is put in place before the page opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/QXGlobaldef.h"
#include "features/warriors/QXWarriorTalentSkillInfo.h"
#include "features/warriors/screens/QXWarriorTalentSkillSubPanel.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "tests/features/WarriorScreenFixture.h"

namespace {

using namespace warriorscreentest;
using TalentPanel = QXWarriorTalentSkillSubPanel;
using Counts = TalentPanel::Counts;

// Builds wire values, finds nodes inside the page and folds the four racks into one string that a
// test can compare. Rack indexes are 0 to 3 in these helpers but 1 to 4 on the wire.
class TalentPage : public WarriorScreen {
 protected:
  TalentPage() { pushTasks(0, "ing", 24480); }
  TalentPanel* open() { return openPage<TalentPanel>(5); }
  // One warrior's wire object with its racks: states and talent ids for racks 1 to 4.
  static Value racks(int id, const std::string& states, std::vector<int> talents, int coolDown = 0) {
    // The cool-down is in seconds; 7200 is later drawn as 02:00:00. Left at 0, it makes the next
    // re-roll free.
    Value w = Value::object({{"userWarriorId", id}, {"refreshCountDown", coolDown}});
    // Both arguments need four entries even for a warrior with fewer usable racks, because the
    // loop indexes them without a check.
    for (int i = 0; i < 4; ++i) {
      w.set("talent" + std::to_string(i + 1), Value(talents[static_cast<std::size_t>(i)]));
      // One letter a rack: "n" is open and unlocked, "l" is open and locked, "c" is closed. So
      // "lncc" gives talentLock1 "l", talentLock2 "n" and "c" for the other two.
      w.set("talentLock" + std::to_string(i + 1), Value(std::string(1, states[static_cast<std::size_t>(i)])));
    }
    return w;
  }
  // 501 (quality 3: two racks), 502 (quality 5: four) and 503 (quality 4: three), all won over; 501 in the battle list.
  void loginWith(Value r501, Value r502, Value r503) {
    // Takes the rack object by value and adds the warrior's own fields to it, so one wire object
    // carries both, as the login message expects.
    const auto warrior = [](int templateId, bool ready, int impression, Value r) {
      r.set("warriorId", Value(templateId));
      r.set("lvl", Value(10));
      r.set("isReady", Value(ready));
      r.set("impression", Value(impression));
      r.set("currentSkin", Value(1));
      return r;
    };
    // Hands the message to the warrior feature directly. The order of the array is also the order
    // of the pager, which showWarrior() relies on.
    warriors.onRecvLoginWarriorInfo(Value::object({{"warriors", Value::array({warrior(10001, true, 120, r501),
                                                                              warrior(10002, false, 220, r502),
                                                                              warrior(12001, false, 1000, r503)})}}));
  }
  Node& named(TalentPanel& page, std::string_view name) {
    Node* node = uitest::find(*page.mainClip(), name);
    EXPECT_NE(node, nullptr) << name;
    return *node;
  }
  Node& rack(TalentPanel& page, int i) { return named(page, "mc_chip_" + std::to_string(i)); }
  // Searches below one rack's node, since the racks use the same child names and a search from the
  // page could find another rack's button.
  Node* inRack(TalentPanel& page, int i, std::string_view name) { return uitest::find(rack(page, i), name); }
  // Each rack as "visible state-frame [state button shown]", racks joined by ",".
  std::string drawn(TalentPanel& page) {
    std::string out;
    for (int i = 0; i < 4; ++i) {
      if (!out.empty()) out += ",";
      // A hidden rack is written as "-" without reading its state, so whatever frame it still
      // holds does not enter the comparison.
      if (!rack(page, i).visible()) {
        out += "-";
        continue;
      }
      out += std::string(frameOf(rack(page, i), "mc_chip_state"));
      // The frame and the button's visibility are separate facts: a rack can be drawn as open
      // while its state button is gone, as in "frame_open(no button)".
      if (!inRack(page, i, "mc_chip_state")->visible()) out += "(no button)";
    }
    return out;
  }
  // Takes the position in the pager, not a warrior id: after loginWith(), 0 is 501, 1 is 502 and 2
  // is 503.
  void showWarrior(TalentPanel& page, int item) {
    auto* pager = uitest::find(named(page, "mc_warriorInfo"), "mc_list_item_" + std::to_string(item));
    click(*uitest::find(*pager, "btn_warrior"));
  }
  // The buttons are named after the state the rack is in, not after what a press does: "btn_open"
  // asks for a lock, "btn_lock" for an unlock and "btn_closed" for an opening. A missing button
  // fails the test but leaves just this helper, so the test body runs on.
  void pressState(TalentPanel& page, int i, std::string_view button) {
    Node* b = inRack(page, i, button);
    ASSERT_NE(b, nullptr) << button;
    click(*b);
  }
  // Without a gold value the body has no "gold" key at all, and the account is expected to keep
  // what it has.
  static Value answerOf(Value warrior, std::optional<int> gold = std::nullopt) {
    Value body = Value::object({{"warrior", std::move(warrior)}});
    if (gold) body.set("gold", Value(*gold));
    return body;
  }
};

// The rules are checked first as plain functions, then the same rules on the page while it
// switches between three warriors of different quality.
TEST_F(TalentPage, LockPointsFollowTheVipLevelAndTheStateButtonsGoAtOneUnlockedRack) {
  // Racks by the quality of the warrior's kind (formula "warrior_talent_slot").
  const int usable[] = {0, 1, 2, 2, 3, 4, 4};
  for (int quality = 0; quality <= 6; ++quality)
    EXPECT_EQ(TalentPanel::usableRacks(quality), usable[quality]) << quality;
  struct Case {
    int recharge;  // VIP 0, 1, 2, 4, 7
    int points;
  };
  // The recharge is set before each call because the VIP level is derived from it. A recharge of
  // 100 already makes a VIP but gives no lock point; 500 gives the first.
  for (const Case c : {Case{0, 0}, Case{100, 0}, Case{500, 1}, Case{2000, 2}, Case{30000, 3}}) {
    account.currentRechargeGold = c.recharge;
    EXPECT_EQ(TalentPanel::lockAllowance(account.isVIP(), account.vipLvl()), c.points) << c.recharge;
  }
  // The numbers are usable, open and locked racks. State buttons go when usable minus locked is 1:
  // 4 - 3 hides them, 4 - 2 keeps them. A re-roll needs an open rack that is not locked: 4 open
  // against 3 locked is enough, 1 against 1 is not.
  const Counts threeOfFour{4, 4, 3}, twoOfFour{4, 4, 2}, allOpenLocked{2, 1, 1};
  EXPECT_FALSE(TalentPanel::stateButtonShown(threeOfFour, "n"));
  EXPECT_FALSE(TalentPanel::stateButtonShown(threeOfFour, "c"));
  EXPECT_TRUE(TalentPanel::stateButtonShown(threeOfFour, "l")) << "a locked rack keeps its unlock button";
  EXPECT_TRUE(TalentPanel::stateButtonShown(twoOfFour, "n"));
  EXPECT_TRUE(TalentPanel::refreshOffered(threeOfFour));
  EXPECT_FALSE(TalentPanel::refreshOffered(allOpenLocked)) << "every open rack locked";
  EXPECT_FALSE(TalentPanel::refreshOffered(Counts{2, 0, 0})) << "nothing open";

  account.currentRechargeGold = 100;  // VIP 1: no lock
  loginWith(racks(501, "nncc", {13, 15, 11, 9}), racks(502, "lllc", {1, 2, 3, 0}), racks(503, "nnnc", {4, 5, 6, 0}));
  TalentPanel* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->warriorInfo()->userWarriorID(), 501);
  // Talents 11 and 9 are sent for racks 3 and 4, yet quality 3 allows two racks, so usability wins
  // over the data received.
  EXPECT_EQ(drawn(*page), "frame_open,frame_open,-,-") << "quality 3: two racks, the talents beyond them hidden";
  EXPECT_EQ(text(*page->mainClip(), "txt_lock_point"), "0");
  pressState(*page, 0, "btn_open");
  EXPECT_TRUE(sent.empty()) << "no lock point: a warning and nothing sent";

  showWarrior(*page, 1);
  EXPECT_EQ(page->warriorInfo()->userWarriorID(), 502);
  // Four usable racks less three locked leaves one, so the closed rack loses its button while the
  // locked ones keep theirs.
  EXPECT_EQ(drawn(*page), "frame_lock,frame_lock,frame_lock,frame_closed(no button)");
  EXPECT_FALSE(named(*page, "mc_refresh_skill").mouseEnabled()) << "every open rack is locked";
  EXPECT_EQ(frameOf(*page->mainClip(), "mc_refresh_skill"), "frame_disabled");
  EXPECT_TRUE(named(*page, "txt_lock_tip").visible());
  // The points left are the allowance less the locked racks and are not held at zero: VIP 1 allows
  // 0, three racks are locked, 0 - 3 = -3.
  EXPECT_EQ(text(*page->mainClip(), "txt_lock_point"), "-3") << "racks locked at a higher VIP level count";

  showWarrior(*page, 2);
  EXPECT_EQ(drawn(*page), "frame_open,frame_open,frame_open,-") << "the fourth rack of 502 counts for nothing here";
  // The button and the tip were switched off for 502, so a redraw has to set them both ways and
  // not just when racks are locked.
  EXPECT_TRUE(named(*page, "mc_refresh_skill").mouseEnabled());
  EXPECT_FALSE(named(*page, "txt_lock_tip").visible());
}

TEST_F(TalentPage, ALockThenAFreeReRollThatTheAttackFollowsThenAPaidOneUntilTheCoolDownEnds) {
  account.currentRechargeGold = 500;  // VIP 2: one lock a warrior
  loginWith(racks(501, "nncc", {13, 15, 0, 0}), racks(502, "cncc", {0, 18, 0, 0}), racks(503, "cccc", {0, 0, 0, 0}));
  TalentPanel* page = open();
  ASSERT_NE(page, nullptr);
  // Held across the answers below; the new talent and the attack are read through this same
  // pointer, so an answer must reach the record already handed out.
  const auto warrior = page->warriorInfo();
  EXPECT_EQ(text(*page->mainClip(), "txt_lock_point"), "1");
  EXPECT_EQ(text(*page->mainClip(), "txt_gold_cost"), "0");
  EXPECT_EQ(text(*page->mainClip(), "txt_cool_timer"), "00:00:00");

  pressState(*page, 0, "btn_open");
  ASSERT_EQ(sentIds(), (std::vector<std::int32_t>{QXUpwardProtocol::TALENT_LOCK}));
  EXPECT_EQ(sent[0].second["userWarriorId"].toInt(), 501);
  // Rack index 0 goes out as position 1.
  EXPECT_EQ(sent[0].second["pos"].toInt(), 1);
  answer(QXDownwardProtocol::TALENT_LOCK, answerOf(racks(501, "lncc", {13, 15, 0, 0})));
  EXPECT_EQ(account.gold(), 500) << "a lock costs nothing";
  // One point allowed at VIP 2 and one rack now locked: 1 - 1 = 0.
  EXPECT_EQ(text(*page->mainClip(), "txt_lock_point"), "0");
  // 501 has two usable racks; with one locked, 2 - 1 = 1, so the other can no longer be locked.
  EXPECT_EQ(drawn(*page), "frame_lock,frame_open(no button),-,-") << "one usable rack left unlocked";
  EXPECT_TRUE(named(*page, "mc_refresh_skill").mouseEnabled());

  // Read before the answer, as the same record is changed by it.
  const std::int32_t attackBefore = warrior->appAttack();
  click(named(*page, "btn_refresh_skill"));
  ASSERT_EQ(sentIds().back(), QXUpwardProtocol::TALENT_RANDOM) << "free: no question";
  EXPECT_FALSE(sent.back().second["isGold"].toBool());
  // 15 (attack speed) becomes 14 (attack +5%).
  answer(QXDownwardProtocol::TALENT_RANDOM, answerOf(racks(501, "lncc", {13, 14, 0, 0}, 7200), 500));
  EXPECT_EQ(warrior->talentSkill->talent2, 14);
  EXPECT_GT(warrior->appAttack(), attackBefore) << "the talent sums follow the answer";
  // The price shown depends on the cool-down alone here: 0 before the answer, 20 while 7200
  // seconds are running.
  EXPECT_EQ(text(*page->mainClip(), "txt_gold_cost"), "20");
  EXPECT_EQ(text(*page->mainClip(), "txt_cool_timer"), "02:00:00");

  const std::size_t before = sent.size();
  click(named(*page, "btn_refresh_skill"));
  EXPECT_EQ(sent.size(), before) << "paid while it cools: the gold question first";
  answerYes();
  ASSERT_EQ(sentIds().back(), QXUpwardProtocol::TALENT_RANDOM);
  EXPECT_TRUE(sent.back().second["isGold"].toBool());
  // The answer carries the new balance, 500 - 20 = 480, and a cool-down short enough to run out
  // within the test.
  answer(QXDownwardProtocol::TALENT_RANDOM, answerOf(racks(501, "lncc", {13, 2, 0, 0}, 3), 480));
  EXPECT_EQ(account.gold(), 480);
  EXPECT_EQ(text(*page->mainClip(), "txt_cool_timer"), "00:00:03");
  // Taking 25 frames as a second, this is four seconds, one more than the cool-down just received.
  frames(25 * 4);
  EXPECT_EQ(text(*page->mainClip(), "txt_gold_cost"), "0") << "the cool-down's end redraws the page";
  EXPECT_EQ(text(*page->mainClip(), "txt_cool_timer"), "00:00:00");
  click(named(*page, "btn_refresh_skill"));
  EXPECT_FALSE(sent.back().second["isGold"].toBool()) << "free again, sent at once";

  pressState(*page, 0, "btn_lock");
  EXPECT_EQ(sentIds().back(), QXUpwardProtocol::TALENT_UNLOCK);
  answer(QXDownwardProtocol::TALENT_UNLOCK, answerOf(racks(501, "nncc", {13, 2, 0, 0})));
  EXPECT_EQ(text(*page->mainClip(), "txt_lock_point"), "1") << "the point comes back with the answer";
  EXPECT_EQ(drawn(*page), "frame_open,frame_open,-,-");
}

// The price of an opening follows how many racks are open already, not which rack is pressed: rack
// 2 is opened first and is free, then rack 1 costs 50.
TEST_F(TalentPage, OpeningIsFreeForTheFirstRackAndPaidAfterAndOtherWarriorsAnswersRedrawNothing) {
  loginWith(racks(501, "nncc", {13, 15, 0, 0}), racks(502, "cncc", {0, 18, 0, 0}), racks(503, "cccc", {0, 0, 0, 0}));
  TalentPanel* page = open();
  ASSERT_NE(page, nullptr);
  showWarrior(*page, 2);
  ASSERT_EQ(page->warriorInfo()->userWarriorID(), 503);
  pressState(*page, 1, "btn_closed");
  ASSERT_EQ(sentIds(), (std::vector<std::int32_t>{QXUpwardProtocol::TALENT_OPEN})) << "price 0: sent at once";
  EXPECT_EQ(sent[0].second["pos"].toInt(), 2);
  answer(QXDownwardProtocol::TALENT_OPEN, answerOf(racks(503, "cncc", {0, 7, 0, 0}), 500));
  EXPECT_EQ(drawn(*page), "frame_closed,frame_open,frame_closed,-");
  EXPECT_EQ(text(rack(*page, 1), "txt_skill_lvl"), "1");
  pressState(*page, 0, "btn_closed");
  EXPECT_EQ(sent.size(), 1u) << "the second rack costs 50: the question first";
  answerYes();
  EXPECT_EQ(sentIds().back(), QXUpwardProtocol::TALENT_OPEN);

  // A rack without a talent opens no detail, whatever the warrior shown before held there.
  showWarrior(*page, 0);
  // Shows 501 first so that the page has held a talent in its racks before it goes back to 503.
  EXPECT_TRUE(opens(*inRack(*page, 1, "btn_talent"), "talentDetail WarriorTalentDetail")) << "501's rack 2 holds 15";
  showWarrior(*page, 2);
  // The answer is for 501 while 503 is on the page. The racks shown must stay as they are, but the
  // gold belongs to the account and is taken over: 500 - 50 = 450.
  answer(QXDownwardProtocol::TALENT_OPEN, answerOf(racks(501, "nnnc", {13, 15, 3, 0}), 450));
  EXPECT_EQ(drawn(*page), "frame_closed,frame_open,frame_closed,-") << "501's answer leaves 503's racks";
  EXPECT_EQ(account.gold(), 450);
  // 501 holds talent 13 in this rack. A talent id left over from that warrior would open the
  // detail here.
  EXPECT_FALSE(opens(*inRack(*page, 0, "btn_talent"), "talentDetail WarriorTalentDetail")) << "503's rack 1 is empty";
}

TEST_F(TalentPage, TheListMarksTheProfessionsTalentsAndTheDetailShowsOne) {
  loginWith(racks(501, "nncc", {13, 15, 0, 0}), racks(502, "cncc", {0, 18, 0, 0}), racks(503, "cccc", {0, 0, 0, 0}));
  TalentPanel* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(opens(named(*page, "btn_talent_list"), "componentTalentList QXTalentSkillListComponent"));
  const auto& classes = QXComponentClasses::instance();
  // Opened by class with the id of the player's warrior as its parameter, so the marks can be
  // worked out for that warrior's profession.
  QXCompomentManager::open(ComponentType::COMPONENT_TALENT_LIST, *classes.find("QXTalentSkillListComponent"),
                           Value::array({Value(501)}));
  settle();
  settle();
  auto list = QXCompomentManager::getComponentById(ComponentType::COMPONENT_TALENT_LIST);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->mainClip(), nullptr);
  // Table order: 1, 13, then 2 to 24; 小红帽 is of profession 1, as are talents 1 to 6.
  std::string marked;
  for (int i = 0; i < 24; ++i) {
    Node* cell = uitest::find(*list->mainClip(), "mc_item_" + std::to_string(i));
    ASSERT_NE(cell, nullptr) << i;
    // One character a cell in display order, which makes a wrong mark visible by its position.
    marked += uitest::find(*cell, "mc_tip")->visible() ? "+" : ".";
  }
  // Cell 0 is talent 1 and is marked, cell 1 is talent 13 and is not, cells 2 to 6 are talents 2
  // to 6 and are marked; the remaining 17 are not.
  EXPECT_EQ(marked, "+.+++++.................");
  QXCompomentManager::close(ComponentType::COMPONENT_TALENT_LIST);
  settle();
  // The parameter here is a talent id, unlike the warrior id given to the list.
  QXCompomentManager::open("talentDetail", *classes.find("WarriorTalentDetail"), Value::array({Value(13)}));
  settle();
  settle();
  auto detail = QXCompomentManager::getComponentById("talentDetail");
  ASSERT_NE(detail, nullptr);
  ASSERT_NE(detail->mainClip(), nullptr);
  EXPECT_EQ(text(*detail->mainClip(), "txt_name"), "<b>勇气</b>");
  EXPECT_EQ(text(*detail->mainClip(), "txt_desc"), "提高攻击");
}

// No login message is sent, so the page has to draw itself without a current warrior.
TEST_F(TalentPage, AnEmptyRosterShowsNoRackAndSendsNothing) {
  TalentPanel* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->warriorInfo(), nullptr);
  EXPECT_EQ(drawn(*page), "-,-,-,-");
  EXPECT_FALSE(named(*page, "mc_refresh_skill").mouseEnabled());
  EXPECT_EQ(text(*page->mainClip(), "txt_cool_timer"), "00:00:00");
  // Nothing is checked right after this click; the empty `sent` at the end covers it together with
  // the list button.
  click(named(*page, "btn_refresh_skill"));
  EXPECT_FALSE(opens(named(*page, "btn_talent_list"), "componentTalentList QXTalentSkillListComponent"));
  EXPECT_TRUE(sent.empty());
}

TEST_F(TalentPage, RackRecordsAnnounceTheirCoolDownOnceAndAReplacedOneNever) {
  int announced = 0;
  QXFunctionScope scope;
  // Its address, not its value, goes into the function id. The second registration uses the
  // address of `heard`, which keeps the two apart.
  const char owner = 0;
  scope.registerFunction(std::string(QXWarriorTalentSkillInfo::REFRESH_SKILL_CD_COMPLETE), QXFunctionId{this, &owner},
                         [&](const QXFunctionArgs&) { ++announced; });
  // 501 and 503 start at 0 seconds and 502 at 1, so the first frames hear two ends and 502's is
  // still to come.
  loginWith(racks(501, "nncc", {13, 15, 0, 0}), racks(502, "cncc", {0, 18, 0, 0}, 1), racks(503, "cccc", {0, 0, 0, 0}));
  frames(6);
  EXPECT_EQ(announced, 2) << "the two records at 0 seconds, within a tick";
  // 502's record is replaced before its second is up: only the new one's end is heard.
  answer(QXDownwardProtocol::TALENT_LOCK, answerOf(racks(502, "clcc", {0, 18, 0, 0}, 2)));
  // Taking 25 frames as a second, 41 frames have run since login, past the old record's one
  // second, while the new record with its two seconds has run for 35 and is not due before 50.
  frames(35);
  EXPECT_EQ(announced, 2) << "the replaced record stays silent";
  // Brings the new record to 65 frames, past its two seconds. The count rises by one, so the
  // records at 0 have not announced again either.
  frames(30);
  EXPECT_EQ(announced, 3) << "the new record's end";
  // An answer for a warrior not held still announces its key with that id.
  std::int32_t heard = 0;
  scope.registerFunction(std::string(QXGlobaldef::LOCK_TALENT_COMPLETE), QXFunctionId{this, &heard},
                         [&](const QXFunctionArgs& args) { heard = args.get<std::int32_t>(0); });
  // 777 is not in the roster, so the id must come from the message and not from a warrior looked
  // up by it.
  answer(QXDownwardProtocol::TALENT_LOCK, answerOf(racks(777, "lccc", {1, 0, 0, 0})));
  EXPECT_EQ(heard, 777);
}

}  // namespace
