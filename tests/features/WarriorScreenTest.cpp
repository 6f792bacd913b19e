/*
 * Tests the word filter and the warrior screens, from pure rules to whole exchanges with the
 * server. Rules such as tab opening, battle slots and the action button are static functions
 * checked by tables of cases. Exchanges follow one path: click, read the request in sent, hand in
 * the answer, then look at the records and the screen. The meeting tests replace the contract
 * popup by a recorder and so decide themselves when a popup closes. The banned-word list and the
 * battle flag are global, so tests that change them set them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "core/IUserInfoSource.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "data/QXBannedWords.h"
#include "enum/ComponentType.h"
#include "features/account/screens/ManorScreenClasses.h"
#include "features/adventure/screens/QXIndenturePanelComponent.h"
#include "features/social/WordFilter.h"
#include "features/warriors/QXForceValuationSystem.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "features/warriors/QXWarriorInfoProxy.h"
#include "features/warriors/screens/QXCommonTileList.h"
#include "features/warriors/screens/QXModifyWarriorNameComponent.h"
#include "features/warriors/screens/QXWarriorEquipSubPanel.h"
#include "features/warriors/screens/QXWarriorRecruitSubPanel.h"
#include "features/warriors/screens/QXWarriorTabPanel.h"
#include "features/warriors/screens/WarriorScreenClasses.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "templates/QXFunctionOpenTemplate.h"
#include "templates/QXWarriorSkillTemplate.h"
#include "templates/QXWarriorSkinTemplate.h"
#include "templates/QXWarriorTemplate.h"
#include "templates/RegistryLookup.h"
#include "tests/features/WarriorScreenFixture.h"
#include "ui/QXAlert.h"
#include "ui/QXComponentClasses.h"
#include "ui/QXCompomentManager.h"

namespace {

using namespace mainscenetest;
using namespace warriorscreentest;
using runtime::display::Clip;
using runtime::display::Node;
using runtime::display::TextBox;
using Slot = QXWarriorRecruitSubPanel::Slot;
using Action = QXWarriorRecruitSubPanel::Action;

// ---- word filter

class WordFilterTest : public ::testing::Test {
 protected:
  // The list is shared by the whole program. Dropping it gives the next test the state in which no
  // list has been read.
  ~WordFilterTest() override { QXBannedWords::shared().reset(); }
  static void load(std::string_view list) { QXBannedWords::shared() = QXBannedWords::parse(list); }
  QXContext context_;
  // Declared after context_, so it is built after the context and destroyed before it.
  QXContext::Scope scope_{context_};
};

TEST_F(WordFilterTest, MasksBannedWordsAsTheListOrdersThem) {
  // One filter serves before and after the load, which shows that it looks up the shared list at
  // each call and keeps no copy.
  WordFilter filter;
  EXPECT_EQ(filter.filter("Hello BadWord"), "Hello BadWord") << "before the list is read a text passes unchanged";
  EXPECT_FALSE(filter.refused("BadWord"));
  // The literal is split after the byte order mark because b, a and d are hex digits: written
  // together, they would be taken into the last escape. Seven words remain: three bytes of mark
  // are stripped and the empty line is skipped.
  load("\xEF\xBB\xBF" "bad\r\n\r\n坏蛋\r\nsun\r\nsunshine\r\nmoonlight\r\nmoon\r\nBig\r\n");
  ASSERT_EQ(QXBannedWords::shared()->wordCount(), 7u) << "the mark and the empty pieces are no words";
  struct Case {
    const char* text;
    const char* filtered;
  };
  // A hit becomes two asterisks whatever its length, so the nine letters of moonlight shrink to
  // two and badbad, with two hits, gives four. Where two words start at the same place, the one
  // listed first wins, even if it is shorter. The text is lower-cased for matching but the list is
  // not, so Big in the list can never be met.
  const Case cases[] = {
      {"Hello World", "hello world"},        // no banned word: lower-cased
      {"xxBADyy", "xx**yy"},                 // inside a longer run, in place, capitals too
      {"badbad", "****"},                    // two in a row
      {"大坏蛋们", "大**们"},                // Chinese
      {"sunshine", "**shine"},               // the shorter word stands first in the list
      {"moonlight", "**"},                   // the longer word stands first
      {"big", "big"},                        // a listed word with a capital never matches
      {"a**b", "a**b"},                      // the text's own mask stays
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(filter.filter(c.text), c.filtered) << c.text;
  EXPECT_FALSE(filter.refused("plain")) << "empty words are skipped, or every name would be refused";
}

TEST_F(WordFilterTest, MatchingTakesOnePassOverTheText) {
  std::string list;
  // 5,000 words that share their first letter, such as w0z, w7919z and w15838z.
  for (int i = 0; i < 5000; ++i) list += "w" + std::to_string(i * 7919) + "z\r\n";
  load(list);
  std::string text;
  // Near misses: each piece starts like a listed word but ends in y. The text has about 129,000
  // characters, so trying 5,000 words at each position would mean over 600 million attempts, and
  // the time limit below is there to catch that.
  for (int i = 0; i < 20000; ++i) text += "w" + std::to_string(i) + "y";
  const auto start = std::chrono::steady_clock::now();
  // w7919z is the listed word for i = 1. Placed at the very end, it shows that the scan covered
  // the whole text and did not just finish early.
  const std::string masked = WordFilter().filter(text + "w7919z");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(masked.substr(masked.size() - 2), "**");
}

// ---- the warrior screen

TEST_F(WarriorScreen, TabsHideByTheMainTask) {
  const auto rows = tables::allRows(&QXTemplateDataManager::functionOpen);
  struct Case {
    std::int32_t mainTask;
    std::vector<bool> open;
  };
  // 24039 and 24040 stand on either side of a limit: the second tab opens exactly at 24040. The
  // first tab is open even without a main task.
  const Case cases[] = {
      {0, {true, false, false, false, false, false, false}},
      {24039, {true, false, false, false, false, false, false}},
      {24040, {true, true, false, false, false, false, false}},
      {24160, {true, true, true, true, false, false, false}},
      {24500, {true, true, true, true, true, true, true}},
  };
  for (const auto& c : cases) EXPECT_EQ(QXWarriorTabPanel::tabsOpenByTask(rows, c.mainTask), c.open) << c.mainTask;

  // The same task as in the fourth case, now through the real screen: tabs 0 to 3 must be visible
  // and 4 to 6 hidden.
  pushTasks(0, "ing", 24160);
  login();
  ASSERT_NE(openPage<QXWarriorEquipSubPanel>(2), nullptr) << "tab 2 is the equipment page";
  auto panel = QXCompomentManager::getComponentById(ComponentType::COMPONENT_WARRIOR);
  for (int tab = 0; tab < 7; ++tab)
    EXPECT_EQ(uitest::find(*panel->mainClip(), "mc_menu_" + std::to_string(tab))->visible(), tab <= 3) << tab;
  // Tab 1 is asked for while the panel is open, yet the page is still the equipment page of tab 2.
  auto* again = openPage<QXWarriorEquipSubPanel>(1);
  EXPECT_EQ(again, dynamic_cast<QXTabPanel&>(*panel).currentSubPanel().get()) << "a second open keeps the page shown";
}

TEST_F(WarriorScreen, BattleSlotsOfAStripOfEight) {
  // Short names for the four kinds of slot: free and open, for sale, locked with its icon, and
  // taken by the ready warrior at index i.
  const auto open = [] { return Slot{std::nullopt, "alreadyOpen", ""}; };
  const auto buy = [] { return Slot{std::nullopt, "buySolt", "costGold"}; };
  const auto lock = [](const char* icon) { return Slot{std::nullopt, "lock", icon}; };
  const auto ready = [](std::size_t i) { return Slot{i, "", ""}; };
  struct Case {
    std::size_t ready;
    int bought, base;
    std::vector<Slot> slots;
  };
  // The first base + bought slots are open, and ready warriors fill them from the left. Then come
  // the slots for sale, two less those already bought, and the rest are locked. With base 3 and 1
  // bought that makes 4 open, 1 for sale and 3 locked. In the last case 4 are ready but only 3
  // slots are open: the fourth warrior is not shown, and the slots for sale stay for sale.
  const Case cases[] = {
      {1, 0, 3, {ready(0), open(), open(), buy(), buy(), lock("lock5"), lock("lock10"), lock("lock20")}},
      {0, 1, 3, {open(), open(), open(), open(), buy(), lock("lock5"), lock("lock10"), lock("lock20")}},
      {2, 0, 4, {ready(0), ready(1), open(), open(), buy(), buy(), lock("lock10"), lock("lock20")}},
      {0, 0, 5, {open(), open(), open(), open(), open(), buy(), buy(), lock("lock20")}},
      {0, 0, 6, {open(), open(), open(), open(), open(), open(), buy(), buy()}},
      {0, 2, 3, {open(), open(), open(), open(), open(), lock("lock5"), lock("lock10"), lock("lock20")}},
      {4, 0, 3, {ready(0), ready(1), ready(2), buy(), buy(), lock("lock5"), lock("lock10"), lock("lock20")}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QXWarriorRecruitSubPanel::battleSlots(8, c.ready, c.bought, c.base), c.slots)
        << c.ready << " ready, " << c.bought << " bought, base " << c.base;
}

TEST_F(WarriorScreen, ActionClipAndTipFollowTheRecordState) {
  struct Case {
    const char* what;
    std::int32_t state;
    bool training;
    std::size_t ready;
    std::int32_t needLevel;
    Action action;
  };
  // Each row gives the clip's state, whether the button works, and the key of the tip. Training
  // stops a ready warrior from standing down even with three ready, and the last ready one may
  // never stand down. The player's level is 12 in all cases, so a needed level of 13 is refused
  // and 12 is accepted.
  const Case cases[] = {
      {"ready, training", QXWarriorInfo::RECRUIT, true, 3, 1, {"stateFire", false, "theWarriorsInTraining"}},
      {"the one ready", QXWarriorInfo::RECRUIT, false, 1, 1, {"stateFire", false, "oneWarrior"}},
      {"ready among two", QXWarriorInfo::RECRUIT, false, 2, 1, {"stateFire", true, ""}},
      {"eight ready", QXWarriorInfo::CAN_RECRUIT, false, 8, 1, {"stateRecruit", false, "yourMightymenalreadyenough"}},
      {"level too low", QXWarriorInfo::CAN_RECRUIT, false, 2, 13, {"stateRecruit", false, "yourLevelIsNotEnough"}},
      {"more ready than open slots", QXWarriorInfo::CAN_RECRUIT, false, 3, 12, {"stateRecruit", true, ""}},
      {"not won over", QXWarriorInfo::CANNOT_RECRUIT, false, 2, 1, {"stateSendGift", false, ""}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QXWarriorRecruitSubPanel::actionFor(c.state, c.training, c.ready, c.needLevel, 12), c.action) << c.what;
}

TEST_F(WarriorScreen, PuttingReadyAndStandingDownGoThroughTheAnswers) {
  login();
  auto* roster = openRoster();
  ASSERT_NE(roster, nullptr);
  ASSERT_TRUE(roster->curWarriorInfo());
  // 503 and 504 share the highest template id, 12001, and 503 is the one chosen. It is not ready
  // but won over, so the card offers recruiting.
  EXPECT_EQ(roster->curWarriorInfo()->userWarriorID(), 503) << "the list's highest template id first";
  EXPECT_EQ(roster->curState(), QXWarriorRecruitSubPanel::STATE_RECRUIT);
  click(*uitest::find(*roster->mainClip(), "btn_ready"));
  ASSERT_EQ(sentIds(), (std::vector<std::int32_t>{QXUpwardProtocol::WARRIOR_RECRUIT}));
  EXPECT_EQ(sent[0].second["userWarriorId"].toInt(), 503);
  EXPECT_EQ(roster->recruitWarriorList().size(), 1u) << "nothing changes before the answer";

  int figures = 0;
  QXFunctionScope listener;
  // The address of a static is unique in the program, so together with this it makes a key that no
  // other registration shares.
  static const char kOwner = 0;
  listener.registerFunction(std::string(QXWarriorInfoProxy::RECRUIT_WARRIOR), QXFunctionId{this, &kOwner},
                            [&](const QXFunctionArgs&) { ++figures; });
  // The answer, not the click, makes the warrior ready. It grows the strip to two, turns the card
  // to standing down and tells the listener once.
  answer(QXDownwardProtocol::WARRIOR_RECRUIT, Value::object({{"userWarriorId", 503}}));
  EXPECT_TRUE(warriors.getItemByUserWarriorId(503)->isReady());
  EXPECT_EQ(roster->recruitWarriorList().size(), 2u);
  EXPECT_EQ(roster->curState(), QXWarriorRecruitSubPanel::STATE_FIRE);
  EXPECT_EQ(figures, 1) << "the manor's figures hear of it";
  Node* strip = uitest::find(*roster->mainClip(), "mc_battle_warrior_list");
  // 501 was ready already and holds slot 0, so 503 appears in slot 1.
  EXPECT_EQ(text(*uitest::find(*strip, "mc_list_item_1"), "txt_lvl_field"), "<b>Lv3</b>");

  // Emptied so that the next check sees only what standing down sends.
  sent.clear();
  click(*uitest::find(*roster->mainClip(), "btn_rest"));
  EXPECT_TRUE(sent.empty()) << "standing down asks first";
  answerYes();
  ASSERT_EQ(sentIds(), (std::vector<std::int32_t>{QXUpwardProtocol::WARRIOR_FIRE}));
  answer(QXDownwardProtocol::WARRIOR_FIRE, Value::object({{"userWarriorId", 503}}));
  EXPECT_FALSE(warriors.getItemByUserWarriorId(503)->isReady());
  EXPECT_EQ(roster->recruitWarriorList().size(), 1u);
  // The card stays on the warrior that was just stood down rather than jumping to another.
  EXPECT_EQ(roster->curWarriorInfo()->userWarriorID(), 503);

  answer(QXDownwardProtocol::WARRIOR_RECRUIT, Value::object({{"userWarriorId", 999}}));
  EXPECT_EQ(roster->recruitWarriorList().size(), 1u) << "an answer for a warrior not held changes nothing";
}

TEST_F(WarriorScreen, ABoughtSlotOpensAndCostsTheAnswersGold) {
  login();
  auto* roster = openRoster();
  ASSERT_NE(roster, nullptr);
  Node* strip = uitest::find(*roster->mainClip(), "mc_battle_warrior_list");
  // Three slots are open at the start, so index 3 is the first one for sale. The click marks it
  // and asks for confirmation.
  click(*uitest::find(*uitest::find(*strip, "mc_list_item_3"), "btn_current_warrior"));
  EXPECT_EQ(dynamic_cast<Clip*>(uitest::find(*strip, "mc_list_item_3"))->currentLabel(), "frame_down");
  EXPECT_TRUE(sent.empty()) << "the gold is confirmed first";
  answerYes();
  ASSERT_EQ(sentIds(), (std::vector<std::int32_t>{QXUpwardProtocol::ADD_RECRUIT_WARRIOR_LIMIT}));
  answer(QXDownwardProtocol::ADD_RECRUIT_WARRIOR_LIMIT, Value::object({{"addRecruitNum", 1}, {"gold", 450}}));
  // The answer's gold is the new balance and replaces the 500; no price is subtracted on this
  // side.
  EXPECT_EQ(account.gold(), 450);
  EXPECT_EQ(account.addRecruitNum, 1);
  sent.clear();
  // After the purchase slots 0 to 3 are open and 4 is for sale, so 5 is the first locked one.
  // Clicking it moves the single mark there from slot 3.
  click(*uitest::find(*uitest::find(*strip, "mc_list_item_5"), "btn_current_warrior"));
  EXPECT_TRUE(sent.empty()) << "a locked slot is only marked";
  EXPECT_EQ(dynamic_cast<Clip*>(uitest::find(*strip, "mc_list_item_5"))->currentLabel(), "frame_down");
  EXPECT_EQ(dynamic_cast<Clip*>(uitest::find(*strip, "mc_list_item_3"))->currentLabel(), "frame_up");
}

TEST_F(WarriorScreen, AnEmptyRosterClearsTheCardAndItsRenameLink) {
  // A login answer with an empty list, used in place of login(), so the roster opens with no
  // current warrior.
  warriors.onRecvLoginWarriorInfo(Value::object({{"warriors", Value::array({})}}));
  auto* roster = openRoster();
  ASSERT_NE(roster, nullptr);
  EXPECT_FALSE(roster->curWarriorInfo());
  EXPECT_EQ(text(*roster->mainClip(), "txt_warrior_name_0"), "<b>----</b>");
  EXPECT_EQ(text(*roster->mainClip(), "txt_warrior_lvl"), "LVL: 0");
  EXPECT_EQ(text(*roster->mainClip(), "txt_value"), "<b>MAX</b>");
  // With no warrior on the card there is nobody to rename, so the click must open no popup.
  click(*uitest::find(*roster->mainClip(), "btn_rename"));
  EXPECT_EQ(QXCompomentManager::getComponentById(ComponentType::COMPONENT_WARRIOR_RENAME), nullptr);
}

TEST_F(WarriorScreen, NameChecksBeforeAnythingIsSent) {
  QXBannedWords::shared() = QXBannedWords::parse(testsupport::sourceFile("content/rsc/settings/pbzk.txt"));
  WordFilter filter;
  struct Case {
    const char* name;
    std::optional<std::string_view> refusal;
  };
  // Two asterisks typed by the player count as a masked word, so a**b is refused. Blanks are not
  // trimmed, so three of them are a name. Snow passes although the filter would lower-case it, so
  // a changed text alone is no reason to refuse.
  const Case cases[] = {{"", "nullName"},     {"BadWord", "filterChar"}, {"大坏蛋", "filterChar"},
                        {"a**b", "filterChar"}, {"   ", std::nullopt},   {"Snow", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(QXModifyWarriorNameComponent::refusalOf(c.name, filter), c.refusal) << c.name;
  // Takes the shared list away again, which also leaves later tests without one.
  QXBannedWords::shared().reset();
  EXPECT_EQ(QXModifyWarriorNameComponent::refusalOf("BadWord", filter), std::nullopt) << "before the list is read";
}

TEST_F(WarriorScreen, ARenameIsSentAsTypedAndItsAnswerAppliedAfterThePopupClosed) {
  login(true);
  auto* roster = openRoster();
  ASSERT_NE(roster, nullptr);
  std::vector<std::string> names;
  QXFunctionScope listener;
  static const char kOwner = 0;
  listener.registerFunction(std::string(QXGlobaldef::UPDATE_WARRIOR_NAME), QXFunctionId{this, &kOwner},
                            [&](const QXFunctionArgs& args) {
                              names.push_back(args.get<std::shared_ptr<QXWarriorInfo>>(0)->warriorName().value_or(""));
                            });
  // Sent straight through the proxy, so no rename popup is open when the answer arrives.
  proxy_.sendWarriorRenameInfo(502, "Snow White");
  ASSERT_EQ(sentIds(), (std::vector<std::int32_t>{QXUpwardProtocol::UPDATE_WARRIOR_NAME}));
  // This request spells its keys with underscores, unlike the userWarriorId of the others.
  EXPECT_EQ(sent[0].second["user_warrior_id"].toInt(), 502);
  EXPECT_EQ(sent[0].second["warrior_name"].toText(), "Snow White") << "the letter case as typed";
  // The answer does not say which warrior it concerns. The new name goes to 502, the warrior of
  // the request before it.
  answer(QXDownwardProtocol::UPDATE_WARRIOR_NAME, Value::object({{"gold", 480}, {"warriorName", "Snow White"}}));
  EXPECT_EQ(account.gold(), 480);
  EXPECT_EQ(warriors.getItemByUserWarriorId(502)->warriorName(), "Snow White");
  // The listener is told once and is handed the record itself, which already carries the new name.
  EXPECT_EQ(names, (std::vector<std::string>{"Snow White"}));
  EXPECT_NE(text(*roster->mainClip(), "txt_warrior_name_0").find("Snow White"), std::string::npos);
}

// ---- the meeting push and its contract popups

class MeetingPush : public WarriorScreen {
 protected:
  // Replaces the contract popup by a recorder: shown takes the template ids, closes keeps the
  // callbacks. No popup ends until closeShown() runs its callback, so the queue can be followed
  // step by step. The login gives four held warriors to start from.
  MeetingPush() {
    login();
    warriors.setMeetPopup([this](std::int32_t id, std::function<void()> onClose) {
      shown.push_back(id);
      closes.push_back(std::move(onClose));
    });
  }
  static Value met(int templateId, int id, int impression = 0) {
    return Value::object({{"warriorId", templateId}, {"userWarriorId", id}, {"impression", impression}});
  }
  void push(std::vector<Value> list) {
    warriors.onMeetWarrior(Value::object({{"result", 888}, {"meet_warriors", Value::array(std::move(list))}}));
  }
  void closeShown() {
    // The callback is moved out and removed before it runs, because running it may show the next
    // popup, which appends to closes. Called in place, it would sit in a vector that changes under
    // it. A popup must be open, as front() needs an element.
    auto next = std::move(closes.front());
    closes.erase(closes.begin());
    next();
  }
  std::vector<std::int32_t> shown;
  std::vector<std::function<void()>> closes;
};

TEST_F(MeetingPush, AHeldWarriorTakesOnlyItsImpression) {
  // 501 is already held, so its impression goes from 120 to 150, the list stays at four, and no
  // popup run starts.
  push({met(10001, 501, 150)});
  EXPECT_EQ(warriors.getItemByUserWarriorId(501)->impression(), 150);
  EXPECT_EQ(warriors.getWarriorInfoList("10001")->size(), 4u);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(warriors.lockState(), 0);
}

TEST_F(MeetingPush, OnePopupAtATimeEachAfterThePreviousCloses) {
  // Three new warriors, but template 3 has no popup. Only the first popup shows now; 12001 must
  // wait until it closes.
  push({met(10002, 601), met(3, 602), met(12001, 603)});
  EXPECT_EQ(shown, (std::vector<std::int32_t>{10002}));
  // Arrives while the first popup is open. Its entries join the end of the queue, and template 113
  // is passed over as template 3 was.
  push({met(113, 604), met(10001, 605)});
  EXPECT_EQ(shown.size(), 1u) << "a second push waits for the run under way";
  closeShown();
  EXPECT_EQ(shown, (std::vector<std::int32_t>{10002, 12001})) << "template 3 gets no popup";
  closeShown();
  EXPECT_EQ(shown, (std::vector<std::int32_t>{10002, 12001, 10001})) << "nor does template 113";
  closeShown();
  EXPECT_EQ(warriors.lockState(), 0);
  // All five new warriors were added, with or without a popup: 4 + 3 + 2 = 9.
  EXPECT_EQ(warriors.getWarriorInfoList("10001")->size(), 9u);
}

TEST_F(MeetingPush, MeetingsDuringABattleWaitForTheMainScene) {
  QXSession::isInBattleModule() = true;
  push({met(10002, 601), met(12001, 602)});
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(warriors.getWarriorInfoList("10001")->size(), 6u) << "the warriors are added at once";
  // The flag must be down before lockShowIndenture() is called, since that call starts the popups
  // that were held back. It is global too, so it must not stay up for the next test.
  QXSession::isInBattleModule() = false;
  warriors.lockShowIndenture();
  EXPECT_EQ(shown, (std::vector<std::int32_t>{10002}));
  closeShown();
  EXPECT_EQ(shown, (std::vector<std::int32_t>{10002, 12001}));
}

TEST_F(WarriorScreen, TheContractPopupRunsEachCallbackOnceWhenItsSceneCloses) {
  int first = 0, second = 0;
  QXIndenturePanelComponent::openWarriorMeetIndenture(10001, [&] { ++first; });
  settle();
  // Opened while the first contract is still showing. It must neither replace the shown data nor
  // take over the first callback. Both callbacks refer to local counters, so both have to run
  // before the test ends.
  QXIndenturePanelComponent::openWarriorFullIndenture(10002, [&] { ++second; });
  settle();
  auto contract = QXCompomentManager::getComponentById(ComponentType::COMPONENT_INDENTURE);
  ASSERT_NE(contract, nullptr);
  EXPECT_EQ(text(*contract->mainClip(), "txt_warriorName"), "初次相遇：小红帽") << "the shown scene keeps its data";
  // The first callback runs within the click; the waiting contract appears only after the next
  // settle().
  click(*uitest::find(*contract->mainClip(), "btn_close"));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0) << "the scene that found one shown waits its turn, with its own callback";
  settle();
  auto waited = QXCompomentManager::getComponentById(ComponentType::COMPONENT_INDENTURE);
  ASSERT_NE(waited, nullptr) << "the waiting scene follows";
  // Gives the second contract time to load its skin. Until then mainClip() may be null, and the
  // text check would dereference it.
  settle();
  ASSERT_NE(waited->mainClip(), nullptr);
  EXPECT_EQ(text(*waited->mainClip(), "txt_warriorName"), "白雪公主");
  click(*uitest::find(*waited->mainClip(), "btn_close"));
  settle();
  EXPECT_EQ(QXCompomentManager::getComponentById(ComponentType::COMPONENT_INDENTURE), nullptr);
  // One run each: neither closing ran the other's callback or repeated its own.
  EXPECT_EQ(first + second, 2);
  struct Case {
    std::int32_t quality;
    int tab;
  };
  // Two neighbouring qualities share a tab: 1 and 2 give tab 0, 3 and 4 give tab 1, 5 and 6 give
  // tab 2.
  for (const Case c : {Case{1, 0}, Case{2, 0}, Case{3, 1}, Case{4, 1}, Case{5, 2}, Case{6, 2}})
    EXPECT_EQ(QXIndenturePanelComponent::warriorTabOf(c.quality), c.tab) << c.quality;
}

TEST_F(WarriorScreen, ProxyAnswersThePartLeavesOpen) {
  login();
  EXPECT_TRUE(proxy_.cdtimer()->addSecond(30)) << "the injection cool-down takes the login's time at once";
  // The answer carries only the changed values; they are written into the held record 501, and the
  // gold is replaced by 470.
  answer(QXDownwardProtocol::WARRIOR_POTENTIAL,
         Value::object({{"gold", 470}, {"updateWarrior", Value::object({{"userWarriorId", 501}, {"attackPotential", 14},
                                                                         {"defencePotential", 9}})}}));
  EXPECT_EQ(account.gold(), 470);
  EXPECT_EQ(warriors.getItemByUserWarriorId(501)->attackGrowthValue(), 14);
  EXPECT_EQ(warriors.getItemByUserWarriorId(501)->defenseGrowthValue(), 9);
  // The whole answer is dropped, its gold included: the account stays at 470 and does not take
  // 460.
  answer(QXDownwardProtocol::SEND_WARRIOR_GIFT, Value::object({{"userWarriorId", 777}, {"gold", 460}}));
  EXPECT_EQ(account.gold(), 470) << "a gift answer for a warrior not held is ignored";
}

TEST(CommonTileList, HeartFill) {
  struct Case {
    int impression, threshold;
    double fill;
  };
  // 30 of 60 is half, and 90 of 60 is capped at 1. A threshold of 0 gives a full heart whatever
  // the impression, even for 0 of 0, where a plain division would have no usable result.
  for (const Case c : {Case{30, 60, 0.5}, Case{90, 60, 1}, Case{0, 0, 1}, Case{5, 0, 1}, Case{0, 60, 0}})
    EXPECT_DOUBLE_EQ(QXCommonTileList::heartFill(c.impression, c.threshold), c.fill) << c.impression << "/" << c.threshold;
}

}  // namespace
