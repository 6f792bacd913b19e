/*
 * Follows the award helpers from gift rows, wish-pool rows and reward cards to what the player
 * sees: slots with texts and pictures, queued messages and tooltips. Gift rows become item lists,
 * the lists fill named slots of a screen built from an in-code skin, and the tests read the slots
 * back. Names, picture paths and player values in the expectations come from the base fixture; a
 * test adds its own gift rows with gifts() and gets the skinned bar from openBar().
 */
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "runtime/display/TextBox.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/Renderer.h"
#include "tests/support/TestPicture.h"
#include "tests/ui/AwardFixture.h"
#include "ui/QXAwardUtil.h"
#include "ui/QXBaseComponent.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXFadeMsgTip.h"
#include "ui/QXToolTip.h"

namespace {

using runtime::display::Group;
using runtime::display::TextBox;
using uitest::find;

// A screen whose skin holds an award bar of three slots and a wish-pool list of two rows.
class AwardScreen : public QXBaseComponent {
 public:
  // Both names have to match the skin that AwardDisplay writes, or the screen opens without its
  // parts.
  AwardScreen() {
    setAssetUrl("award.zip");
    setAssetName("AwardPanel");
  }

 protected:
  // Fills nothing, so the slots keep what the skin gave them until a test calls an award helper.
  void initializeView() override { QXCompomentManager::adjustComponentPosition(*this); }
};

// Slots and rows are numbered from 0 in their names, and the tests find them that way. The picture
// holders have alpha 0, so what is seen at an icon is what the picture loader drew.
constexpr const char* kAwardSkin = R"({"classes":[
 {"name":"AwardPanel","size":[560,300],"color":"#f4ecd8","children":[
   {"name":"txt_title","kind":"text","x":20,"y":10,"size":[300,30],"fontSize":20,"color":"#715433","text":"奖励"},
   {"name":"mc_awardBar","class":"AwardBar","x":20,"y":60},
   {"name":"mc_vowList","class":"VowList","x":20,"y":200},
   {"name":"btn_close","kind":"button","x":520,"y":8,"size":[32,32],"color":"#c0392b"}]},
 {"name":"AwardBar","size":[520,120],"children":[
   {"name":"mc_award_0","class":"AwardSlot","x":0},
   {"name":"mc_award_1","class":"AwardSlot","x":175},
   {"name":"mc_award_2","class":"AwardSlot","x":350}]},
 {"name":"AwardSlot","size":[165,110],"color":"#e0d0a8","children":[
   {"name":"loader_award_icon","kind":"clip","x":60,"y":6,"size":[48,48],"alpha":0},
   {"name":"txt_award_name","kind":"text","x":5,"y":58,"size":[155,24],"fontSize":14},
   {"name":"txt_award_times","kind":"text","x":5,"y":82,"size":[155,24],"fontSize":14,"color":"#333333"}]},
 {"name":"VowList","size":[520,80],"children":[
   {"name":"mc_list_item_0","class":"VowRow","x":0},
   {"name":"mc_list_item_1","class":"VowRow","x":260}]},
 {"name":"VowRow","size":[250,70],"color":"#d8c8a0","children":[
   {"name":"mc_loader","kind":"clip","x":4,"y":10,"size":[48,48],"alpha":0},
   {"name":"txt_award_name","kind":"text","x":60,"y":8,"size":[180,24],"fontSize":14},
   {"name":"txt_num","kind":"text","x":60,"y":36,"size":[180,24],"fontSize":14}]}]})";

