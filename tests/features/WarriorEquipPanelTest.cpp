/*
 * Exercises the page that dresses a warrior: free pieces go on from a list, worn ones come off by
 * a click on their slot, or the whole body is emptied at once. A request carries the full body as
 * six ids, with 0 for an empty slot, instead of a single change. The tests rely on a split in
 * timing: the slots change with the click, while the free list and the attack value wait for the
 * server's answer. Pieces are loaded after the login and before the page opens, and expected
 * requests are compared with what the fixture recorded in sent.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/objects/QXEquipmentInfo.h"
#include "core/QXGlobaldef.h"
#include "features/warriors/screens/QXWarriorEquipSubPanel.h"
#include "network/QXUpwardProtocol.h"
#include "tests/features/WarriorScreenFixture.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXUiFunction.h"
#include "ui/QXUiTexts.h"

namespace {

using namespace warriorscreentest;
using EquipPanel = QXWarriorEquipSubPanel;
using Ids = std::vector<std::int32_t>;

// A wearer of 0 marks a free piece. The same helper builds both the login's list and the server's
// update, where a warrior's id as wearer takes the piece out of the free list.
Value equipPiece(int id, int equipmentId, int lvl, int wearer = 0) {
  return Value::object({{"userEquipmentId", id}, {"equipWarriorId", wearer}, {"equipmentId", equipmentId}, {"lvl", lvl}});
}

// The fixture's warriors are at level 3. Free pieces: 1 and 3 (木剑, level 1 needed),
// 2 (皮帽), 4 (铁剑, level 10 needed); 5 (铁剑) is worn by 502, above its level.
class EquipPage : public WarriorScreen {
 protected:
  EquipPage() { pushTasks(0, "ing", 24160); }
  void loginWithPieces() {
    login();
    equipmentStore.onLoginRecvEquimentInfo(Value::object(
        {{"equipments", Value::array({equipPiece(1, 1001, 3), equipPiece(2, 1002, 0), equipPiece(3, 1001, 5),
                                      equipPiece(4, 2001, 10), equipPiece(5, 2001, 10, 502)})}}));
  }
  EquipPanel* open() { return openPage<EquipPanel>(2); }
  Node& named(EquipPanel& page, std::string_view name) {
    Node* node = uitest::find(*page.mainClip(), name);
    EXPECT_NE(node, nullptr) << name;
    return *node;
  }
  // Null when the list shows no item for that piece, which freeList uses as its test for
  // membership.
  Node* freeItem(EquipPanel& page, int pieceId) { return pagerItem(named(page, "mc_equip_list"), pieceId); }
  std::vector<int> freeList(EquipPanel& page) {
    std::vector<int> ids;
    // Probing ids in ascending order makes the result independent of the order on screen. Id 6
    // belongs to no piece, so a stray item under it would show up as well.
    for (int id = 1; id <= 6; ++id)
      if (freeItem(page, id) != nullptr) ids.push_back(id);
    return ids;
  }
  // The six-slot list of the last request, none when nothing new was sent.
  std::optional<Ids> lastSent(std::size_t before) {
    // Having no value keeps "nothing sent" apart from a request of six zeros, which is what taking
    // everything off sends. The caller must take the count before its click.
    if (sent.size() == before) return std::nullopt;
    EXPECT_EQ(sent.back().first, QXUpwardProtocol::EQUIPMENT_WARRIOR);
    Ids ids;
    for (std::size_t i = 0; i < sent.back().second["equips"].size(); ++i) ids.push_back(sent.back().second["equips"][i].toInt());
    return ids;
  }
  // The message list is reached through static calls and may already hold lines, so tests compare
  // with an earlier count instead of expecting a fixed number.
  std::size_t warnings() const { return QXScrollMessage::lineCount(); }
};

TEST(WarriorEquipRules, SlotsByTypeAndTheSixSlotList) {
  QXEquipmentInfo sword, boot, odd;
  sword.equipType = 1;
  boot.equipType = 6;
  odd.equipType = 7;
  // The slot is the type less one: type 1 gives slot 0 and type 6 gives slot 5.
  EXPECT_EQ(EquipPanel::slotOf(sword), 0);
  EXPECT_EQ(EquipPanel::slotOf(boot), 5);
  EXPECT_EQ(EquipPanel::slotOf(odd), -1) << "a type outside 1 to 6 has no slot";
  auto worn = std::make_shared<QXEquipmentInfo>();
  worn->userEquipmentId = 9;
  EquipPanel::Slots slots{};
  EXPECT_EQ(EquipPanel::equipIds(slots), (Ids{0, 0, 0, 0, 0, 0}));
  slots[2] = worn;
  // A piece keeps its slot's position in the list, so id 9 in slot 2 comes third, with zeros
  // around it.
  EXPECT_EQ(EquipPanel::equipIds(slots), (Ids{0, 0, 9, 0, 0, 0}));
}

// One warrior's body, step by step: each step's request (or none) and the slots after it.
TEST_F(EquipPage, PutOnTakeOffAndAllOffSendTheWholeBody) {
  loginWithPieces();
  EquipPanel* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->userWarriorId(), 501);
  // Piece 5 is missing because 502 wears it. Piece 4 is listed although its level is too high for
  // 501; the level is checked when it is put on.
  EXPECT_EQ(freeList(*page), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(named(*page, "btn_buy_equip").visible());
  const auto slot = [&](int i) -> Node& {
    return *uitest::find(named(*page, "mc_equip_" + std::to_string(i)), "btn_warrior_equip");
  };
  enum Action { PutOn, TakeOff, AllOff };
  struct Step {
    Action action;
    int target;  // a piece to put on, a slot to empty
    std::optional<Ids> request;
    const char* why;
  };
  // The steps build on each other and must stay in this order, since each starts from the slots
  // the one before left behind. No answer is given in between, so the slots can have changed
  // through the clicks alone.
  const Step steps[] = {
      {PutOn, 1, Ids{1, 0, 0, 0, 0, 0}, "a weapon goes into slot 0"},
      {PutOn, 2, Ids{1, 2, 0, 0, 0, 0}, "a helmet into slot 1, beside it"},
      {PutOn, 3, Ids{3, 2, 0, 0, 0, 0}, "a second weapon replaces the first"},
      {PutOn, 4, std::nullopt, "level 10 needed: warned, nothing sent, slot 0 kept"},
      {TakeOff, 1, Ids{3, 0, 0, 0, 0, 0}, "the helmet comes off"},
      {TakeOff, 1, std::nullopt, "an empty slot sends nothing"},
      {AllOff, 0, Ids{0, 0, 0, 0, 0, 0}, "all off"},
      {AllOff, 0, Ids{0, 0, 0, 0, 0, 0}, "all off again still sends six zeros"},
  };
  for (const Step& step : steps) {
    const std::size_t before = sent.size();
    const std::size_t warned = warnings();
    if (step.action == PutOn) {
      Node* item = freeItem(*page, step.target);
      ASSERT_NE(item, nullptr) << step.why;
      click(*uitest::find(*item, "btn_equip"));
    } else if (step.action == TakeOff) {
      click(slot(step.target));
    } else {
      click(named(*page, "btn_all_unload"));
    }
    EXPECT_EQ(lastSent(before), step.request) << step.why;
    // A step without a request has no list to compare with here. For the refused piece 4 the next
    // step makes up for it: its request still has piece 3 in slot 0.
    if (step.request) {
      EXPECT_EQ(EquipPanel::equipIds(page->slots()), *step.request) << step.why;
    }
    EXPECT_EQ(warnings() > warned, step.target == 4 && step.action == PutOn) << step.why;
  }
  // The refused piece gave the only warning of the run, so its text is still the newest line.
  EXPECT_EQ(QXScrollMessage::lineAt(warnings() - 1)->text, QXUiTexts::localMessage("warriorLvl"));
  EXPECT_TRUE(named(*page, "mc_equip_0").visible());
  EXPECT_TRUE(uitest::find(named(*page, "mc_equip_0"), "txt_equip")->visible()) << "an empty slot shows its label";
  EXPECT_EQ(freeList(*page), (std::vector<int>{1, 2, 3, 4})) << "the free list waits for the answer";
}

TEST_F(EquipPage, TheAnswerRefreshesTheFreeListAndTheValuesNotTheSlots) {
  loginWithPieces();
  EquipPanel* page = open();
  ASSERT_NE(page, nullptr);
  const std::string before = text(*page->mainClip(), "txt_add_attack");
  EXPECT_EQ(text(*page->mainClip(), "txt_warrior_name"), "小红帽");
  click(*uitest::find(*freeItem(*page, 3), "btn_equip"));
  // The answer names 501 as the wearer of piece 3, where the login had 0. That is what removes it
  // from the free list and adds its attack.
  answer(QXUpwardProtocol::EQUIPMENT_WARRIOR,
         Value::object({{"userWarriorId", 501}, {"updateEquipments", Value::array({equipPiece(3, 1001, 5, 501)})}}));
  EXPECT_EQ(freeList(*page), (std::vector<int>{1, 2, 4}));
  EXPECT_NE(text(*page->mainClip(), "txt_add_attack"), before) << "the sword's attack is added";
  EXPECT_EQ(EquipPanel::equipIds(page->slots()), (Ids{3, 0, 0, 0, 0, 0}));
  // Reopened, the worn piece is in its slot.
  QXCompomentManager::close(ComponentType::COMPONENT_WARRIOR);
  settle();
  // Closing ends the old page, so the pointer is fetched anew. The slots are now filled from the
  // stored wearer instead of from a click.
  page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(EquipPanel::equipIds(page->slots()), (Ids{3, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(uitest::find(named(*page, "mc_equip_0"), "txt_equip")->visible());
}

TEST_F(EquipPage, AWornPieceAboveTheLevelStaysInItsSlotAndInTheRequest) {
  loginWithPieces();
  EquipPanel* page = open();
  ASSERT_NE(page, nullptr);
  auto* second = uitest::find(*uitest::find(named(*page, "mc_warriorInfo"), "mc_list_item_1"), "btn_warrior");
  ASSERT_NE(second, nullptr);
  const std::size_t warned = warnings();
  click(*second);
  EXPECT_EQ(page->userWarriorId(), 502);
  EXPECT_EQ(warnings(), warned) << "showing a warrior checks no level";
  EXPECT_EQ(EquipPanel::equipIds(page->slots()), (Ids{5, 0, 0, 0, 0, 0}));
  click(*uitest::find(*freeItem(*page, 2), "btn_equip"));
  // Nothing was sent before this click, hence the count of 0. Piece 5 needs level 10 and 502 is at
  // level 3, yet it is sent along beside the helmet, because the level is checked for the piece
  // being put on.
  EXPECT_EQ(lastSent(0), (Ids{5, 2, 0, 0, 0, 0})) << "the worn sword is not taken off behind the player's back";
  const std::size_t count = sent.size();
  click(*second);
  EXPECT_EQ(sent.size(), count) << "choosing the warrior shown changes nothing";
  EXPECT_EQ(EquipPanel::equipIds(page->slots()), (Ids{5, 2, 0, 0, 0, 0})) << "nor redraws its slots";
}

TEST_F(EquipPage, AnEmptyRosterClearsThePageAndSendsNothing) {
  EquipPanel* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->userWarriorId(), 0);
  EXPECT_EQ(text(*page->mainClip(), "txt_warrior_name"), "");
  click(named(*page, "btn_all_unload"));
  EXPECT_TRUE(sent.empty());
  // The refresh event can arrive while no warrior is shown, and the page must then neither fail
  // nor send a body for warrior 0.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::UPDATE_EQUIP_LIST_INFO);
  EXPECT_TRUE(sent.empty());
}

}  // namespace
