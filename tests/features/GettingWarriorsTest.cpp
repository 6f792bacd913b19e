// Getting warriors: the new player's opening dialog, the summon screen and
// its reward popup, the summon cards. Over the shipped skins and tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXFigureAnimation.h"
#include "core/QXGlobaldef.h"
#include "core/QXRuntimeRandom.h"
#include "features/items/QXItemInfoManager.h"
#include "features/warriors/QXWarriorSummonInfoManager.h"
#include "features/warriors/screens/QXSummonWarriorComponent.h"
#include "features/warriors/screens/QXSummonWarriorList.h"
#include "features/warriors/screens/QXWarriorsRewardComponent.h"
#include "launcher/QXOptioningDialog.h"
#include "network/QXUpwardProtocol.h"
#include "tests/features/MainSceneFixture.h"
#include "tests/features/NoFigures.h"
#include "ui/QXCompomentManager.h"

namespace {

using runtime::amf::Value;
using runtime::display::Clip;
using Up = QXUpwardProtocol;

// Shared ground for the dialog, summon screen and card tests. Nothing leaves the process: outgoing
// requests land in sent, and what the dialog tells its host lands in accepted, alerts and
// firstFights, so a test reads these members after each action. Server answers are played in by
// hand through QXFunctionManager.
class GettingWarriors : public mainscenetest::MainSceneFixture {
 protected:
  GettingWarriors() {
    featuretest::drawNoFigures();
    auto& r = *QXTemplateDataManager::instance();
    r.localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(
        tables::TableBytes{testsupport::sourceFile("content/rsc/local_message/local-message-zh-cn.txt")}, [] {});
    table(r.warriorLoader, "warrior_info.txt");
    table(r.itemSundryInfoTemplateLoader, "item_sundry_info.txt");
    // The zip written here and the one named in the screen rows below must agree. A row whose zip
    // was never written makes the dialog raise an alert, as
    // AMovieThatCannotLoadEndsInAnAlertNamingIt shows.
    for (const char* skin : {"openingDialog", "WarriorChoosePanel", "warriorSummon", "warriorsAward"})
      writeSkin(std::string(skin) + ".zip", testsupport::sourceFile("content/bundles/" + std::string(skin) + ".json"));
    setScreenRows("openingDialog\topeningDialog.zip\t1\t2\nWarriorChoosePanel\tWarriorChoosePanel.zip\t1\t2\n"
                  "warriorSummon\twarriorSummon.zip\t1\t2\nwarriorsAward\twarriorsAward.zip\t1\t2\n");
    // The sender is global to BattlePanelRequests and captures this fixture, so the destructor has
    // to replace it before sent is gone.
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) { sent.emplace_back(id, body); });
  }
  ~GettingWarriors() override {
    // Null when the test opened no dialog or already took it down and reset the pointer.
    if (dialog) dialog->onRemove();
    BattlePanelRequests::setSender({});
    QXCompomentManager::closeAll();
  }

  // The opening dialog on the stage, its story shown.
  QXOptioningDialog& openDialog() {
    // The filter hands each name back unchanged, so with this service no name is ever masked. The
    // other callbacks only record that they ran and with what.
    QXOptioningDialog::Services services;
    services.filter = [this](std::string_view name) {
      ++filterCalls;
      return std::string(name);
    };
    services.accepted = [this](const Value& answer) { accepted.push_back(answer["userName"].toText()); };
    services.sendFirstFight = [this] { ++firstFights; };
    services.systemAlert = [this](const std::string& text) { alerts.push_back(text); };
    // Replaces any dialog held before. A test that opens several must first call onRemove, take
    // the old one off the stage and reset the pointer, as the loops below do.
    dialog = std::make_shared<QXOptioningDialog>(services);
    stage->application().addChild(dialog);
    settle();
    return *dialog;
  }
  // Keeps the order of sending and drops the bodies, so one comparison checks which requests went
  // out, how many and in what order.
  std::vector<std::int32_t> sentIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& [id, body] : sent) ids.push_back(id);
    return ids;
  }
  // Needs an open dialog. Gives null when the name is not found or belongs to something other than
  // a Clip.
  Clip* clipNamed(std::string_view name) { return dynamic_cast<Clip*>(uitest::find(*dialog, name)); }

  // Owns the module that openDialog returns by reference, so that reference ends with a reset.
  std::shared_ptr<QXOptioningDialog> dialog;
  // Request id and body, in the order sent. Tests that count per step clear it in between.
  std::vector<std::pair<std::int32_t, Value>> sent;
  std::vector<std::string> accepted;
  std::vector<std::string> alerts;
  int filterCalls = 0;
  int firstFights = 0;
};