class AwardDisplay : public uitest::AwardFixture {
 protected:
  // Written here so that it is in place before openBar() opens the screen that uses it.
  AwardDisplay() { writeSkin("award.zip", kAwardSkin); }
  // settle() has to run between opening and searching, so that the skin's parts are on the stage.
  // The reference points at a part of that screen and is good while the screen stays open.
  Group& openBar() {
    QXCompomentManager::open<AwardScreen>("awardTest");
    settle();
    auto* bar = dynamic_cast<Group*>(find(*stage, "mc_awardBar"));
    EXPECT_NE(bar, nullptr);
    return *bar;
  }
  // i has to be a slot the bar has, as the result of the lookup is dereferenced unchecked.
  static Group& slot(Group& bar, int i) { return *dynamic_cast<Group*>(bar.childByName("mc_award_" + std::to_string(i))); }
  // Gives the HTML source for an HTML box and the plain text otherwise, which is why the expected
  // award names below include their tags.
  static std::string text(Group& part, const char* child) {
    auto* box = dynamic_cast<TextBox*>(part.childByName(child));
    return box->isHtml() ? box->htmlText() : box->text();
  }
  std::shared_ptr<QXGiftTemplate> gift(int id) { return QXTemplateDataManager::instance()->giftLoader->getValue(id); }
};

// The fields compared for whole lists; style, source and template_ are checked on single items.
struct Expected {
  std::string cls;
  std::string type;
  double count;
};

std::vector<Expected> kinds(const std::vector<QXAwardItem>& items) {
  std::vector<Expected> out;
  for (const auto& item : items) out.push_back({item.cls, item.type, item.count});
  return out;
}

// Counts are compared exactly, so the 440 of the silver formula has to arrive without a fraction.
bool operator==(const Expected& a, const Expected& b) { return a.cls == b.cls && a.type == b.type && a.count == b.count; }
// The test library uses this when a comparison fails, so a mismatch prints the three fields.
std::ostream& operator<<(std::ostream& os, const Expected& e) { return os << e.cls << "/" << e.type << "/" << e.count; }

