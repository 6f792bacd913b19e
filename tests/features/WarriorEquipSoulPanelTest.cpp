/*
 * Exercises the page that sets souls into the six holes of a worn piece and takes them out again.
 * Plain tests cover the rule that picks a hole and the six-id list a request carries; the screen
 * tests then follow a click through warning or request to the server's answer. The answer has the
 * last word: stack counts change when it arrives, and it may also move souls between holes. Pieces
 * and stacks reach their stores before the page opens, and the first piece worn is then selected
 * without a click.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/QXGlobaldef.h"
#include "features/warriors/screens/QXWarriorEquipSoulSubPanel.h"
#include "network/QXUpwardProtocol.h"
#include "templates/QXItemSoulInfoTemplate.h"
#include "tests/features/WarriorScreenFixture.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXUiFunction.h"
#include "ui/QXUiTexts.h"

namespace {

using namespace warriorscreentest;
using SoulPanel = QXWarriorEquipSoulSubPanel;
using Ids = std::vector<std::int32_t>;
using Placement = SoulPanel::Placement;

// Souls travel as a byte array with four bytes per id, the highest byte first: 2001 is 0x07D1 and
// becomes 00 00 07 D1. Six holes therefore take 24 bytes.
Value inlaidSouls(const Ids& ids) {
  std::vector<std::uint8_t> bytes;
  for (std::int32_t id : ids)
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>((id >> shift) & 0xff));
  return Value::byteArray(bytes);
}

Value soulPiece(int id, int equipmentId, int wearer, const Ids& inlaid) {
  return Value::object({{"userEquipmentId", id}, {"equipWarriorId", wearer}, {"equipmentId", equipmentId}, {"lvl", 1},
                        {"souls", inlaidSouls(inlaid)}});
}

// The first id names the stack and soulId the kind of soul in it. Later answers repeat the stack's
// id to change its count, as with stack 8 of soul 2201.
Value soulStack(int id, int soulId, int num) {
  return Value::object({{"id", id}, {"num", num}, {"type", 2}, {"itemId", soulId}});
}

// The id is derived from the type so that an expected list shows which soul sits where: type 8
// becomes 108. Keeping the two numbers different also exposes code that mixes them up.
std::shared_ptr<QXItemSoulInfoTemplate> soulOfType(std::int32_t type) {
  auto soul = std::make_shared<QXItemSoulInfoTemplate>();
  soul->type = type;
  soul->id = 100 + type;
  return soul;
}

TEST(WarriorEquipSoulRules, TheHoleWalk) {
  const auto a = soulOfType(8), b = soulOfType(7), c = soulOfType(11);
  struct Case {
    SoulPanel::Holes holes;
    std::int32_t type;
    SoulPanel::Place place;
    const char* why;
  };
  // The cases fix the order of the checks. A full piece is reported first, then a soul of the same
  // type in whichever hole, and after that the first empty hole is taken. Testing for the gap
  // before the type would let a second soul of type 7 in at hole 0 of the fourth case.
  const Case cases[] = {
      {{}, 8, {Placement::Hole, 0}, "an empty piece takes it in hole 0"},
      {{a, b}, 8, {Placement::SameType}, "type A is in hole 0"},
      {{a, b}, 11, {Placement::Hole, 2}, "a third type goes into hole 2"},
      {{nullptr, b, c}, 7, {Placement::SameType}, "behind a gap still counts"},
      {{nullptr, b, c}, 8, {Placement::Hole, 0}, "the gap is the first empty hole"},
      {{a, b, c, soulOfType(1), soulOfType(2), soulOfType(3)}, 4, {Placement::Full}, "six souls: full"},
      {{a, b, c, soulOfType(1), soulOfType(2), soulOfType(3)}, 8, {Placement::Full}, "full comes before the type"},
  };
  for (const Case& k : cases) EXPECT_EQ(SoulPanel::placeSoul(k.holes, k.type), k.place) << k.why;
  EXPECT_EQ(SoulPanel::equipSoulIdList({a, b, c}), (Ids{108, 107, 111, 0, 0, 0}));
  // A gap is written as 0 and not closed up, so soul 107 keeps position 1. The server can tell
  // from the position which hole is meant.
  EXPECT_EQ(SoulPanel::equipSoulIdList({nullptr, b}), (Ids{0, 107, 0, 0, 0, 0}));
}

// 501 wears piece 1 (木剑, souls 2001 attack and 2101 speed) and piece 2 (皮帽, none); stacks 2001 x4,
// 2101 x1, 2201 x2 (hit points).
class SoulPage : public WarriorScreen {
 protected:
  SoulPage() { pushTasks(0, "ing", 24400); }
  void loginWithSouls() {
    login();
    equipmentStore.onLoginRecvEquimentInfo(
        Value::object({{"equipments", Value::array({soulPiece(1, 1001, 501, {2001, 2101, 0, 0, 0, 0}),
                                                    soulPiece(2, 1002, 501, {0, 0, 0, 0, 0, 0})})}}));
    itemStore.onRecvItemInfo(Value::object(
        {{"items", Value::array({soulStack(6, 2001, 4), soulStack(7, 2101, 1), soulStack(8, 2201, 2)})}}));
  }
  SoulPanel* open() { return openPage<SoulPanel>(4); }
  Node& named(SoulPanel& page, std::string_view name) {
    Node* node = uitest::find(*page.mainClip(), name);
    EXPECT_NE(node, nullptr) << name;
    return *node;
  }
  // Items are looked up by the soul's id, not by the stack's: 2201 finds stack 8.
  Node* stackItem(SoulPanel& page, int soulId) { return pagerItem(named(page, "mc_soul"), soulId); }
  // A stack that is not listed reads as "gone", which cannot be mistaken for a count such as "x1".
  std::string stackText(SoulPanel& page, int soulId) {
    Node* item = stackItem(page, soulId);
    return item ? text(*item, "txt_num") : "gone";
  }
  Node& hole(SoulPanel& page, int i) {
    return *uitest::find(*uitest::find(named(page, "mc_equip_soul_list"), "mc_soul_" + std::to_string(i)), "mc_bg");
  }
  // No value means that nothing was sent since the count was taken, unlike six zeros, which would
  // be a request for an empty piece.
  std::optional<Ids> lastSent(std::size_t before) {
    if (sent.size() == before) return std::nullopt;
    EXPECT_EQ(sent.back().first, QXUpwardProtocol::EQUIPMENT_SOUL);
    Ids ids;
    for (std::size_t i = 0; i < sent.back().second["equipSouls"].size(); ++i)
      ids.push_back(sent.back().second["equipSouls"][i].toInt());
    return ids;
  }
  std::string lastWarning() const {
    return QXScrollMessage::lineCount() ? QXScrollMessage::lineAt(QXScrollMessage::lineCount() - 1)->text : "";
  }
};

TEST_F(SoulPage, SetAndTakeOutThenTheAnswerRedraws) {
  loginWithSouls();
  SoulPanel* page = open();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->currentSelectEquip(), nullptr);
  EXPECT_EQ(page->currentSelectEquip()->userEquipmentId, 1) << "the lowest type worn is selected";
  EXPECT_EQ(SoulPanel::equipSoulIdList(page->holes()), (Ids{2001, 2101, 0, 0, 0, 0}));
  EXPECT_EQ(stackText(*page, 2201), "x2");

  // Soul 2001 already sits in hole 0, so the same-type rule refuses it with a warning although
  // holes 2 to 5 are empty.
  click(*uitest::find(*stackItem(*page, 2001), "btn_soul"));
  EXPECT_EQ(lastSent(0), std::nullopt);
  EXPECT_EQ(lastWarning(), QXUiTexts::localMessage("equipSoulHasAdded"));
  EXPECT_TRUE(uitest::find(*stackItem(*page, 2001), "mc_selected")->visible()) << "the stack is marked all the same";

  // Hit points are a type the piece lacks, and holes 0 and 1 are taken, so the soul goes into hole
  // 2. The request repeats the two souls already there.
  click(*uitest::find(*stackItem(*page, 2201), "btn_soul"));
  EXPECT_EQ(lastSent(0), (Ids{2001, 2101, 2201, 0, 0, 0}));
  EXPECT_EQ(sent.back().second["userEquipmentId"].toInt(), 1);
  EXPECT_EQ(stackText(*page, 2201), "x2") << "the count waits for the answer";
  // The answer holds both sides of the change: the piece with its third soul, and stack 8 down
  // from 2 to 1.
  answer(QXUpwardProtocol::EQUIPMENT_SOUL,
         Value::object({{"updateEquipment", soulPiece(1, 1001, 501, {2001, 2101, 2201, 0, 0, 0})},
                        {"updateItems", Value::array({soulStack(8, 2201, 1)})}}));
  EXPECT_EQ(stackText(*page, 2201), "x1");

  std::size_t before = sent.size();
  click(hole(*page, 0));
  EXPECT_EQ(lastSent(before), (Ids{0, 2101, 2201, 0, 0, 0})) << "0 in place of the soul taken out";
  before = sent.size();
  // The holes now read 0, 2101, 2201. A search that stopped at empty hole 0 would set a second
  // speed soul there, so the refusal proves that the holes behind it are looked at too.
  click(*uitest::find(*stackItem(*page, 2101), "btn_soul"));
  EXPECT_EQ(lastSent(before), std::nullopt) << "speed sits behind the gap";
  // The server returns the piece without the gap, so speed moves from hole 1 to hole 0, and the
  // soul taken out raises stack 6 from 4 to 5.
  answer(QXUpwardProtocol::EQUIPMENT_SOUL,
         Value::object({{"updateEquipment", soulPiece(1, 1001, 501, {2101, 2201, 0, 0, 0, 0})},
                        {"updateItems", Value::array({soulStack(6, 2001, 5)})}}));
  EXPECT_EQ(SoulPanel::equipSoulIdList(page->holes()), (Ids{2101, 2201, 0, 0, 0, 0})) << "the answer closes the gap";
  EXPECT_EQ(stackText(*page, 2001), "x5");
  EXPECT_EQ(text(*uitest::find(named(*page, "mc_equip_soul_list"), "mc_soul_0"), "txt_name"), "佩戴后攻速提高");
  before = sent.size();
  // After the answer souls fill holes 0 and 1, which leaves hole 3 empty.
  click(hole(*page, 3));
  EXPECT_EQ(sent.size(), before) << "an empty hole does nothing";

  // The helmet's holes: empty, its slot framed.
  click(*uitest::find(*uitest::find(named(*page, "mc_warriorEquipList"), "mc_soul_1"), "btn_equip_warrior"));
  EXPECT_EQ(page->currentSelectEquip()->userEquipmentId, 2);
  EXPECT_EQ(SoulPanel::equipSoulIdList(page->holes()), (Ids{0, 0, 0, 0, 0, 0}));
  auto* helmet = dynamic_cast<runtime::display::Clip*>(uitest::find(named(*page, "mc_warriorEquipList"), "mc_soul_1"));
  ASSERT_NE(helmet, nullptr);
  EXPECT_EQ(helmet->currentLabel(), "frame_selected");
  before = sent.size();
  // Piece 1 fills slot 0 and piece 2 slot 1, so slot 4 holds nothing and the helmet stays
  // selected.
  click(*uitest::find(*uitest::find(named(*page, "mc_warriorEquipList"), "mc_soul_4"), "btn_equip_warrior"));
  EXPECT_EQ(page->currentSelectEquip()->userEquipmentId, 2) << "an empty slot selects nothing";
}

TEST_F(SoulPage, AWarriorWearingNothingOnlyWarns) {
  login();
  // The stack gives the test something to click. No equipment is loaded, so 501 is shown without a
  // piece to take the soul.
  itemStore.onRecvItemInfo(Value::object({{"items", Value::array({soulStack(8, 2201, 2)})}}));
  SoulPanel* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->currentSelectEquip(), nullptr);
  EXPECT_EQ(SoulPanel::equipSoulIdList(page->holes()), (Ids{0, 0, 0, 0, 0, 0}));
  click(*uitest::find(*stackItem(*page, 2201), "btn_soul"));
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(lastWarning(), QXUiTexts::localMessage("addEquip"));
}

TEST_F(SoulPage, AnEmptyRosterClearsThePage) {
  // The soul list does not depend on a warrior: with stacks loaded but no login, the item is there
  // to be clicked and must send nothing.
  itemStore.onRecvItemInfo(Value::object({{"items", Value::array({soulStack(8, 2201, 2)})}}));
  SoulPanel* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->currentSelectWarrior(), nullptr);
  EXPECT_EQ(page->currentSelectEquip(), nullptr);
  click(*uitest::find(*stackItem(*page, 2201), "btn_soul"));
  EXPECT_TRUE(sent.empty());
  // The update event must also be harmless when neither a warrior nor a piece is selected.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::UPDATE_EQUIP_SOULS);
  EXPECT_TRUE(sent.empty());
}

}  // namespace
