// The meeting screen: its tabs, the met and unmet warriors each lists, the
// gift controls and the send-gift popup, over the shipped skins and tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/warriors/QXWarriorInfo.h"
#include "features/warriors/screens/WarriorComponent.h"
#include "features/warriors/screens/WarriorList.h"
#include "features/warriors/screens/WarriorMeetingRules.h"
#include "features/warriors/screens/WarriorSendGiftComponent.h"
#include "features/warriors/screens/WarriorSubPanel.h"
#include "network/QXUpwardProtocol.h"
#include "templates/QXWarriorTemplate.h"
#include "tests/features/NoFigures.h"
#include "tests/features/WarriorScreenFixture.h"
#include "ui/QXScrollMessage.h"

namespace {

using namespace warriorscreentest;
namespace rules = WarriorMeetingRules;
using Up = QXUpwardProtocol;

// Level and skin are fixed because these tests vary only the template, the user id, the impression
// and the gold gifts already given.
Value warrior(int templateId, int id, int impression, int goldCount = 0) {
  return Value::object({{"warriorId", templateId}, {"userWarriorId", id}, {"lvl", 3}, {"impression", impression},
                        {"currentSkin", 1}, {"goldCount", goldCount}});
}

// One stack with the fixed id 7. The gift answer further down names the same id with a count of 0,
// which is how the held cards disappear.
Value cards(int itemId, int num) {
  return Value::array({Value::object({{"id", 7}, {"num", num}, {"type", 104}, {"itemId", itemId}})});
}

// Adds what the meeting needs to the warrior screen. The item table gives a gift card its name,
// and the scroll messages must be attached to the stage before a refusal can be read back through
// warned(). The base constructor has already run by then, so the stage exists.
class WarriorMeeting : public WarriorScreen {
 protected:
  WarriorMeeting() {
    table(QXTemplateDataManager::instance()->itemSundryInfoTemplateLoader, "item_sundry_info.txt");
    QXScrollMessage::init(*stage);
    featuretest::drawNoFigures();
  }
  // Goes through the handler of the login answer, so the records are built as they are at a login.
  void meet(std::vector<Value> met) {
    warriors.onRecvLoginWarriorInfo(Value::object({{"warriors", Value::array(std::move(met))}}));
  }
  // Null data opens the screen without a chosen warrior; an array of tab and template id opens it
  // on that warrior. The result is null when no such screen came up, so callers assert on it
  // first.
  WarriorComponent* openMeeting(Value data = Value::null()) {
    return dynamic_cast<WarriorComponent*>(openScreen(WarriorComponent::ID, "WarriorComponent", std::move(data)).get());
  }
  WarriorSubPanel* page(WarriorComponent& screen) { return dynamic_cast<WarriorSubPanel*>(screen.currentSubPanel().get()); }
  std::vector<std::string> warned() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < QXScrollMessage::lineCount(); ++i) out.push_back(QXScrollMessage::lineAt(i)->text);
    return out;
  }
  // The listed entries as "met:<user id>" or "row:<warrior id>".
  static std::vector<std::string> shown(const std::vector<Value>& entries) {
    std::vector<std::string> out;
    for (const Value& e : entries)
      out.push_back(rules::isMet(e) ? "met:" + std::to_string(rules::userWarriorIdOf(e))
                                    : "row:" + std::to_string(rules::warriorIdOf(e)));
    return out;
  }
};

// Sets just the fields that the listing filters and sorts by: quality picks the tab, a show value
// of 0 hides the row, and type and value give the order.
std::shared_ptr<QXWarriorTemplate> meetingRow(int id, int quality, int show, int type, int value) {
  auto r = std::make_shared<QXWarriorTemplate>();
  r->warrior_id = id;
  r->quality = quality;
  r->is_show = show;
  r->recruit_type = type;
  r->recruit_value = value;
  return r;
}