// The call counts prove the order of the checks: a refusal for a space or for an empty name leaves
// the count at 0, so the filter was never reached, while every later outcome shows exactly 1.
TEST(OpeningDialogNames, AreCheckedForSpacesThenEmptinessThenMasks) {
  int calls = 0;
  // Behaves like a filter without its word list: whatever comes in goes out unchanged.
  const auto unloaded = [&calls](std::string_view name) {
    ++calls;
    return std::string(name);
  };
  // Masks just the one whole name and returns any other as it came.
  const auto masking = [&calls](std::string_view name) {
    ++calls;
    return std::string(name) == "坏人" ? std::string("**") : std::string(name);
  };
  struct Case {
    const char* name;
    bool listLoaded;
    // Compared through value_or(""), so an empty optional and an empty text here both mean that
    // the name passed.
    const char* refusal;  // "" accepted
    int filterCalls;
  };
  // For "a**b" the filter returns its input unchanged, so comparing the name before and after
  // filtering could not refuse it; the asterisks in the result must count by themselves. The same
  // rule catches "坏人" once it has become "**".
  const Case cases[] = {
      {" 小明", true, "spaceStr", 0},  // a space at the start
      {"小明 ", true, "spaceStr", 0},  // at the end
      {"小 明", true, "spaceStr", 0},
      {" ", true, "spaceStr", 0},     // a blank name is refused for its space first
      {"", true, "nullName", 0},      // the filter is not asked
      {"a**b", false, "filterChar", 1},  // asterisks refused before the list has loaded
      {"坏人", false, "", 1},            // nothing masked yet
      {"坏人", true, "filterChar", 1},
      {"小明", true, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.name + "\"");
    // Both lambdas count into this one variable by reference, so it starts again at 0 for each
    // case.
    calls = 0;
    // Two lambdas have unrelated types, and the conditional operator needs one common type, so
    // each is wrapped in std::function.
    const auto refusal = QXOptioningDialog::refusalOf(c.name, c.listLoaded ? std::function(masking) : std::function(unloaded));
    EXPECT_EQ(refusal.value_or(""), c.refusal);
    EXPECT_EQ(calls, c.filterCalls);
  }
}

TEST_F(GettingWarriors, TheStoryEndsOnceWhetherSkippedOrPlayedToItsLastStep) {
  // Each pass opens its own dialog, since a story that has ended cannot show the other way of
  // ending.
  for (const bool skip : {true, false}) {
    SCOPED_TRACE(skip ? "skipped" : "played through");
    QXOptioningDialog& module = openDialog();
    ASSERT_NE(uitest::find(module, "btn_skip"), nullptr) << "the story is not shown";
    EXPECT_FALSE(module.storyEnded());
    if (skip) click(*uitest::find(module, "btn_skip"));
    // 9 * 25 + 10 is 235 frames. They also run after a skip, so a story movie still playing in the
    // background would reach its end here and load the panel a second time.
    frames(9 * 25 + 10);  // past "frame_step_9"
    settle();
    EXPECT_TRUE(module.storyEnded());
    // Two loads would mean that the skip and the end of the movie each moved the dialog on.
    EXPECT_EQ(module.panelLoads(), 1);
    EXPECT_EQ(uitest::find(module, "btn_skip"), nullptr) << "the story stays on the module";
    if (skip) click(*uitest::find(module, "btn_confirm"));  // a later click changes nothing of the story
    EXPECT_EQ(module.panelLoads(), 1);
    EXPECT_TRUE(alerts.empty());
    // The order matters: module refers to the object that dialog owns, so the pointer is reset
    // last, after the module has cleaned up and left the stage.
    module.onRemove();
    stage->application().removeChild(module);
    dialog.reset();
  }
}