TEST_F(AwardDisplay, GiftRowsGiveTheirItemsInKindOrder) {
  // Columns: id name equip gold loot silver fragment sundry preference silverChange energy souls crystal
  // wishGold wishSilver honour flower exp decoration.
  gifts("1\t金银宝\t0\t50\t1\t200\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "2\t变银\t0\t50\t1\t200\t0\t0\t0\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "3\t礼物\t0\t0\t0\t0\t0\t0\t0:3,12:1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "4\t全部\t1001\t1\t1\t2\t9\t3001:4\t11:5\t0\t6\t2001:7\t8\t9\t10\t11\t12\t0\t0\n"
        "5\t缺行\t1002\t0\t99\t0\t0\t3999:1\t77:1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "6\t空\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n");
  struct Case {
    int gift;
    std::vector<Expected> items;
  };
  // Gifts 1 and 2 hold the same amounts and differ in the silver-change column, which turns 200
  // into 440. Gift 4 fills almost the whole row and so fixes the order of kinds, which is not the
  // column order: equipment is the third column but comes second to last.
  const Case cases[] = {
      {1, {{"Gold", "金币", 50}, {"Silver", "银币", 200}, {"Loot", "圣杯", 1}}},
      // The sample module's "prize_silver": 200 x (1 + 12 / 10).
      {2, {{"Gold", "金币", 50}, {"Silver", "银币", 440}, {"Loot", "圣杯", 1}}},
      {3, {{"Preference", "玫瑰", 1}}},  // the entry of preference id 0 is skipped
      {4,
       {{"Gold", "金币", 1}, {"Silver", "银币", 2}, {"Loot", "圣杯", 1}, {"Preference", "苹果", 5}, {"Energy", "体力", 6},
        {"Soul", "攻击之魂", 7}, {"Sundry", "经验卡", 4}, {"CrystalExp", "经验球经验", 8},
        {"WishGoldenCount", "金许愿币", 9}, {"WishSilveryCount", "银许愿币", 10}, {"Honour", "荣誉", 11},
        {"Flower", "鲜花", 12}, {"Equip", "木剑", 1}, {"Piece", "装备碎片", 9}}},
      {5, {}},  // ids the tables lack give nothing
      {6, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(kinds(QXAwardUtil::getAwardContent(*gift(c.gift))), c.items) << "gift " << c.gift;

  // The indexes follow the list of gift 4 above: 0 gold, 2 loot, 4 energy, 6 sundry, 12 equipment.
  // A loot has its own name as type and the general word for its kind as style.
  const auto all = QXAwardUtil::getAwardContent(*gift(4));
  EXPECT_EQ(all[2].style, "宝物");
  EXPECT_EQ(all[2].source, "ui_assets/decoration/4001.gif?ver=1_");
  EXPECT_EQ(all[0].source, "ui_assets/default/gold.gif?ver=1_");
  EXPECT_EQ(all[6].style, "经验卡");  // a sundry is announced under its own name
  EXPECT_EQ(all[4].template_, gift(4));  // energy stands for the gift row
  EXPECT_EQ(all[12].source, "ui_assets/equipment/8001.gif?ver=1_");
  // Equipment comes without a template, so code that reads template_ has to allow for null.
  EXPECT_EQ(all[12].template_, nullptr);
}

TEST_F(AwardDisplay, BarSlotsShowTheItemsAndHideTheRest) {
  gifts("1\t金银宝\t0\t50\t1\t200\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "4\t全部\t1001\t1\t1\t2\t9\t3001:4\t11:5\t0\t6\t2001:7\t8\t9\t10\t11\t12\t0\t0\n"
        "6\t空\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n");
  Group& bar = openBar();
  // Without a gift there is no list at all, unlike gift 6 further down, which has no awards and
  // gives an empty one.
  EXPECT_FALSE(QXAwardUtil::showMCAwardBar(&bar, nullptr).has_value());

  // Gold, silver and loot take the three slots; the returned list is where a caller finds the
  // other eleven items.
  const auto full = QXAwardUtil::showMCAwardBar(&bar, gift(4).get());
  ASSERT_TRUE(full);
  EXPECT_EQ(full->size(), 14u);  // more than the three slots: every item comes back
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(slot(bar, i).visible());

  // The bar is filled again with no removal in between, so the texts and data of the former gift
  // have to be overwritten.
  const auto three = QXAwardUtil::showMCAwardBar(&bar, gift(1).get());
  ASSERT_EQ(three->size(), 3u);
  EXPECT_EQ(text(slot(bar, 0), "txt_award_name"), "<b><font color=\"#715433\" size=\"14\">金币</font></b>");
  EXPECT_EQ(text(slot(bar, 1), "txt_award_times"), "× 200");
  EXPECT_EQ(text(slot(bar, 2), "txt_award_times"), "× 1");
  // With its children closed to the mouse, the slot itself receives the pointer events, and the
  // slot is what carries SLOT_DATA.
  EXPECT_FALSE(slot(bar, 0).mouseChildren());
  EXPECT_TRUE(slot(bar, 0).mouseEnabled());
  // The pointer form of any_cast gives null for another type instead of throwing, so the assert
  // below catches wrong slot data.
  const auto* data = std::any_cast<QXAwardItem>(slot(bar, 2).property(QXAwardUtil::SLOT_DATA));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->cls, "Loot");
  // Slots are filled in order, so the last path asked for belongs to the third one, the loot.
  EXPECT_EQ(pictures.back(), "ui_assets/decoration/4001.gif?ver=1_");

  EXPECT_TRUE(QXAwardUtil::showMCAwardBar(&bar, gift(6).get())->empty());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(slot(bar, i).visible()) << i;

  // Gift 6 had nothing to show, so the slots are filled once more to give the removal something to
  // take away. A null bar is accepted and ignored.
  QXAwardUtil::showMCAwardBar(&bar, gift(1).get());
  QXAwardUtil::removeMCAwardBar(&bar);
  QXAwardUtil::removeMCAwardBar(nullptr);
  auto* holder = dynamic_cast<Group*>(slot(bar, 0).childByName("loader_award_icon"));
  EXPECT_EQ(holder->numChildren(), 0u);
  EXPECT_EQ(text(slot(bar, 1), "txt_award_times"), "× 200");  // texts stay
}

// A skin whose slot lacks its parts is logged and skipped, not a crash.
TEST_F(AwardDisplay, ASlotWithoutItsPartsIsSkipped) {
  gifts("1\t金银宝\t0\t50\t1\t200\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n");
  // Built by hand without a screen: a child with a slot's name but no icon or texts in it, and one
  // whose name is not a slot's.
  auto bar = std::make_shared<Group>();
  auto bare = std::make_shared<Group>();
  bare->setName("mc_award_0");
  bar->addChild(bare);
  auto stray = std::make_shared<Group>();
  stray->setName("mc_other");
  bar->addChild(stray);
  const auto items = QXAwardUtil::showMCAwardBar(bar.get(), gift(1).get());
  // The list follows from the gift, not from what could be shown.
  EXPECT_EQ(items->size(), 3u);
  EXPECT_TRUE(bare->visible());
}

TEST_F(AwardDisplay, MergedGiftsKeepEveryKind) {
  gifts("1\t金银宝\t0\t50\t1\t200\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "7\t花魂\t1001\t30\t0\t100\t0\t3001:2\t12:1\t0\t0\t2001:1\t0\t0\t0\t0\t5\t0\t0\n");
  Group& bar = openBar();
  // Made by hand with the name and picture number of preference 11, as the stack carries a
  // template and not a table id.
  auto apples = std::make_shared<QXWarriorPreferTemplate>();
  apples->name = "苹果";
  apples->assets_id = 5011;
  const QXAwardUtil::PreferenceStack stack{apples, 3};
  // Amounts of one kind add up: gold 50 + 30 = 80, silver 200 + 100 = 300. Gift 404 is not in the
  // table and adds nothing. The caller's stack leads, then the other preference, so gold lands in
  // the third slot.
  const auto merged = QXAwardUtil::showMCAwardWithGifts(&bar, {1, 7, 404}, &stack);
  // Preference names, then gold, silver, ..., then loot names; then the rest in first appearance.
  const std::vector<Expected> want = {{"Preference", "苹果", 3}, {"Preference", "玫瑰", 1}, {"Gold", "金币", 80},
                                      {"Silver", "银币", 300},   {"Loot", "圣杯", 1},       {"Soul", "攻击之魂", 1},
                                      {"Sundry", "经验卡", 2},   {"Flower", "鲜花", 5},     {"Equip", "木剑", 1}};
  EXPECT_EQ(kinds(merged), want);
  // Names are formatted differently here than by showMCAwardBar(): another colour, no bold and no
  // size.
  EXPECT_EQ(text(slot(bar, 2), "txt_award_name"), "<b><font color=\"#7f623f\">金币</font></b>");
  EXPECT_EQ(text(slot(bar, 2), "txt_award_times"), "× 80");

  // Fewer items than slots: the empty ones hide, a filled slot is not shown again.
  slot(bar, 0).setVisible(false);
  // Slot 0 receives the item yet stays hidden, as this call hides empty slots and leaves a filled
  // one's visibility alone. A caller that reuses a bar has to show its slots itself.
  const auto one = QXAwardUtil::showMCAwardWithGifts(&bar, {}, &stack);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_FALSE(slot(bar, 0).visible());
  EXPECT_FALSE(slot(bar, 1).visible());
  const QXAwardUtil::PreferenceStack owed{apples, -2};
  QXAwardUtil::showMCAwardWithGifts(&bar, {}, &owed);
  EXPECT_EQ(text(slot(bar, 0), "txt_award_times"), "-2");  // a negative count shows bare
}

TEST_F(AwardDisplay, WishPoolRowsShowNameColourAndPoints) {
  // The bar is not used; opening it puts the screen with mc_vowList on the stage.
  Group& bar = openBar();
  (void)bar;
  auto* list = dynamic_cast<Group*>(find(*stage, "mc_vowList"));
  ASSERT_NE(list, nullptr);
  const auto rows = QXTemplateDataManager::instance()->vowAwardTemplateLoader->getValues();
  // One row for a list of two places, so the second place has to hide.
  const std::vector<std::shared_ptr<QXPoolVowAwardTemplate>> one{rows[0]};
  QXAwardUtil::showMCAwardWithVow(list, &one);
  auto& row0 = *dynamic_cast<Group*>(list->childByName("mc_list_item_0"));
  auto& row1 = *dynamic_cast<Group*>(list->childByName("mc_list_item_1"));
  EXPECT_TRUE(row0.visible());
  EXPECT_FALSE(row1.visible());
  // Drop type 1 with drop id 11 gives the name, and the row's quality 2 gives the colour.
  EXPECT_EQ(text(row0, "txt_award_name"), "<font color=\"#4c8a23\">苹果</font>");
  // The 7 is the player's princess wish count, not an amount from the table row.
  EXPECT_EQ(text(row0, "txt_num"), "x7");
  // A null list counts as an empty one and hides the row that was just shown.
  QXAwardUtil::showMCAwardWithVow(list, nullptr);
  EXPECT_FALSE(row0.visible());

  EXPECT_FALSE(QXAwardUtil::showVowAwardToolTips(nullptr).has_value());
  const auto records = QXAwardUtil::showVowAwardToolTips(&rows);
  ASSERT_EQ(records->size(), 2u);
  EXPECT_EQ(records->at(1).cls, "Sundry");
  EXPECT_EQ(records->at(1).quality, "#7f623f");  // quality 0 counts as 1
  EXPECT_EQ(records->at(0).dicePoint, 7);
}

TEST_F(AwardDisplay, CardsAreParsedFoundAndAnnounced) {
  // The preload row ties FadeMsg to fade.zip. Row and skin are set before init(), so that the
  // message tip finds them.
  setPreloadRows("FadeMsg\tfade.zip\t1\t2\n");
  writeSkin("fade.zip", R"({"classes":[{"name":"FadeBG","size":[500,120]},
    {"name":"PicDoubleTxtMC","size":[400,60],"children":[{"name":"loader","kind":"clip","size":[50,50]},
     {"name":"txt_0","kind":"text","size":[400,30]},{"name":"txt_1","kind":"text","y":30,"size":[400,30]}]}]})");
  QXFadeMsgTip::init(*stage);
  settle();
  runtime::amf::Value list = runtime::amf::Value::array();
  // The columns are kind, card id and value. The value is an amount for gold, silver, honour and
  // flowers but a table id for loots, preferences and warrior presents: {4, 5, 2} is loot 2, not
  // two loots.
  const int raw[][3] = {{10, 1, 100}, {1, 2, 250}, {11, 3, 5}, {12, 4, 6}, {4, 5, 2},
                        {3, 6, 12},   {15, 7, 3001}, {2, 8, 9}, {14, 9, 1}, {4, 10, 999}};
  for (const auto& r : raw) {
    runtime::amf::Value card = runtime::amf::Value::object();
    card.set("ct", r[0]);
    card.set("id", r[1]);
    card.set("value", r[2]);
    list.push(card);
  }
  const auto cards = QXAwardUtil::parseCards(list);
  ASSERT_EQ(cards.size(), 10u);
  // Cards are looked up by their id: 8 finds {2, 8, 9}, whose kind 2 is manor experience, and an
  // unknown id gives null.
  ASSERT_NE(QXAwardUtil::getCardInfoById(8, cards), nullptr);
  EXPECT_EQ(QXAwardUtil::getCardInfoById(8, cards)->ct, QXRewardCardInfo::MANOR_EXP);
  EXPECT_EQ(QXAwardUtil::getCardInfoById(42, cards), nullptr);

  struct Case {
    int id;
    std::string first, second, picture;  // empty first: nothing announced
  };
  // Amounts are joined to the kind's name, as in 金币100, while things named by a table id are
  // announced under their own name with ×1.
  const Case cases[] = {
      {1, "金币", "金币100", "ui_assets/default/gold.gif?ver=1_"},
      {2, "银币", "银币250", "ui_assets/default/silver.gif?ver=1_"},
      {3, "荣誉", "荣誉5", "ui_assets/default/honour.gif?ver=1_"},
      {4, "鲜花", "鲜花6", "ui_assets/default/flower.gif?ver=1_"},
      {5, "宝物", "王冠×1", "ui_assets/decoration/4002.gif?ver=1_"},
      {6, "礼物", "玫瑰×1", "ui_assets/item/5012.gif?ver=1_"},
      {7, "勇士礼物", "经验卡×1", "ui_assets/item/9101.gif?ver=1_"},
      {8, "", "", ""},   // manor experience
      {9, "", "", ""},   // inn
      {10, "", "", ""},  // a loot the table lacks
  };
  for (const auto& c : cases) {
    // Messages pile up over the loop, so growth by one is checked and not the total. A silent card
    // must leave the size as it was.
    const std::size_t before = QXFadeMsgTip::infos().size();
    QXAwardUtil::setRewardInfo(*QXAwardUtil::getCardInfoById(c.id, cards));
    const auto& queued = QXFadeMsgTip::infos();
    if (c.first.empty()) {
      EXPECT_EQ(queued.size(), before) << "card " << c.id;
      continue;
    }
    ASSERT_EQ(queued.size(), before + 1) << "card " << c.id;
    EXPECT_EQ(queued.back().type, QXFadeMsgTip::PIC_NORM_AWARD);
    // The brackets belong to the search: >金币< matches a text that fills its tag and would not
    // match >金币100<.
    EXPECT_NE(queued.back().info.txt0.find(">" + c.first + "<"), std::string::npos) << queued.back().info.txt0;
    EXPECT_NE(queued.back().info.txt1.find(">" + c.second + "<"), std::string::npos) << queued.back().info.txt1;
    EXPECT_EQ(queued.back().info.pic, c.picture);
  }

  // Filling three controls from a card.
  auto name = std::make_shared<TextBox>();
  auto count = std::make_shared<TextBox>();
  auto holder = std::make_shared<Group>();
  QXAwardUtil::showCardsInfo(*QXAwardUtil::getCardInfoById(5, cards), name.get(), holder.get(), count.get());
  EXPECT_EQ(name->text(), "王冠");
  EXPECT_EQ(count->text(), "1");
  // The three controls are used again without being emptied. The last check rests on this order: a
  // flower card sets nothing, so the silver texts of this call are still there.
  QXAwardUtil::showCardsInfo(*QXAwardUtil::getCardInfoById(2, cards), name.get(), holder.get(), count.get());
  EXPECT_EQ(name->text(), "银币");
  EXPECT_EQ(count->text(), "250");
  QXAwardUtil::showCardsInfo(*QXAwardUtil::getCardInfoById(4, cards), name.get(), holder.get(), count.get());
  EXPECT_EQ(name->text(), "银币");  // flowers change nothing
}

// The award screen with its bar and wish-pool rows, rendered headless.
TEST_F(AwardDisplay, Screenshot) {
  gifts("1\t金银宝\t0\t50\t1\t200\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n");
  Group& bar = openBar();
  QXAwardUtil::showMCAwardBar(&bar, gift(1).get());
  const auto rows = QXTemplateDataManager::instance()->vowAwardTemplateLoader->getValues();
  QXAwardUtil::showMCAwardWithVow(dynamic_cast<Group*>(find(*stage, "mc_vowList")), &rows);
  runtime::render::Canvas canvas(800, 480);
  runtime::render::Renderer().renderStage(*stage, canvas, runtime::render::Quality::High);
  const auto path = testsupport::testPicturePath("award_screenshot.png");
  // The picture is written before the pixel is checked, so it is there to look at when that check
  // fails.
  ASSERT_TRUE(canvas.writePng(path.string()));
  // The icon holder starts at (60, 6) in its slot and is 48 wide and high, so (84, 30) is its
  // middle, well inside the 40 by 40 box drawn in it. localToGlobal() adds the positions of the
  // slot and the parts around it.
  const auto icon = find(bar, "mc_award_0")->localToGlobal({84, 30});
  // Slot 0 shows gold, whose picture path lies in the default directory and is therefore painted
  // 0xF0C040. The mask leaves the top byte out of the comparison.
  EXPECT_EQ(canvas.pixel(static_cast<int>(icon.x), static_cast<int>(icon.y)) & 0xFFFFFF, 0xF0C040u);
  std::cout << "screenshot: " << path << "\n";
}

}  // namespace