TEST_F(WarriorMeeting, TheThirdTabNeedsAGoldOrRedWarriorMet) {
  struct Case {
    std::vector<Value> met;
    bool third;
  } cases[] = {
      {{}, false},
      {{warrior(10001, 501, 20), warrior(12001, 503, 20)}, false},  // blue and purple
      {{warrior(10001, 501, 20), warrior(10002, 502, 20)}, true},   // 10002 is gold
  };
  for (const Case& c : cases) {
    meet(c.met);
    WarriorComponent* screen = openMeeting();
    ASSERT_NE(screen, nullptr);
    Node* tab = uitest::find(*screen->mainClip(), "mc_menu_2");
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->visible(), c.third) << c.met.size() << " met";
    EXPECT_TRUE(uitest::find(*screen->mainClip(), "mc_menu_1")->visible());
    // Closing and settling lets the next turn build a new screen from the next set of warriors,
    // instead of meeting the one still open.
    QXCompomentManager::close(WarriorComponent::ID);
    settle();
  }
}

TEST_F(WarriorMeeting, MetWarriorsComeFirstThenUnmetRowsByHowTheyAreMet) {
  meet({warrior(10001, 501, 20), warrior(10002, 502, 20)});
  const auto shipped = tables::lookup(&QXTemplateDataManager::warriorLoader, 10001);
  // Rows: two blue and purple to meet, one not shown, one gold, and the met warrior's own row.
  const rules::Rows rows = {meetingRow(1, 3, 1, 2, 1), meetingRow(2, 4, 1, 1, 3), meetingRow(3, 3, 0, 0, 0),
                            meetingRow(4, 5, 1, 0, 0), shipped};
  // Tab 1 takes qualities 3 and 4. Row 3 is dropped for its show value, row 4 belongs to tab 2,
  // and the shipped row of 10001 is dropped because that warrior is met and already listed as 501.
  // Of the two left, row 2 (type 1) precedes row 1 (type 2).
  EXPECT_EQ(shown(rules::entriesFor(1, rows, *warriors.getWarriorInfoList("10001"))),
            (std::vector<std::string>{"met:501", "row:2", "row:1"}));
  // A met warrior does not lead in every case: the unmet row 4, with type 0 and value 0, stands
  // before 502 here.
  EXPECT_EQ(shown(rules::entriesFor(2, rows, *warriors.getWarriorInfoList("10001"))), (std::vector<std::string>{"row:4", "met:502"})) << "row 4 sorts first by its recruit keys";
  // Tab 0 is for qualities 1 and 2, and no row here has either.
  EXPECT_TRUE(rules::entriesFor(0, rows, *warriors.getWarriorInfoList("10001")).empty());
}

TEST_F(WarriorMeeting, GiftControlsFollowCardsImpressionAndGold) {
  // 10001 is blue (quality 3), threshold 100: a gold gift costs 10 * 3 + 5 per gold gift given.
  struct Case {
    // The second case has given 2 gold gifts, so the cost is 30 + 5 * 2 = 40. In the third, 29
    // gold is one short of 30 and turns off only the gold gift. In the last, cards and gold would
    // both do, but 100 impression is already the threshold.
    int impression, goldGiven, held, gold;
    // In order: silver gift usable, gold gift usable, the silver tip, the colour of card needed,
    // and the gold cost.
    rules::GiftControls want;
  } cases[] = {
      {50, 0, 3, 500, {true, true, "", "需要蓝色礼物", 30}},
      {50, 2, 0, 500, {false, true, "勇士礼物不足", "需要蓝色礼物", 40}},
      {50, 0, 3, 29, {true, false, "", "需要蓝色礼物", 30}},
      {100, 0, 3, 500, {false, false, "", "需要蓝色礼物", 30}},  // full: nothing to give
  };
  for (const Case& c : cases) {
    meet({warrior(10001, 501, c.impression, c.goldGiven)});
    EXPECT_EQ(rules::forMet(*warriors.getItemByUserWarriorId(501), c.held, c.gold), c.want)
        << c.impression << " " << c.held << " " << c.gold;
  }
  const auto gold = tables::lookup(&QXTemplateDataManager::warriorLoader, 10002);
  // 10002 has quality 5 and no gifts given, so the cost is 10 * 5 = 50. Both gifts stay off
  // because there is no record yet to receive them.
  EXPECT_EQ(rules::forUnmet(*gold), (rules::GiftControls{false, false, "", "", 50}));
}