// Slot, description frame, highlight, light and warrior id must all follow one random choice.
// Drawing any of them separately would sooner or later pair a warrior with another one's
// description.
TEST_F(GettingWarriors, ThePreselectedWarriorAndItsDescriptionAreOneSlot) {
  std::vector<int> seen(QXOptioningDialog::SLOTS, 0);
  // Fixed seeds keep the run repeatable. Twelve of them are enough for each slot to come up at
  // least once, which the loop over seen checks at the end.
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    // Seeded before the dialog opens, so that the preselection draws from this seed.
    QXRuntimeRandom::seed(seed);
    QXOptioningDialog& module = openDialog();
    module.skipStory();
    settle();
    const int k = module.chosenSlot();
    // Stops the test before a negative slot is used as an index into seen and the id list.
    ASSERT_GE(k, 0);
    ++seen[static_cast<std::size_t>(k)];
    EXPECT_EQ(clipNamed("mc_property")->currentLabel(), "frame_" + std::to_string(k));
    // Slot 0 stands for 10001, slot 1 for 10002 and slot 2 for 10003; with k at 2 the description
    // shows "frame_2" and the id must be 10003.
    EXPECT_EQ(module.chosenWarriorId(), std::vector<int>({10001, 10002, 10003})[static_cast<std::size_t>(k)]);
    for (int slot = 0; slot < QXOptioningDialog::SLOTS; ++slot) {
      EXPECT_EQ(clipNamed("mc_shape_" + std::to_string(slot))->currentLabel(), slot == k ? "frame_select" : "frame_no_select");
      EXPECT_EQ(clipNamed("mc_light_" + std::to_string(slot))->visible(), slot == k);
    }
    // A click on another warrior moves the selection and its description together.
    const int other = (k + 1) % QXOptioningDialog::SLOTS;
    // The modulo wraps the last slot round to 0, so the click always lands on a warrior that is
    // not yet selected.
    click(*uitest::find(module, "mc_shape_" + std::to_string(other)));
    EXPECT_EQ(module.chosenSlot(), other);
    EXPECT_EQ(clipNamed("mc_property")->currentLabel(), "frame_" + std::to_string(other));
    EXPECT_EQ(clipNamed("mc_shape_" + std::to_string(k))->currentLabel(), "frame_no_select");
    module.onRemove();
    stage->application().removeChild(module);
    dialog.reset();
  }
  for (int count : seen) EXPECT_GT(count, 0) << "every slot can be preselected";
}

