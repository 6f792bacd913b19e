/*
 * Checks the tips that QXToolTipManager builds, first as plain data and then as text on the
 * displayed clip. The Builders fixture loads small template tables, the tests call the builder
 * methods with fixed records, and flat and valueOf turn the resulting entries into strings to
 * compare. The Shown fixture adds a skin movie and a player, calls the show methods and, after
 * settle, reads the text boxes of the current tip. Tables, player source, session and UI context
 * are reached through global access points, so whatever a tip reads must be set before it is built
 * or shown.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/QXSession.h"
#include "tests/support/RowTable.h"
#include "tests/ui/TipRecords.h"
#include "tests/ui/UiFixture.h"
#include "runtime/display/TextBox.h"
#include "ui/IUiAchievements.h"
#include "ui/IUiPlayerItems.h"
#include "ui/QXToolTipManager.h"
#include "ui/QXUiContext.h"

namespace {

using uitest::Piece;
using uitest::Warrior;
using Tip = QXToolTipManager::Tip;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Each entry as (child, what it shows): texts as their text, other kinds as "<kind>:<value>".
Pairs flat(const Tip& tip) {
  Pairs out;
  for (const auto& e : tip.entries) {
    // A missing value becomes the word null, so it can't pass for an entry that holds empty text.
    std::string v = e.value.isNullish() ? "null" : e.value.toText();
    // These two kinds carry an object and not a text, so the two numbers are read out of it:
    // curValue 5 and maxValue 5 give "5/5", which ends up as "numStepper:5/5".
    if (e.type == QXToolTipData::NUM_STEPPER || e.type == QXToolTipData::PROGRESS_BAR)
      v = std::to_string(e.value["curValue"].toInt()) + "/" + std::to_string(e.value["maxValue"].toInt());
    // A count-down keeps its seconds and its format apart: 90 with hh:mm:ss becomes "time:90
    // hh:mm:ss" once the kind is in front.
    if (e.type == QXToolTipData::TIME) v = std::to_string(e.value["time"].toInt()) + " " + e.value["format"].toText();
    // Plain text goes in without a prefix, so a picture or count-down put where a text belongs
    // makes the comparison fail.
    out.emplace_back(e.assetName, e.type == QXToolTipData::TEXT ? v : e.type + ":" + v);
  }
  return out;
}

// What the child ends up showing: entries apply in order, so the last one for it.
std::string valueOf(const Tip& tip, const std::string& child) {
  // This result means that no entry names the child, which differs from an entry that sets the
  // child to empty text.
  std::string shown = "<none>";
  // The loop has no early exit, because a later entry for the same child must replace an earlier
  // one.
  for (const auto& [name, value] : flat(tip))
    if (name == child) shown = value;
  return shown;
}

// Answers the calls that lootInfoTip makes on a loot. Tests write Loot loot{lootRow(1)}, which
// fills the first member and leaves the rest at their defaults, so row has to stay first and the
// struct has to remain an aggregate without constructors.
struct Loot {
  std::shared_ptr<QXLootTemplate> row;
  std::int32_t strengths[5] = {0, 0, 0, 0, 0};  // speed, skill, attack, princess rate, energy
  std::int32_t lvl_ = 3, star_ = 2, lootId_ = 0, pos_ = -1;
  // showCommonDecoTip goes by this tag: a record with another value here shows no tip, even if it
  // has a loot's row.
  std::string type = "QXLootInfo";
  std::shared_ptr<QXLootTemplate> getTemplate() const { return row; }
  std::int32_t speedStrength() const { return strengths[0]; }
  std::int32_t skillStrength() const { return strengths[1]; }
  std::int32_t attackStrength() const { return strengths[2]; }
  std::int32_t princessSkillRate() const { return strengths[3]; }
  std::int32_t energyGain() const { return strengths[4]; }
  std::int32_t lvl() const { return lvl_; }
  std::int32_t star() const { return star_; }
  std::int32_t lootId() const { return lootId_; }
  std::int32_t pos() const { return pos_; }
};

// Tests build it as {row, id}, so these two members must keep their order. The point counts 1, 0,
// 2 and 3 all differ, so each can be recognised in txt_9, txt_10, txt_11 and txt_15.
struct Princess {
  std::shared_ptr<QXPrincessTemplate> row;
  std::int32_t id = 0;
  // Makes a new template at each call, with just the name filled in, so the getters below share no
  // object.
  std::shared_ptr<QXPrincessSkillTemplate> skill(const char* name) const {
    auto s = std::make_shared<QXPrincessSkillTemplate>();
    s->skill_name = name;
    return s;
  }
  std::shared_ptr<QXPrincessTemplate> getTemplate() const { return row; }
  std::int32_t princessId() const { return id; }
  std::int32_t lvl() const { return 7; }
  std::shared_ptr<QXPrincessSkillTemplate> activeSkill() const { return skill("主动"); }
  std::shared_ptr<QXPrincessSkillTemplate> passiveSkill1() const { return skill("被动一"); }
  // One slot has no skill. The tip must still be built, with an entry for txt_6 and the point
  // count 0 in txt_10.
  std::shared_ptr<QXPrincessSkillTemplate> passiveSkill2() const { return nullptr; }
  std::shared_ptr<QXPrincessSkillTemplate> haloSkill() const { return skill("光环"); }
  std::shared_ptr<QXPrincessSkillTemplate> talentSkill() const { return skill("天赋"); }
  std::int32_t skill1Point() const { return 1; }
  std::int32_t skill2Point() const { return 0; }
  std::int32_t haloSkillPoint() const { return 2; }
  std::int32_t talentSkillPoint() const { return 3; }
};

// The next-level getters answer 150 and 40 even when max is true, so it is up to the tip to leave
// those numbers out at the highest level.
struct Tower {
  std::int32_t star = 3;
  bool max = false;
  std::shared_ptr<Warrior> record = std::make_shared<Warrior>();
  // Hands out the member itself by reference. A test resets record to null to see the tip without
  // a warrior's name.
  const std::shared_ptr<Warrior>& getBattleWarriorInfo() const { return record; }
  std::int32_t getCurrentStarLevel() const { return star; }
  bool isMaxLevel() const { return max; }
  std::int32_t getAttack() const { return 120; }
  std::int32_t getNextLevelAttack() const { return 150; }
  std::int32_t getUpToTargetLevelCost() const { return 40; }
};

class Builders : public uitest::UiFixture {
 protected:
  Builders() {
    // The builders look their rows up in this shared manager, so its loaders are replaced here,
    // before a test body runs. Each table is tab-separated text with the column names in its first
    // line.
    auto* t = QXTemplateDataManager::instance();
    t->directoryVersionLoader = std::make_shared<QXTextLoader<QXDirectoryVersionTemplate>>(
        tables::TableBytes{"id\turl\tversion\nmovie\t\t1\nwarriorsImages\tpic/w/\t1\nprincessImages\tpic/p/\t1\n"
                           "decorationImages\tpic/d/\t1\n"},
        nullptr);
    // Loots 1 to 5 share package 7 and take the five lines txt_6 to txt_10 of a package tip. Loot
    // 6 is in package 8, outside that group.
    t->lootLoader = std::make_shared<QXTextLoader<QXLootTemplate>>(
        tables::TableBytes{"loot_id\tname\topen_lvl\tpackage_id\tmax_star\n"
                           "1\t风之铃\t10\t7\t5\n2\t雷之铃\t10\t7\t5\n3\t火之铃\t10\t7\t5\n4\t水之铃\t10\t7\t5\n"
                           "5\t土之铃\t10\t7\t5\n6\t别的\t1\t8\t5\n"},
        nullptr);
    // Chapters 2 and 3 name the princesses 3 and 4. Chapter 1 has princess_id 0, and no chapter
    // names princess 8, which gives PrincessTipWithAndWithoutAChapter its second case.
    t->chapterLoader = std::make_shared<QXTextLoader<QXChapterTemplate>>(
        tables::TableBytes{"chapter_id\tname\tprincess_id\n1\t森林\t0\n2\t雪山\t3\n3\t海岸\t4\n"}, nullptr);
    // The first two digits of assets_id matter to the chapter tip: 60003 gets a picture address,
    // while 99001 leaves the address blank.
    t->princessLoader = std::make_shared<QXTextLoader<QXPrincessTemplate>>(
        tables::TableBytes{"id\tname\tassets_id\n3\t雪之公主\t60003\n4\t海之公主\t99001\n8\t无章公主\t60008\n"}, nullptr);
    // The builders find these rows by place: mc_scene_0 leads to row 1, warrior_home to row 3 and
    // the train island to row 4. Changing an id here moves the texts to another tip.
    t->islandLoader = std::make_shared<QXTextLoader<QXIslandTemplate>>(
        tables::TableBytes{"id\tname\tsummary\tdescription\n1\t宝物岛\t摘要一\t说明一\n2\t城堡\t摘要二\t说明二\n"
                           "3\t勇士之家\t摘要三\t说明三\n4\t训练岛\t摘要四\t说明四\n5\t大树\t摘要五\t说明五\n"},
        nullptr);
  }
  // Reads the loader that the constructor installed, so it can be used only once the fixture
  // exists.
  static std::shared_ptr<QXLootTemplate> lootRow(std::int32_t id) {
    return QXTemplateDataManager::instance()->lootLoader->getValue(id);
  }
};

TEST_F(Builders, WarriorTipEntries) {
  Warrior w;
  w.row->name = "剑士";
  w.row->description = "说明";
  w.row->need_level = 20;
  w.row->skill_probability = 0.3;
  w.skill->name = "旋风";
  w.skill->description = "转圈";
  // Two pieces for six lines: they take txt_soul_0 and txt_soul_1 in the order of the list, and
  // txt_soul_2 to txt_soul_5 say notEquip.
  for (const char* name : {"铁剑", "皮甲"}) {
    auto piece = std::make_shared<Piece>();
    piece->baseData = std::make_shared<QXEquipInfoTemp>();
    piece->baseData->name = name;
    piece->lvl = 4;
    w.pieces.push_back(piece);
  }
  // Level 19 is one below need_level 20, so the required level is expected in red.
  const auto tip = QXToolTipManager::warriorTip(w, 19);
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->skin, "Tip_WarriorInfo");
  // The vectors are compared whole, so the order of the entries counts as well as their values.
  // Note two conversions: the attack speed 1.9 is shown as 1, and the probability 0.3 as 30%.
  const Pairs expected = {{"loader_pic", "picture:pic/w/10001.gif?v=1"},
                          {"txt_0", "<font color=\"#0\">剑士</font>"},
                          {"txt_gv_1", "11"}, {"txt_gv_2", "12"}, {"txt_gv_3", "13"}, {"txt_gv_4", "14"},
                          {"txt_p_1", "321"}, {"txt_p_2", "45"}, {"txt_p_3", "1"}, {"txt_p_4", "800"},
                          {"txt_p_5", "60"}, {"txt_p_6", "150"},
                          {"txt_skill_rate", "30%"},
                          {"txt_skill_desc", "旋风：转圈"},
                          {"txt_desc", "说明"},
                          {"txt_11", "Lv<b><font color=\"#ff0000\">20</font></b>"},
                          {"txt_soul_0", "<font color=\"#FFFF99\">铁剑:Lv4</font>"},
                          {"txt_soul_1", "<font color=\"#FFFF99\">皮甲:Lv4</font>"},
                          {"txt_soul_2", "<font color=\"#ACACAC\">notEquip</font>"},
                          {"txt_soul_3", "<font color=\"#ACACAC\">notEquip</font>"},
                          {"txt_soul_4", "<font color=\"#ACACAC\">notEquip</font>"},
                          {"txt_soul_5", "<font color=\"#ACACAC\">notEquip</font>"}};
  // The picture has to be the first entry, since got[0] is rewritten next: whatever follows .gif
  // gives way to the expected suffix, so the comparison covers the path up to that point.
  Pairs got = flat(*tip);
  // The picture address carries whatever the directory row's version makes of it.
  got[0].second = got[0].second.substr(0, std::string("picture:pic/w/10001.gif").size()) + "?v=1";
  EXPECT_EQ(got, expected);
  EXPECT_EQ(valueOf(*QXToolTipManager::warriorTip(w, 20), "txt_11"), "Lv<b>20</b>");  // level reached: not red
}

TEST_F(Builders, LootTipShowsAtMostThreeStrengthPairs) {
  struct Case {
    std::vector<std::int32_t> strengths;
    Pairs pairs;  // txt_21 to txt_26
  };
  const std::string e;
  // A strength of 0 takes no place and the others move up: with just the attack strength 5, its
  // pair lands in txt_21 and txt_22, and the four remaining children are blanked. The pairs follow
  // the order of strengths, so in the last case the values 4 and 5 find no room.
  const Case cases[] = {
      {{0, 0, 5, 0, 0}, {{"txt_21", "againstGrowth:"}, {"txt_22", "+5"}, {"txt_23", e}, {"txt_24", e}, {"txt_25", e}, {"txt_26", e}}},
      {{1, 2, 3, 0, 0},
       {{"txt_21", "attackRateincrease:"}, {"txt_22", "+1"}, {"txt_23", "skillIncrease:"}, {"txt_24", "+2"},
        {"txt_25", "againstGrowth:"}, {"txt_26", "+3"}}},
      {{1, 2, 3, 4, 5},  // five strengths: three pairs, nothing beyond txt_26
       {{"txt_21", "attackRateincrease:"}, {"txt_22", "+1"}, {"txt_23", "skillIncrease:"}, {"txt_24", "+2"},
        {"txt_25", "againstGrowth:"}, {"txt_26", "+3"}}},
  };
  for (const Case& c : cases) {
    Loot loot{lootRow(1)};
    // The index is not checked, so each case has to list five strengths.
    for (int i = 0; i < 5; ++i) loot.strengths[i] = c.strengths[static_cast<std::size_t>(i)];
    // false asks for the tip without the package list, which is why the player's own loots can be
    // left empty.
    const auto tip = QXToolTipManager::lootInfoTip(loot, false, 10, {});
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->skin, "Tip_LootInfo");
    for (const auto& [child, value] : c.pairs) EXPECT_EQ(valueOf(*tip, child), value) << child;
    // A fourth pair would begin at txt_27, so that child must have no entry at all, not even a
    // blank one.
    EXPECT_EQ(valueOf(*tip, "txt_27"), "<none>");
  }
}

TEST_F(Builders, LootTipStarsRequirementAndPackage) {
  Loot loot{lootRow(1)};
  loot.star_ = 9;  // above the row's max_star of 5
  // Each pair is a loot id and its place, where -1 means owned but not enshrined. Loots 1 and 3
  // therefore light up, loot 4 stays grey although it is owned, and loots 2 and 5 are grey because
  // they are not in the list.
  const std::vector<QXAltarLoot> own = {{1, 0}, {3, 2}, {4, -1}};
  const auto tip = QXToolTipManager::lootInfoTip(loot, true, 10, own);
  EXPECT_EQ(tip->skin, "Tip_LootInfo_Package");
  // The star 9 is held to max_star, so both numbers read 5.
  EXPECT_EQ(valueOf(*tip, "mc_num_stepper"), "numStepper:5/5");
  EXPECT_EQ(valueOf(*tip, "txt_4"), "LV3");
  EXPECT_EQ(valueOf(*tip, "txt_11"), "<font color=\"#ACACAC\">playerSrequirements</font>");  // manor level reached
  EXPECT_EQ(valueOf(*tip, "txt_6"), "<font color=\"#FFFF99\">风之铃</font>");  // enshrined
  EXPECT_EQ(valueOf(*tip, "txt_7"), "<font color=\"#ACACAC\">雷之铃</font>");  // not owned
  EXPECT_EQ(valueOf(*tip, "txt_8"), "<font color=\"#FFFF99\">火之铃</font>");
  EXPECT_EQ(valueOf(*tip, "txt_9"), "<font color=\"#ACACAC\">水之铃</font>");  // owned, not enshrined
  EXPECT_EQ(valueOf(*tip, "txt_10"), "<font color=\"#ACACAC\">土之铃</font>");
  // Two things change here: manor level 9 is under the row's open_lvl 10, so the requirement loses
  // its grey, and false drops the package lines, so txt_6 has no entry.
  const auto below = QXToolTipManager::lootInfoTip(loot, false, 9, own);
  EXPECT_EQ(valueOf(*below, "txt_11"), "playerSrequirements");  // one level short: the skin's colour
  EXPECT_EQ(valueOf(*below, "txt_6"), "<none>");
}

TEST_F(Builders, PrincessTipWithAndWithoutAChapter) {
  auto rows = QXTemplateDataManager::instance()->princessLoader;
  // Chapter 2 of the fixture's table names princess 3, so the tip has a chapter to mention in
  // txt_12.
  const Princess named{rows->getValue(3), 3};
  const auto tip = QXToolTipManager::princessTip(named);
  // The picture entry is copied from the tip under test, so this comparison fixes its place at the
  // head of the list and leaves its address open.
  const Pairs expected = {{"loader_pic", valueOf(*tip, "loader_pic")},
                          {"txt_0", "雪之公主"}, {"txt_2", "7"}, {"txt_4", "主动"}, {"txt_8", ""},
                          {"txt_5", "被动一"}, {"txt_9", "1"}, {"txt_6", ""}, {"txt_10", "0"},
                          {"txt_7", "光环"}, {"txt_11", "2"}, {"txt_14", "天赋"}, {"txt_15", "3"},
                          {"txt_12", "completeSectionfor"}, {"txt_13", ""}};
  EXPECT_EQ(flat(*tip), expected);
  EXPECT_EQ(tip->skin, "Tip_PrincessInfo");
  const Princess unnamed{rows->getValue(8), 8};  // no chapter names her
  const auto alone = QXToolTipManager::princessTip(unnamed);
  ASSERT_TRUE(alone);
  EXPECT_EQ(valueOf(*alone, "txt_12"), "");
  EXPECT_EQ(valueOf(*alone, "txt_0"), "无章公主");
}

TEST_F(Builders, EquipmentTipLines) {
  Piece piece;
  piece.baseData = std::make_shared<QXEquipInfoTemp>();
  piece.baseData->name = "铁剑";
  piece.baseData->need_level = 5;
  piece.lvl = 2;
  piece.totalCost = 300;
  // Name, type, required level and enhancement level come first whatever else the piece has, so
  // both expected lists start from these four lines. The 5 is need_level of the base row, the 2 is
  // the piece's own lvl.
  const std::vector<std::string> head = {
      "<font size=\"14\" color=\"#FFFF99\"><b>铁剑</b></font>",
      "<font color=\"#FFFFFF\">type：</font><font color=\"#A9F849\"></font>",
      "<font color=\"#FFFFFF\">equipLvl：</font><font color=\"#A9F849\">5howManylevels</font>",
      "<font color=\"#FFFFFF\">enhanceLvl：</font><font color=\"#A9F849\">2howManylevels</font>"};
  auto bare = head;
  bare.insert(bare.end(), {"", "<font color=\"#FFFF99\">sellPrice：300</font>"});
  EXPECT_EQ(QXToolTipManager::equipTip(piece), bare);  // no attribute, no soul: the price after line 4

  // The same piece now gains two attributes and a soul, so the difference between the two results
  // comes from these fields alone.
  piece.attack = 12.5;
  piece.hp = 40;
  auto soul = std::make_shared<QXItemSoulInfoTemplate>();
  soul->name = "火魂";
  soul->warrior_description = "攻击+5";
  piece.soulList.push_back(soul);
  // Attributes that are 0 get no line, so just attack and hp appear, and 12.5 keeps its fraction.
  // A blank line separates the soul block from them, and the price stays last, after another blank
  // line.
  auto full = head;
  full.insert(full.end(), {"<font color=\"#fff000\">attacking +12.5</font>", "<font color=\"#fff000\">hp +40</font>", "",
                           "<font size=\"12\" color=\"#ffffff\">jewProperty</font>",
                           "<font color=\"#8EFFFF\">火魂：攻击+5</font>", "",
                           "<font color=\"#FFFF99\">sellPrice：300</font>"});
  EXPECT_EQ(QXToolTipManager::equipTip(piece), full);
}

TEST_F(Builders, TowerStarLevelLines) {
  Tower tower;
  tower.record->row->name = "弓手";  // the name is that of the tower's battle warrior row
  // Below the highest level the tip pairs now and next: star 3 gives lv3→lv4, and the attacks 120
  // and 150 stand side by side, with the cost 40 on the last line.
  EXPECT_EQ(QXToolTipManager::towerStarLevelTip(&tower),
            (std::vector<std::string>{
                "<font size=\"14\" color=\"#FFFF99\"><b>弓手 lv3→lv4</b></font>",
                "<font size=\"12\"><font color=\"#FFFFFF\">damage:120</font><font color=\"#A9F849\">→150</font></font>",
                "<font size=\"12\"><font color=\"#FFFFFF\">upgraDeenergy：</font><font color=\"#FF3732\">40</font></font>"}));
  // Nothing but the flag changes. The star is still 3 and the next attack still 150, so it is
  // isMaxLevel that replaces the level with MAX, removes the arrow and swaps the cost for a
  // closing text.
  tower.max = true;
  EXPECT_EQ(QXToolTipManager::towerStarLevelTip(&tower),
            (std::vector<std::string>{"<font size=\"14\" color=\"#FFFF99\"><b>弓手 MAX</b></font>",
                                      "<font size=\"12\"><font color=\"#FFFFFF\">damage:120</font></font>",
                                      "<font size=\"12\"><font color=\"#FFFFFF\">higheStstar</font></font>"}));
  // A null tower gives no lines instead of a crash. The type is spelled out because it can't be
  // deduced from nullptr.
  EXPECT_TRUE(QXToolTipManager::towerStarLevelTip<Tower>(nullptr).empty());
  tower.record.reset();  // no record: no name, the numbers still
  EXPECT_EQ(QXToolTipManager::towerStarLevelTip(&tower).front(), "<font size=\"14\" color=\"#FFFF99\"><b> MAX</b></font>");
}

TEST_F(Builders, ManorAndChapterTips) {
  struct Case {
    const char* what;
    // Optional, because some of these builders return no tip, as the checks after the loop show.
    std::optional<Tip> tip;
    std::string skin;
    Pairs entries;
    int delay;
  };
  // The chapter builder is given the chapter itself, so these rows are made by hand. The princess
  // is still looked up by princess_id in the fixture's table, so 3 and 4 must exist there.
  QXChapterTemplate forest, snow, coast;
  forest.name = "森林";
  snow.name = "雪山";
  snow.princess_id = 3;
  coast.name = "海岸";
  coast.princess_id = 4;
  // The tips are built right here, before the scene state is set to FRIEND further down; in that
  // state trainIslandTip returns none. The warrior home puts the count 3 it is given in place of
  // the row's summary. The guest's name comes from another player, so its angle brackets and
  // ampersand must arrive escaped and be shown as letters.
  const Case cases[] = {
      {"warrior home", QXToolTipManager::islandTip("warrior_home", 3), "Tip_Main_Island",
       {{"txt_0", "勇士之家"}, {"txt_1", "workCount3/5"}, {"txt_2", "说明三"}}, 1000},
      {"loot island", QXToolTipManager::islandTip("mc_scene_0"), "Tip_Main_Island",
       {{"txt_0", "宝物岛"}, {"txt_1", "摘要一"}, {"txt_2", "说明一"}}, 1000},
      {"train island without cool-down", QXToolTipManager::trainIslandTip(0), "Tip_Train_Island",
       {{"txt_0", "训练岛"}, {"txt_1", "摘要四"}, {"txt_2", "说明四"}}, 0},
      {"train island cooling", QXToolTipManager::trainIslandTip(90), "Tip_Train_Island",
       {{"txt_0", "训练岛"}, {"txt_1", "摘要四"}, {"txt_2", "说明四"}, {"txt_3", "time:90 hh:mm:ss"}}, 0},
      {"inn guest (another player's name)", QXToolTipManager::innRoomInfoTip({"<b>坏</b>&", 30}), "Tip_InnRoomInfo",
       {{"txt_0", "&lt;b&gt;坏&lt;/b&gt;&amp;"}, {"txt_2", "time:30 hh:mm:ss"}}, 0},
      {"chapter without princess", QXToolTipManager::chapterInfoTip(forest), "Tip_ChapterTxtInfo",
       {{"txt_0", "森林"}}, 0},
      {"chapter with a princess of prefix 60", QXToolTipManager::chapterInfoTip(snow), "Tip_ChapterInfo",
       {{"txt_0", "雪山"}, {"loader_pic", "picture:" + QXGlobalFunction::getDirectoryVersion("princessImages", 60003, 3)},
        {"txt_1", "completeSectionCanMake"}, {"txt_2", "雪之公主"}}, 0},
      {"chapter with a picture of another prefix", QXToolTipManager::chapterInfoTip(coast), "Tip_ChapterInfo",
       {{"txt_0", "海岸"}, {"loader_pic", "picture:"}, {"txt_1", "completeSectionCanMake"}, {"txt_2", "海之公主"}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.tip);
    EXPECT_EQ(c.tip->skin, c.skin);
    // A train island with 0 seconds left has no txt_3 entry at all, which this comparison catches
    // because it also fails on an extra pair.
    EXPECT_EQ(flat(*c.tip), c.entries);
    EXPECT_EQ(c.tip->delay, c.delay);
  }
  // An unknown scene name and a null preference must both give an empty result, not a tip with
  // blank texts.
  EXPECT_FALSE(QXToolTipManager::islandTip("mc_scene_9"));
  EXPECT_FALSE(QXToolTipManager::preferenceTip(nullptr));
  QXSession::sceneState() = std::string(QXGlobaldef::FRIEND);
  EXPECT_FALSE(QXToolTipManager::trainIslandTip(0));  // a friend's manor
  EXPECT_FALSE(QXToolTipManager::castleIslandTip());
}

TEST_F(Builders, ItemAndSkillTips) {
  QXItemSoulInfoTemplate soul;
  soul.name = "火魂";
  soul.description = "一颗魂";
  soul.warrior_description = "攻击+5";
  QXPrincessSkillTemplate skill;
  skill.skill_name = "冰冻";
  skill.skill_description = "冻住";
  QXAchievementTemplate achievement;
  achievement.name = "初出茅庐";
  achievement.achievement1_icon = "a1";
  achievement.achievement2_icon = "a2";
  achievement.appellation_is_open = 0;
  struct Case {
    const char* what;
    // These builders return a Tip by value, so there is no empty result to test for.
    Tip tip;
    std::string skin;
    Pairs entries;  // without the picture
  };
  // A colour given to soulTip wraps the name alone. soulDataTip adds the warrior description in
  // txt_3, and princessSkillTip adds txt_3 when it gets a third argument. The count-down keeps 61
  // as a number in its entry; turning it into a clock text is left to the display.
  const Case cases[] = {
      {"soul, plain name", QXToolTipManager::soulTip(soul, std::string()), "Tip_fruit",
       {{"txt_0", "火魂"}, {"txt_1", "soul"}, {"txt_2", "一颗魂"}}},
      {"soul, coloured name", QXToolTipManager::soulTip(soul, std::string("#00ff00")), "Tip_fruit",
       {{"txt_0", "<font color=\"#00ff00\">火魂</font>"}, {"txt_1", "soul"}, {"txt_2", "一颗魂"}}},
      {"soul data", QXToolTipManager::soulDataTip(soul), "Tip_soulInfo",
       {{"txt_0", "火魂"}, {"txt_1", "soul"}, {"txt_2", "一颗魂"}, {"txt_3", "攻击+5"}}},
      {"skill with rank", QXToolTipManager::princessSkillTip(skill, 2), "Tip_NegativeSkill",
       {{"txt_0", "冰冻"}, {"txt_1", "rank:2"}, {"txt_2", "冻住"}}},
      {"skill with extra", QXToolTipManager::princessSkillTip(skill, 2, "另"), "Tip_NegativeSkill",
       {{"txt_0", "冰冻"}, {"txt_1", "rank:2"}, {"txt_2", "冻住"}, {"txt_3", "另"}}},
      {"positive skill", QXToolTipManager::princessPositiveSkillTip(skill), "Tip_PositiveSkill",
       {{"txt_0", "冰冻"}, {"txt_1", "冻住"}}},
      {"count-down", QXToolTipManager::downTimeTip("标题", 61, "正文"), "Tip_Down_time",
       {{"txt_0", "标题"}, {"txt_1", "time:61 hh:mm:ss"}, {"txt_2", "正文"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.tip.skin, c.skin);
    Pairs got = flat(c.tip);
    std::erase_if(got, [](const auto& p) { return p.first == "loader_pic"; });
    EXPECT_EQ(got, c.entries);
  }
}

// The player's achievements as the rewards feature gives them to the tips.
class OwnAchievements final : public IUiAchievements {
 public:
  // An id that is not in the map reads 0, so the tip can't tell an unknown achievement from one
  // that has not been started.
  std::int32_t getAchievementFinishPercentById(std::int32_t id) const override {
    const auto found = progress.find(id);
    return found != progress.end() ? found->second : 0;
  }
  // Just sort 2 has a name of its own, so the expected text appears only if the tip passes on the
  // row's sort and not its id.
  std::string getAchievementType(std::int32_t sort) const override { return sort == 2 ? "勇士" : "其他"; }
  std::map<std::int32_t, std::int32_t> progress;
};

TEST_F(Builders, AchievementTipReadsThePlayersProgressAndTheSortName) {
  auto own = std::make_shared<OwnAchievements>();
  // A finished achievement is stored as -1, not as 100. Id 9, used by a later case, has no entry
  // and so reads 0.
  own->progress = {{7, -1}, {8, 50}};
  QXAchievementTemplate row;
  row.name = "初出茅庐";
  row.description = "说明";
  row.sort = 2;
  row.achievement1_icon = "a1";
  row.achievement2_icon = "a2";
  row.appellation_is_open = 1;
  row.appellation_name = "新秀";
  struct Case {
    const char* what;
    std::int32_t id;
    bool installed;
    std::string icon, sortName;
  };
  // Progress -1 brings the first icon; 50 and 0 bring the second. With no achievements installed
  // even id 7 gets the second icon, and the sort name stays blank.
  const Case cases[] = {
      {"finished", 7, true, "a1", "勇士"},
      {"half way", 8, true, "a2", "勇士"},
      {"no progress in the list", 9, true, "a2", "勇士"},
      {"no achievements installed", 7, false, "a2", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The context is read while the tip is built, so it has to be set in each round before
    // achievementTip is called.
    QXUiContext::current().achievements = c.installed ? own : nullptr;
    row.id = c.id;
    const Tip tip = QXToolTipManager::achievementTip(row);
    EXPECT_EQ(tip.skin, "Tip_achievement");
    EXPECT_EQ(flat(tip), (Pairs{{"loader_pic", "picture:" + QXGlobalFunction::getDirectoryVersion("achievement", c.icon, 3)},
                                {"txt_0", "初出茅庐"}, {"txt_1", "新秀"}, {"txt_2", c.sortName}, {"txt_3", "说明"}}));
  }
  // With the flag at 0 the tip must ignore appellation_name, although the row still holds one, and
  // show the noTitle text.
  row.appellation_is_open = 0;
  EXPECT_EQ(valueOf(QXToolTipManager::achievementTip(row), "txt_1"), "noTitle");
  // The context outlives this test, so the pointer is cleared and a later tip does not read this
  // test's progress.
  QXUiContext::current().achievements.reset();
}

// The warehouse as the item feature gives it to the tips: a count for one
// (type, template) only, so a builder that asks for anything else reads 0.
class Warehouse final : public IUiPlayerItems {
 public:
  Warehouse(std::int32_t type, std::int32_t templateId, std::int32_t num) : type_(type), id_(templateId), num_(num) {}
  std::int32_t princessWishCount() const override { return 0; }
  std::vector<QXAltarLoot> getDecoratedLoots() const override { return {}; }
  std::vector<QXAltarLoot> getUserLoots() const override { return {}; }
  void decorateLoot(const AltarSlots&) override {}
  // Both numbers have to match; a miss reads 0, just like an empty warehouse.
  std::int32_t firstStackNum(std::int32_t type, std::int32_t templateId) const override {
    return type == type_ && templateId == id_ ? num_ : 0;
  }

 private:
  std::int32_t type_, id_, num_;
};

TEST_F(Builders, RecruitPreferenceTipCountsThePlayersFirstStack) {
  QXWarriorPreferTemplate row;
  row.preference_id = 11;
  row.name = "苹果";
  row.assets_id = 5011;
  struct Case {
    const char* what;
    std::shared_ptr<IUiPlayerItems> items;
    std::string count;
  };
  // The tip has to ask for type 1 and template 11, the row's preference_id. (1, 12) and (104, 11)
  // each miss by one number, so a builder that ignored either half of the key would show 4 where 0
  // is expected.
  const Case cases[] = {
      {"no warehouse installed", nullptr, "0"},
      {"no stack of the preference", std::make_shared<Warehouse>(1, 12, 4), "0"},
      {"a card of the same template", std::make_shared<Warehouse>(104, 11, 4), "0"},
      {"a stack of the preference", std::make_shared<Warehouse>(1, 11, 3), "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QXUiContext::current().playerItems = c.items;
    const Tip tip = QXToolTipManager::recruitPreferenceTip(row);
    EXPECT_EQ(tip.skin, "Tip_RecruitPrefer");
    // The picture goes by assets_id 5011 while the count goes by preference_id 11, so mixing up
    // the two ids breaks one of these entries.
    EXPECT_EQ(flat(tip), (Pairs{{"loader_pic", "picture:" + QXGlobalFunction::getDirectoryVersion("itemImages", 5011, 3)},
                                {"txt_0", "苹果"}, {"txt_1", "warriorsbeFondOfProduct"}, {"txt_3", c.count}}));
  }
  // Takes the last case's warehouse out of the shared context, which would otherwise keep it alive
  // after the test.
  QXUiContext::current().playerItems.reset();
}

}  // namespace

namespace {

// Adds the battle getters to the plain warrior. Their attack 77 and range 130 differ from the
// inherited 321 and 150, so the text in the tip tells which getter was used.
struct BattleWarrior : uitest::Warrior {
  std::int32_t interval = 1000;
  std::int32_t lvl_ = 5;
  std::int32_t lvl() const { return lvl_; }
  // The numbers of side "42" only; any other side reads -1.
  std::int32_t getTowerStarLevelAttack(std::string_view user, std::int32_t star, std::int32_t bonus, double surface) const {
    // The tip is expected to ask for star 1 with no bonus and no surface effect. Another argument
    // gives -1, which then turns up in txt_p_1.
    return user == "42" && star == 1 && bonus == 0 && surface == 0 ? 77 : -1;
  }
  std::int32_t getTowerShootSpeed(std::string_view user, std::int32_t bonus, double surface) const {
    // interval is what the warrior returns, not what the tip shows: the tip turns it into a rate.
    return user == "42" && bonus == 0 && surface == 0 ? interval : -1;
  }
  std::int32_t getTowerShootRange(std::string_view user, std::int32_t bonus) const {
    return user == "42" && bonus == 0 ? 130 : -1;
  }
};

TEST_F(Builders, BattleWarriorTipUsesTheBattleNumbers) {
  // The skill text has to come from this table, by way of the row's skill_id 501. The skill object
  // that the warrior carries is given another name below, so reading it by mistake fails the test.
  QXTemplateDataManager::instance()->warriorSkillLoader = std::make_shared<QXTextLoader<QXWarriorSkillTemplate>>(
      tables::TableBytes{"warrior_skill_id\tname\tdescription\n501\t穿心箭\t一箭\n"}, nullptr);
  struct Case {
    std::int32_t interval, lvl;
    std::string speed, level;
  };
  // The speed shown agrees with 1000000 / interval: 1000 gives 1000 and 400 gives 2500. Interval 0
  // must give 0 and never reach a division. Against need_level 6, level 5 gets the red form and
  // level 6 the plain one.
  const Case cases[] = {{1000, 5, "1000", "Lv<b><font color=\"#ff0000\">6</font></b>"},
                        {400, 6, "2500", "Lv<b>6</b>"},
                        {0, 6, "0", "Lv<b>6</b>"}};
  for (const Case& c : cases) {
    BattleWarrior w;
    w.row->name = "弓手";
    w.row->skill_id = 501;
    w.row->need_level = 6;
    w.skill->name = "not the battle's";
    w.interval = c.interval;
    w.lvl_ = c.lvl;
    const auto tip = QXToolTipManager::battleWarriorTip(w, "42");
    ASSERT_TRUE(tip);
    EXPECT_EQ(valueOf(*tip, "txt_0"), "弓手");  // without colour
    EXPECT_EQ(valueOf(*tip, "txt_p_1"), "77");
    EXPECT_EQ(valueOf(*tip, "txt_p_3"), c.speed);
    EXPECT_EQ(valueOf(*tip, "txt_p_6"), "130");
    // Skill power has no battle getter here, so the tip still shows the inherited appSkill value
    // of 45.
    EXPECT_EQ(valueOf(*tip, "txt_p_2"), "45");
    EXPECT_EQ(valueOf(*tip, "txt_skill_desc"), "穿心箭：一箭");
    EXPECT_EQ(valueOf(*tip, "txt_11"), c.level);
  }
}

}  // namespace

namespace {

// The player's loots as the item feature gives them to the tips.
class OwnLoots final : public IUiPlayerItems {
 public:
  explicit OwnLoots(std::vector<QXAltarLoot> loots) : loots_(std::move(loots)) {}
  std::int32_t princessWishCount() const override { return 0; }
  std::vector<QXAltarLoot> getDecoratedLoots() const override { return {}; }
  // Returns a copy, so a tip that keeps or changes the list does not affect the loots held here.
  std::vector<QXAltarLoot> getUserLoots() const override { return loots_; }
  void decorateLoot(const AltarSlots&) override {}

 private:
  std::vector<QXAltarLoot> loots_;
};

class ArenaPlayer final : public IUserInfoSource {
 public:
  double userGameRegTime() const override { return 0; }
  // Equal to the open_lvl of the loot rows, so their requirement counts as reached.
  std::int32_t manorLvl() const override { return 10; }
  std::int32_t arenaCoolSeconds() const override { return cool; }
  // Left public so that a test can change it after the player is installed; the fixture and the
  // installed source hold the same object.
  std::int32_t cool = 0;
};

// A skin of the tooltip movie with a text child for each name.
std::string skinOf(const std::string& name, const std::vector<std::string>& texts, bool stepper) {
  // The names are joined into the JSON as they are, so they must not contain quotes or
  // backslashes.
  std::string s = R"({"name":")" + name + R"(","size":[200,200],"children":[)";
  s += R"({"name":"loader_pic","kind":"clip","size":[30,30]})";
  // Each text child starts out with the word skin, which lets a test tell a child that the tip has
  // written to from one that it left alone.
  for (const auto& t : texts) s += R"(,{"name":")" + t + R"(","kind":"text","size":[150,20],"text":"skin"})";
  if (stepper) s += R"(,{"name":"mc_num_stepper","kind":"clip","size":[50,10]})";
  return s + "]}";
}

// The constructor of Builders runs first, so the template tables are already in place when the
// skin and the player are added.
class Shown : public Builders {
 protected:
  Shown() {
    std::vector<std::string> loot = {"txt_0", "txt_4", "txt_11"};
    for (int i = 6; i <= 10; ++i) loot.push_back("txt_" + std::to_string(i));
    for (int i = 21; i <= 26; ++i) loot.push_back("txt_" + std::to_string(i));
    setPreloadRows("ToolTipAsset\ttooltip.zip\t1\t2\n");
    std::vector<std::string> warrior = {"txt_0", "txt_11", "txt_skill_rate", "txt_skill_desc", "txt_desc"};
    for (int i = 1; i <= 4; ++i) warrior.push_back("txt_gv_" + std::to_string(i));
    for (int i = 1; i <= 6; ++i) warrior.push_back("txt_p_" + std::to_string(i));
    for (int i = 0; i <= 5; ++i) warrior.push_back("txt_soul_" + std::to_string(i));
    // The class names must equal the skin names that the builders put into their tips, since the
    // clip is made from the class of that name.
    writeSkin("tooltip.zip", R"({"classes":[)" + skinOf("Tip_LootInfo_Package", loot, true) + "," +
                                 skinOf("Tip_Train_Island", {"txt_0", "txt_1", "txt_2", "txt_3"}, false) + "," +
                                 skinOf("Tip_WarriorInfo", warrior, false) + "," +
                                 skinOf("Tip_RecruitPrefer", {"txt_0", "txt_1", "txt_3"}, false) + "]}");
    // player_ is declared at the end of the class, but its initialiser runs before this body, so
    // the object already exists here.
    IUserInfoSource::install(player_);
  }
  ~Shown() override {
    // Both installations are global. They are undone here, while the base fixture still stands,
    // because derived destructors run first.
    IUserInfoSource::install(nullptr);
    QXUiContext::current().playerItems.reset();
  }
  static std::string shownName() { return QXToolTip::currentTip() ? QXToolTip::currentTip()->name() : ""; }
  static std::string html(const char* child) {
    auto* box = dynamic_cast<runtime::display::TextBox*>(QXToolTip::getCurrentSubChild(child));
    // The markup is kept, because the font tag is where a test can read the colour; plain drops it
    // and gives the bare letters.
    return box ? box->htmlText() : "<none>";
  }
  static std::string plain(const char* child) {
    auto* box = dynamic_cast<runtime::display::TextBox*>(QXToolTip::getCurrentSubChild(child));
    return box ? box->text() : "<none>";
  }
  std::shared_ptr<ArenaPlayer> player_ = std::make_shared<ArenaPlayer>();
};

TEST_F(Shown, ALootRecordShowsItsPackageColouredByThePlayersOwnLoots) {
  // Loot 2 is at place 1 and so lights up. Loot 5 is owned with place -1 and stays grey, as do
  // loots that the player does not own.
  QXUiContext::current().playerItems = std::make_shared<OwnLoots>(std::vector<QXAltarLoot>{{2, 1}, {5, -1}});
  Loot loot{lootRow(1)};
  QXToolTipManager::showCommonDecoTip(loot);
  settle();
  ASSERT_EQ(shownName(), "Tip_LootInfo_Package");
  EXPECT_EQ(html("txt_6"), "<font color=\"#ACACAC\">风之铃</font>");  // not owned
  EXPECT_EQ(html("txt_7"), "<font color=\"#FFFF99\">雷之铃</font>");  // enshrined
  EXPECT_EQ(html("txt_10"), "<font color=\"#ACACAC\">土之铃</font>");  // owned, not enshrined
  EXPECT_EQ(html("txt_11"), "<font color=\"#ACACAC\">playerSrequirements</font>");  // the account's manor level 10

  // A record of another kind shows nothing and leaves the tip on show.
  Loot other{lootRow(2)};
  // The row is a valid loot row, so the tag alone has to keep this record from being shown.
  other.type = "QXEquipmentInfo";
  QXToolTipManager::showCommonDecoTip(other);
  // It has no getTemplate, so showCommonDecoTip has to compile for such a type and must not rely
  // on the tag alone.
  struct Tagged {
    std::string type = "QXLootInfo";  // tagged as a loot but without a loot's row
  };
  QXToolTipManager::showCommonDecoTip(Tagged{});
  settle();
  EXPECT_EQ(shownName(), "Tip_LootInfo_Package");
  EXPECT_EQ(html("txt_6"), "<font color=\"#ACACAC\">风之铃</font>");
}

TEST_F(Shown, WithoutThePlayersLootsEveryMemberIsGrey) {
  // No playerItems is set in the context. The tip must still appear, and even the loot on show,
  // number 3, is grey in its own package list.
  Loot loot{lootRow(3)};
  QXToolTipManager::showLootInfoTip(loot);
  settle();
  ASSERT_EQ(shownName(), "Tip_LootInfo_Package");
  EXPECT_EQ(html("txt_8"), "<font color=\"#ACACAC\">火之铃</font>");
}

TEST_F(Shown, TheTrainIslandTipReadsTheAccountsArenaCoolDown) {
  struct Case {
    std::int32_t cool;
    bool counting;  // txt_3 takes the count-down
  };
  // 3725 seconds are 3600 + 120 + 5, shown as 01:02:05. With 0 seconds no count-down entry is
  // made, so txt_3 keeps the skin's own text.
  for (const Case c : {Case{0, false}, Case{3725, true}}) {
    SCOPED_TRACE(c.cool);
    player_->cool = c.cool;
    QXToolTipManager::showTrainIslandTip();
    settle();
    frames(6);  // the count-down writes within 200 ms
    ASSERT_EQ(shownName(), "Tip_Train_Island");
    EXPECT_EQ(plain("txt_0"), "训练岛");
    EXPECT_EQ(plain("txt_3"), c.counting ? "01:02:05" : "skin");
    // Takes the tip away, so that the name check of the next round isn't met by the tip of this
    // one.
    QXToolTipManager::hide();
  }
}

// The show of a battle warrior takes the local player's side of the battle;
// the fight data handed with it is not read.
TEST_F(Shown, ABattleWarriorShowsTheNumbersOfTheLocalSide) {
  QXTemplateDataManager::instance()->warriorSkillLoader = std::make_shared<QXTextLoader<QXWarriorSkillTemplate>>(
      tables::TableBytes{"warrior_skill_id\tname\tdescription\n501\t穿心箭\t一箭\n"}, nullptr);
  struct Case {
    const char* local;
    std::string attack, speed;
  };
  // Side 42 has an attack of 77 and an interval of 400, which gives the speed 2500. For side 43
  // the getters return -1: the attack is shown as it is, while the negative interval gives the
  // speed 0, as an interval of 0 does.
  for (const Case& c : {Case{"42", "77", "2500"}, Case{"43", "-1", "0"}}) {
    SCOPED_TRACE(c.local);
    // The show method takes no side as an argument, so the session has to name the local player
    // before the call.
    QXSession::localUserID() = std::string(c.local);
    BattleWarrior w;
    w.row->name = "弓手";
    w.row->skill_id = 501;
    w.interval = 400;
    QXToolTipManager::showBattleWarriorTip(w, nullptr);
    settle();
    ASSERT_EQ(shownName(), "Tip_WarriorInfo");
    EXPECT_EQ(plain("txt_0"), "弓手");
    EXPECT_EQ(plain("txt_p_1"), c.attack);
    EXPECT_EQ(plain("txt_p_3"), c.speed);
    EXPECT_EQ(plain("txt_skill_desc"), "穿心箭：一箭");
    QXToolTipManager::hide();
  }
}

TEST_F(Shown, TheRecruitPreferenceTipShowsTheWarehouseCount) {
  // The same key as in the builder test, type 1 and template 11, this time followed through to the
  // text box on the stage.
  QXUiContext::current().playerItems = std::make_shared<Warehouse>(1, 11, 3);
  QXWarriorPreferTemplate row;
  row.preference_id = 11;
  row.name = "苹果";
  QXToolTipManager::showRecruitPreferenceTip(row);
  settle();
  ASSERT_EQ(shownName(), "Tip_RecruitPrefer");
  EXPECT_EQ(plain("txt_0"), "苹果");
  // An untouched child would read skin, so the 3 proves that the count reached the display.
  EXPECT_EQ(plain("txt_3"), "3");
}

}  // namespace