TEST_F(WarriorMeeting, ThePopupSendsAtMostWhatIsLeftToTheThreshold) {
  meet({warrior(10001, 501, 95)});
  itemStore.updateItemInfoList(cards(11, 12));
  auto* popup = dynamic_cast<WarriorSendGiftComponent*>(
      openScreen(WarriorSendGiftComponent::ID, "WarriorSendGiftComponent", Value::array({Value(501), Value(false)})).get());
  ASSERT_NE(popup, nullptr);
  // The threshold is 100 and the impression 95, so only 5 of the 12 cards may go.
  EXPECT_EQ(popup->maximum(), 5);
  EXPECT_EQ(text(*popup->mainClip(), "txt_item_name"), "白色礼物卡");
  EXPECT_EQ(text(*popup->mainClip(), "btn_item_num"), "12");
  auto* count = dynamic_cast<TextBox*>(uitest::find(*popup->mainClip(), "txt_send_num"));
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->text(), "1");
  EXPECT_TRUE(count->isInput());
  // One above the maximum, one below the minimum, and no number at all. Each must be refused
  // before a request is made.
  for (const char* typed : {"6", "0", ""}) {
    count->setText(typed);
    EXPECT_FALSE(popup->send()) << typed;
  }
  ASSERT_FALSE(warned().empty());
  EXPECT_EQ(warned().back(), rules::COUNT_OUT_OF_RANGE);
  EXPECT_TRUE(sent.empty());
  click(*uitest::find(*popup->mainClip(), "btn_max"));
  EXPECT_EQ(count->text(), "5");
  click(*uitest::find(*popup->mainClip(), "btn_send"));
  ASSERT_EQ(sentIds(), std::vector<std::int32_t>{Up::SEND_WARRIOR_GIFT});
  EXPECT_EQ(sent[0].second, Value::object({{"userWarriorId", 501}, {"isGold", false}, {"toGiftNum", 5}}));
  // Sending closes the popup at once; it does not wait for the answer.
  EXPECT_EQ(QXCompomentManager::getComponentById(WarriorSendGiftComponent::ID), nullptr);
}

TEST_F(WarriorMeeting, APopupWithoutCardsStartsAtZeroAndRefusesIt) {
  meet({warrior(10001, 501, 50)});
  auto* popup = dynamic_cast<WarriorSendGiftComponent*>(
      openScreen(WarriorSendGiftComponent::ID, "WarriorSendGiftComponent", Value::array({Value(501), Value(false)})).get());
  ASSERT_NE(popup, nullptr);
  // Without cards the count starts at 0 instead of the usual 1, and 0 is refused like any other
  // count outside the range.
  EXPECT_EQ(text(*popup->mainClip(), "txt_send_num"), "0");
  EXPECT_FALSE(popup->send());
  EXPECT_TRUE(sent.empty());
}