// Follows the confirm button through its states: usable after a local refusal, locked while a
// request is out, usable again after the server refuses, and dead once the server accepts.
TEST_F(GettingWarriors, AConfirmedNameIsSentOnceAndARefusalLetsThePlayerTryAgain) {
  QXOptioningDialog& module = openDialog();
  module.skipStory();
  settle();
  auto* field = dynamic_cast<runtime::display::TextBox*>(uitest::find(module, "txt_userName"));
  ASSERT_NE(field, nullptr);
  EXPECT_FALSE(field->text().empty()) << "no proposed name";
  // The inner space is refused inside the dialog, so no request goes out and the button is not
  // locked.
  field->setText("小 明");
  module.confirm();
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(module.confirmSensitive());
  field->setText("小明");
  click(*uitest::find(module, "btn_confirm"));
  ASSERT_EQ(sentIds(), std::vector<std::int32_t>{Up::CHOOSE_INIT_WARRIOR});
  EXPECT_EQ(sent[0].second["userName"].toText(), "小明");
  // The id sent must be that of the slot shown as selected, not a fixed default.
  EXPECT_EQ(sent[0].second["warriorId"].toInt(), module.chosenWarriorId());
  EXPECT_FALSE(module.confirmSensitive());
  module.confirm();
  EXPECT_EQ(sent.size(), 1u) << "a second confirm before the answer";
  // The name was taken (37): the error table told the player, confirm works again.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::REPLY_REFUSED, std::int32_t{Up::CHOOSE_INIT_WARRIOR});
  // The refusal is announced with the id of the refused request, here the dialog's own, and that
  // lifts the lock so the same name can go out again.
  EXPECT_TRUE(module.confirmSensitive());
  module.confirm();
  EXPECT_EQ(sent.size(), 2u);
  QXFunctionManager::instance().executeFunction(
      std::to_string(Up::CHOOSE_INIT_WARRIOR),
      Value::object({{"userName", "小明"}, {"warriorId", module.chosenWarriorId()}, {"warriors", Value::array({})}}));
  EXPECT_EQ(accepted, std::vector<std::string>{"小明"});
  // Accepting the name hands it to the host and starts the first fight, once, although two
  // requests were sent.
  EXPECT_EQ(firstFights, 1);
  // Accepted: the buttons no longer react, a warrior click still moves the selection.
  click(*uitest::find(module, "btn_random"));
  click(*uitest::find(module, "btn_confirm"));
  // An unchanged name shows that btn_random is dead, and the count still at 2 shows the same for
  // btn_confirm.
  EXPECT_EQ(field->text(), "小明");
  EXPECT_EQ(sent.size(), 2u);
  const int other = (module.chosenSlot() + 1) % QXOptioningDialog::SLOTS;
  click(*uitest::find(module, "mc_shape_" + std::to_string(other)));
  EXPECT_EQ(module.chosenSlot(), other);
}

TEST_F(GettingWarriors, AMovieThatCannotLoadEndsInAnAlertNamingIt) {
  // Overrides the rows from the constructor before the dialog opens; missing.zip is not among the
  // skins written there.
  setScreenRows("openingDialog\tmissing.zip\t1\t2\n");
  openDialog();
  // Asserted, because the next line indexes the first alert.
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_NE(alerts[0].find("openingDialog"), std::string::npos) << alerts[0];
}

// ---- summon screen

class SummonScreen : public GettingWarriors {
 protected:
  // Opens through the manager under the screen's ID with the fixture's own item store, so a test
  // can look into items afterwards. The cast gives null for a screen of another type, which
  // callers can assert on.
  std::shared_ptr<QXSummonWarriorComponent> open() {
    auto screen = QXCompomentManager::open(
        QXSummonWarriorComponent::ID, [this] { return QXComponent::create<QXSummonWarriorComponent>(&items); });
    settle();
    return std::dynamic_pointer_cast<QXSummonWarriorComponent>(screen);
  }
  static std::string shown(QXComponent& screen, const char* name) {
    auto* box = dynamic_cast<runtime::display::TextBox*>(uitest::find(screen, name));
    return box ? box->text() : "<none>";
  }
  QXItemInfoManager items;
};