namespace {

// A card's tooltip: a text tip for amounts, the fruit tip for a loot or a
// preference, nothing for the other kinds.
TEST_F(AwardDisplay, CardTooltipsByKind) {
  // Both tip skins come from one archive. SingleTextTip has just a background in it, so the txt_0
  // read below is added by the tip's own code.
  setPreloadRows("ToolTipAsset\ttooltip.zip\t1\t2\n");
  writeSkin("tooltip.zip", R"({"classes":[
   {"name":"SingleTextTip","size":[40,20],"children":[{"name":"mc_tip_bg","kind":"clip","size":[40,20]}]},
   {"name":"Tip_fruit","size":[150,80],"children":[
     {"name":"loader_pic","kind":"clip","size":[40,40]},
     {"name":"txt_0","kind":"text","x":45,"size":[100,20]},{"name":"txt_1","kind":"text","x":45,"y":20,"size":[100,20]},
     {"name":"txt_2","kind":"text","x":45,"y":40,"size":[100,20]}]}]})");
  struct Case {
    int ct, value;
    std::string tip;   // the tip's skin class; empty: none
    std::string text;  // what its first line shows
  };
  // The value is an amount for gold and flowers, but a table id for a loot or a preference: loot 2
  // is 王冠 and preference 12 is 玫瑰. Warrior presents get no tip although they are announced as
  // messages.
  const Case cases[] = {
      {QXRewardCardInfo::GOLD, 100, "SingleTextTip", "金币"},
      {QXRewardCardInfo::FLOWER, 3, "SingleTextTip", "鲜花"},
      {QXRewardCardInfo::LOOT, 2, "Tip_fruit", "王冠"},
      {QXRewardCardInfo::PREFERENCE, 12, "Tip_fruit", "玫瑰"},
      {QXRewardCardInfo::WARRIOR_PRESENTS, 3001, "", ""},
      {QXRewardCardInfo::MANOR_EXP, 5, "", ""},
  };
  for (const auto& c : cases) {
    // The former tip has to go first, or a kind that opens none would be checked against the tip
    // of the case before it.
    QXToolTip::hide();
    settle();
    QXRewardCardInfo card;
    card.ct = c.ct;
    card.value = c.value;
    QXAwardUtil::showCardsTips(card);
    settle();
    auto* tip = QXToolTip::currentTip();
    if (c.tip.empty()) {
      EXPECT_EQ(tip, nullptr) << c.ct;
      continue;
    }
    ASSERT_NE(tip, nullptr) << c.ct;
    EXPECT_EQ(tip->name(), c.tip);
    auto* first = dynamic_cast<TextBox*>(QXToolTip::getCurrentSubChild("txt_0"));
    ASSERT_NE(first, nullptr) << c.ct;
    EXPECT_NE(first->htmlText().find(c.text), std::string::npos) << first->htmlText();
  }
}

}  // namespace