TEST_F(WarriorMeeting, OpenedForAWarriorItsTabShowsItAndOtherTabsShowNoOne) {
  meet({warrior(10001, 501, 50), warrior(12001, 503, 20)});
  // The warrior is named by template id 12001, and the page finds the met record 503 for it. 12001
  // is purple, hence tab 1.
  WarriorComponent* screen = openMeeting(Value::array({Value(1), Value(12001)}));
  ASSERT_NE(screen, nullptr);
  WarriorSubPanel* shownPage = page(*screen);
  ASSERT_NE(shownPage, nullptr);
  EXPECT_EQ(screen->viewIndex(), 1);
  EXPECT_EQ(rules::userWarriorIdOf(shownPage->currentWarrior()), 503);
  EXPECT_EQ(frameOf(*shownPage->mainClip(), "mc_silver_gift"), "frame_disabled") << "no gift cards held";
  EXPECT_EQ(text(*shownPage->mainClip(), "txt_silver_tip"), "<b>勇士礼物不足</b>");
  EXPECT_EQ(frameOf(*shownPage->mainClip(), "mc_gold_gift"), "frame_normal");
  EXPECT_EQ(text(*shownPage->mainClip(), "txt_gold_tip"), "<b>增加10点好感度</b>");

  // shownPage is still read after the switch: the tabs share one page object, which is filled
  // again for the new tab.
  click(*uitest::find(*screen->mainClip(), "btn_menu0"));
  settle();
  EXPECT_EQ(screen->viewIndex(), 0);
  EXPECT_TRUE(shownPage->currentWarrior().isNull()) << "the tab lacks 12001";
  EXPECT_EQ(shownPage->controls(), rules::forNothing());
  EXPECT_EQ(text(*shownPage->mainClip(), "txt_gold_cost"), "<b>0</b>");
  // The unmet white warrior is listed, greyed, with how it is met.
  ASSERT_EQ(shownPage->list()->data()->size(), 1u);
  Node* tile = uitest::find(*shownPage->mainClip(), "mc_list_item_0");
  EXPECT_EQ(frameOf(*tile, "mc_token"), "frame_unknown");
  EXPECT_FALSE(uitest::find(*tile, "mc_imp_bar")->visible());
}

TEST_F(WarriorMeeting, AGoldGiftIsConfirmedSentAndItsAnswerMovesTheGauge) {
  meet({warrior(10001, 501, 50)});
  itemStore.updateItemInfoList(cards(11, 3));
  WarriorComponent* screen = openMeeting(Value::array({Value(1), Value(10001)}));
  ASSERT_NE(screen, nullptr);
  WarriorSubPanel* shownPage = page(*screen);
  ASSERT_NE(shownPage, nullptr);
  Node* tile = uitest::find(*shownPage->mainClip(), "mc_list_item_0");
  EXPECT_EQ(text(*tile, "txt_value"), "<b>50/100</b>");
  EXPECT_EQ(frameOf(*tile, "mc_token"), "frame_recruiting");

  click(*uitest::find(*shownPage->mainClip(), "btn_gold_gift"));
  // The request goes out only after the confirmation. A gold gift carries a count of 0, since the
  // count belongs to card gifts.
  answerYes();
  ASSERT_EQ(sentIds(), std::vector<std::int32_t>{Up::SEND_WARRIOR_GIFT});
  EXPECT_EQ(sent[0].second, Value::object({{"userWarriorId", 501}, {"isGold", true}, {"toGiftNum", 0}}));

  // The answer moves the gauge and its changed card stack reaches the warehouse: no cards, no silver gift.
  answer(Up::SEND_WARRIOR_GIFT,
         Value::object({{"result", 888}, {"userWarriorId", 501}, {"impression", 63}, {"silverCount", 3}, {"goldCount", 1},
                        {"gold", 470}, {"isAwarded", false},
                        {"updateItems", Value::array({Value::object({{"id", 7}, {"num", 0}, {"type", 104}, {"itemId", 11}})})}}));
  // The gauge takes the answer's 63 as it stands rather than adding to the old 50. The tile found
  // before the answer is still the one on display.
  EXPECT_EQ(text(*tile, "txt_value"), "<b>63/100</b>");
  EXPECT_EQ(rules::cardsHeld(*warriors.getItemByUserWarriorId(501), &itemStore), 0);
  EXPECT_EQ(frameOf(*shownPage->mainClip(), "mc_silver_gift"), "frame_disabled");
  EXPECT_EQ(shownPage->controls().goldCost, 35) << "one gold gift given";
}

}  // namespace