TEST_F(SummonScreen, ShowsZeroUntilTheServerCountsAndWarnsWhenThePriceIsAboveTheTickets) {
  auto screen = open();
  ASSERT_TRUE(screen);
  // Opening the screen is itself what asks the server for the ticket count; until the answer comes
  // the box shows "0".
  EXPECT_EQ(sentIds(), std::vector<std::int32_t>{Up::SHOW_WARRIOR_SUMMON_PANEL});
  EXPECT_EQ(shown(*screen, "txt_card_counts"), "0");
  EXPECT_EQ(shown(*screen, "txt_low"), "需要1张召唤券");
  EXPECT_EQ(shown(*screen, "txt_height"), "需要5张召唤券");
  // An answer is delivered by running the function registered under the request id written as
  // text.
  QXFunctionManager::instance().executeFunction(std::to_string(Up::SHOW_WARRIOR_SUMMON_PANEL),
                                                Value::object({{"ticketCount", 3}}));
  EXPECT_EQ(shown(*screen, "txt_card_counts"), "3");
  struct Case {
    const char* button;
    bool sends;
  };
  // With 3 tickets the draw for 5 stays unsent, while the draw for 1 goes out. The middle draw is
  // sent too, so its price is within 3.
  const Case cases[] = {{"btn_heigt_summon", false}, {"btn_middle_summon", true}, {"btn_low_summon", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Drops the opening request and those of earlier cases, so the count belongs to this click
    // alone.
    sent.clear();
    click(*uitest::find(*screen, c.button));
    EXPECT_EQ(sent.size(), c.sends ? 1u : 0u);
  }
  // The showcase: every shown warrior, ordered by is_show.
  EXPECT_EQ(QXSummonWarriorList::showcase(), (std::vector<std::int32_t>{10001, 10002, 12001, 10003}));
}

TEST_F(SummonScreen, ADrawSetsTheTicketsStoresTheCardsAndShowsThemAgainInAnOpenPopup) {
  // Both tables are swapped before the screen opens, and they hold only the few rows that this
  // test draws.
  auto& r = *QXTemplateDataManager::instance();
  // The cards of the example: items 302003 and 302010 for warriors 3 and 17.
  r.itemSundryInfoTemplateLoader = std::make_shared<QXTextLoader<QXItemSundryInfoTemplate>>(
      tables::TableBytes{"id\tname\tdescription\tassets_id\ttype\teffect_value\tbuy_price\tsell_price\tquality\tsort_id\n"
                         "302003\t卡三\t\t9102\t5\t3\t0\t0\t1\t1\n302010\t卡十七\t\t9102\t5\t17\t0\t0\t1\t2\n"
                         "3002\t勇士卡\t\t9102\t5\t10001\t0\t0\t1\t3\n"},
      nullptr);
  // A card finds its warrior through effect_value: item 302003 has 3 there and so shows "三号",
  // 302010 leads to 17 and "十七号", and 3002 leads to 10001 and "小红帽".
  r.warriorLoader = std::make_shared<QXTextLoader<QXWarriorTemplate>>(
      tables::TableBytes{"warrior_id\tname\tquality\tbig_picture_id\tis_show\n3\t三号\t2\t30001\t1\n17\t十七号\t5\t30002\t2\n"
                         "10001\t小红帽\t3\t30001\t1\n"},
      nullptr);
  auto screen = open();
  const Value updates = Value::array({Value::object({{"id", 9}, {"num", 1}, {"type", 104}, {"itemId", 302003}})});
  // The 0 in the middle of cardList is an empty place, not an end: slot 1 stays hidden and 302010
  // keeps slot 2 instead of moving up.
  QXFunctionManager::instance().executeFunction(
      std::to_string(Up::SUMMON_WARRIOR),
      Value::object({{"ticketCount", 2}, {"cardList", Value::array({302003, 0, 302010})}, {"updateItems", updates}}));
  settle();
  EXPECT_EQ(shown(*screen, "txt_card_counts"), "2");
  // Items are looked up by type and template id together, here the 104 and 302003 from
  // updateItems.
  EXPECT_TRUE(items.getItemInfoByTemplateId(104, 302003));
  auto popup = QXCompomentManager::getComponentById(QXWarriorsRewardComponent::ID);
  ASSERT_TRUE(popup);
  // Each slot's name, "-" for a hidden slot.
  const auto slots = [&popup] {
    // Looks the slots up anew on each call, so the same lambda reads the popup after both draws. A
    // slot's visibility is tested before its text, since a hidden slot may still hold an old name.
    std::vector<std::string> out;
    for (int i = 0; i < 5; ++i) {
      auto* slot = uitest::find(*popup, "mc_item_" + std::to_string(i));
      auto* name = slot ? dynamic_cast<runtime::display::TextBox*>(uitest::find(*slot, "txt_name")) : nullptr;
      out.push_back(slot && slot->visible() && name ? name->htmlText() : "-");
    }
    return out;
  };
  const std::vector<std::string> first = slots();
  // The text is HTML and may carry markup around the name, so the name is searched for, not
  // compared whole.
  EXPECT_NE(first[0].find("三号"), std::string::npos) << first[0];
  EXPECT_NE(first[2].find("十七号"), std::string::npos) << first[2];
  for (const std::size_t hidden : {1u, 3u, 4u}) EXPECT_EQ(first[hidden], "-") << "slot " << hidden;
  // A second draw while the popup is open shows its own cards.
  QXFunctionManager::instance().executeFunction(
      std::to_string(Up::SUMMON_WARRIOR),
      Value::object({{"ticketCount", 1}, {"cardList", Value::array({3002})}, {"updateItems", Value::array({})}}));
  settle();
  const std::vector<std::string> second = slots();
  EXPECT_NE(second[0].find("小红帽"), std::string::npos) << second[0];
  // Slot 2 showed "十七号" a moment ago; a draw of one card has to hide it again.
  EXPECT_EQ(second[2], "-");
  EXPECT_EQ(shown(*screen, "txt_card_counts"), "1");
}

// ---- summon cards

TEST_F(GettingWarriors, SummonCardAnswersReplaceTheListAndATakenCardWithoutItemsNamesNothing) {
  QXItemInfoManager items;
  QXWarriorSummonInfoManager manager(&account, &items);
  // Holds the argument of each announcement in order, with -1 for one that carried no int32. It is
  // declared before watch and therefore outlives it, which keeps the callback's reference valid.
  std::vector<std::int32_t> announced;
  QXFunctionScope watch(QXFunctionManager::instance());
  // Only its address matters: together with &watch it forms the id of this registration.
  static const char kWatch = 0;
  watch.registerFunction(QXGlobaldef::UPDATE_SUMMON_WARRIOR, QXFunctionId{&watch, &kWatch},
                         [&announced](const QXFunctionArgs& args) {
                           announced.push_back(args.holds<std::int32_t>(0) ? args.get<std::int32_t>(0) : -1);
                         });
  auto& bus = QXFunctionManager::instance();
  bus.executeFunction(std::to_string(Up::SHOW_WARRIOR_CONJURE_PANEL), Value::object({{"cardList", Value::array({3002, 3006})}}));
  EXPECT_EQ(manager.getCards().size(), 2u);
  // The new list of one card takes the place of the two before. The silver is the new balance, not
  // a difference, and without updated items nothing may be announced.
  bus.executeFunction(std::to_string(Up::GET_WARRIOR_CONJURE),
                      Value::object({{"cardList", Value::array({3006})}, {"silver", 900}, {"updateItems", Value::array({})}}));
  EXPECT_EQ(account.silver(), 900);
  EXPECT_TRUE(announced.empty()) << "a card was named without an updated item";
  // The announced id comes from the updated item: cardList is empty here, yet 3006 is named and
  // stored.
  bus.executeFunction(std::to_string(Up::GET_WARRIOR_CONJURE),
                      Value::object({{"cardList", Value::array({})}, {"silver", 800},
                                     {"updateItems", Value::array({Value::object({{"id", 3}, {"num", 1}, {"type", 104}, {"itemId", 3006}})})}}));
  EXPECT_EQ(announced, std::vector<std::int32_t>{3006});
  EXPECT_TRUE(items.getItemInfoByTemplateId(104, 3006));
  // Duplicates are kept, so 3002, 3002 and 3009 make three cards. This answer announces a change
  // without naming a card, hence the -1 at the end.
  bus.executeFunction(std::to_string(Up::CONJURE_WARRIOR),
                      Value::object({{"cardList", Value::array({3002, 3002, 3009})}, {"gold", 490}, {"updateItems", Value::array({})}}));
  EXPECT_EQ(account.gold(), 490);
  EXPECT_EQ(manager.getCards().size(), 3u);
  EXPECT_EQ(announced, (std::vector<std::int32_t>{3006, -1}));
}

}  // namespace
