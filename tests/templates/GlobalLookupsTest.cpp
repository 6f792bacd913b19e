/*
 * Checks the QXGlobalFunction lookups against small tables written inline, with answers that can
 * be worked out by hand. The lookups take no table argument but read the registry, so each case
 * fills the loaders it needs before it calls them. Some also depend on state outside the registry,
 * namely the session's cache version and chapter list and the installed user info source, which
 * are set just before the call. Besides plain hits, the cases fix what a lookup returns for an
 * unknown key, an absent table or a blob that is cut short.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/IUserInfoSource.h"
#include "core/QXSession.h"
#include "templates/QXGlobalFunction.h"
#include "tests/templates/RegistryFixture.h"

namespace {

namespace G = QXGlobalFunction;
using Bytes = std::vector<std::uint8_t>;

class GlobalLookups : public RegistryFixture {};

TEST_F(GlobalLookups, VipLevelWhateverTheRowOrder) {
  const std::string header = "vip_lvl\tneed_recharge\n";
  const std::string ascending = "0\t0\n1\t100\n2\t500\n3\t1000\n4\t2000\n5\t5000\n6\t10000\n7\t30000\n8\t50000\n9\t100000\n10\t200000\n";
  // Level 10 comes second and level 7 first, so a search that trusts the order of rows would stop
  // too early.
  const std::string shuffled = "7\t30000\n10\t200000\n0\t0\n3\t1000\n1\t100\n9\t100000\n5\t5000\n2\t500\n8\t50000\n4\t2000\n6\t10000\n";
  struct Case {
    std::int32_t recharge;
    std::int32_t level;
  };
  // The level is that of the highest threshold reached: 100 gives 1 while 99 stays at 0, and
  // 199999 is still 9. Above the last threshold it stays 10. -1 lies below even the 0 of level 0,
  // so no row fits and the answer is -1.
  const Case cases[] = {{0, 0},      {99, 0},      {100, 1},     {150, 1},  {499, 1},
                        {200000, 10}, {250000, 10}, {199999, 9}, {-1, -1}};
  for (const std::string& rows : {ascending, shuffled}) {
    fill(registry().vipLoader, header + rows);
    for (const Case& c : cases) EXPECT_EQ(G::getUserRechargeVipLevel(c.recharge), c.level) << c.recharge;
  }
  registry().vipLoader.reset();
  // An absent table answers 0, unlike the -1 for a table in which no row fits.
  EXPECT_EQ(G::getUserRechargeVipLevel(150), 0);
}

TEST_F(GlobalLookups, ExperienceAndSkins) {
  fill(registry().warriorLvlExpLoader, "lv\texp\n1\t100\n2\t250\n");
  fill(registry().princessLvlLoader, "princess_lvl\texp\n1\t80\n");
  EXPECT_EQ(G::getWarriorLvlUpExp(2), 250);
  // A level past the last row costs 0, so callers can't tell it from a row whose exp is 0.
  EXPECT_EQ(G::getWarriorLvlUpExp(3), 0);
  EXPECT_EQ(G::getPrincessLvlUpExp(1), 80);
  EXPECT_EQ(G::getPrincessLvlUpExp(2), 0);

  const std::string header = "id\tassets_id\tbig_picture_id\ttype_size\twarrior_id\n";
  fill(registry().warriorSkinLoader, header + "1\t10001\t30001\t1\t10001\n2\t10011\t30011\t2\t10001\n3\t10021\t30021\t1\t10002\n");
  // Row 2 is found by warrior and type_size together. The ASSERT guards the dereference that
  // follows.
  ASSERT_TRUE(G::getWarriorSkinIdBySkinNumber(10001, 2));
  EXPECT_EQ(G::getWarriorSkinIdBySkinNumber(10001, 2)->id, 2);
  EXPECT_FALSE(G::getWarriorSkinIdBySkinNumber(10001, 3));
  EXPECT_EQ(G::getDefaultWarriorSkinTemplate(10002)->id, 3);
  // Both defaults for warrior 10001 come from row 1, not from its second skin with 10011 and
  // 30011.
  EXPECT_EQ(G::getDefaultWarriorAssetsID(10001), 10001);
  EXPECT_EQ(G::getDefaultWarriorBigPictureID(10001), 30001);
  EXPECT_EQ(G::getDefaultWarriorAssetsID(99), 0);
  EXPECT_EQ(G::getDefaultWarriorBigPictureID(99), 0);
  const auto skins = G::getWarriorSkinTemplates(10001);
  ASSERT_EQ(skins.size(), 2u);
  EXPECT_EQ(skins[0]->id, 1);
  EXPECT_EQ(skins[1]->id, 2);
  EXPECT_TRUE(G::getWarriorSkinTemplates(99).empty());

  // A table loaded again is indexed again.
  fill(registry().warriorSkinLoader, header + "7\t17001\t37001\t1\t10001\n");
  // Only row 7 is left after the refill, so the old answer 10001 would mean that an outdated index
  // was still in use.
  EXPECT_EQ(G::getDefaultWarriorAssetsID(10001), 17001);
  EXPECT_FALSE(G::getWarriorSkinIdBySkinNumber(10001, 2));
  registry().warriorSkinLoader.reset();
  EXPECT_FALSE(G::getDefaultWarriorSkinTemplate(10001));

  fill(registry().gameInstructLoader, "id\ttype\n1\t4\n2\t6\n3\t6\n");
  // Rows 2 and 3 both have type 6, and the earlier one wins.
  EXPECT_EQ(G::getGameInstructByType(6)->id, 2);
  EXPECT_FALSE(G::getGameInstructByType(5));
}

TEST_F(GlobalLookups, WishPoolAndSoulBlobs) {
  fill(registry().vowAwardTemplateLoader,
       "id\tdrop_type\tdrop_id\tquality\n1\t1\t11\t2\n2\t3\t3001\t0\n3\t1\t11\t4\n4\t120\t1\t5\n");
  // Five bytes a record: drop_type, then drop_id with its high byte first. 0x0BB9 is 3001, so the
  // first record is (3, 3001).
  QXByteBlob pool(Bytes{3, 0, 0, 0x0B, 0xB9, 1, 0, 0, 0, 11, 9, 0, 0, 0, 9, 120, 0, 0, 0, 1});
  const auto rows = G::parsePoolByteArray(&pool);
  // The result follows the order of the blob, not of the table, hence ids 2, 1, 4.
  ASSERT_EQ(rows.size(), 3u);  // the record (9, 9) matches no row
  EXPECT_EQ(rows[0]->id, 2);
  EXPECT_EQ(rows[1]->id, 1);  // the first of the two rows (1, 11)
  EXPECT_EQ(rows[2]->id, 4);
  EXPECT_TRUE(G::parsePoolByteArray(nullptr).empty());
  // Four bytes are one short of a record, which throws instead of being ignored.
  QXByteBlob partial(Bytes{3, 0, 0, 0x0B});
  EXPECT_THROW(G::parsePoolByteArray(&partial), QXBlobError);

  fill(registry().itemSoulInfoTemplateLoader, "id\tname\tquality\n2001\t攻击之魂\t3\n2002\t防御之魂\t2\n");
  // Six slots of four bytes, high byte first: bytes 2 and 3 hold 07 D2, which is 2002.
  Bytes souls(24, 0);
  souls[3] = 0xD2;  // slot 0: 2002 (0x07D2)
  souls[2] = 0x07;
  souls[11] = 0x63;  // slot 2: 99, not in the table
  souls[19] = 0xD1;  // slot 4: 2001
  souls[18] = 0x07;
  QXByteBlob blob(souls);
  const auto list = G::createSoulTemplateList(blob);
  // Slots holding 0 are left out, but the unknown 99 keeps its place as an empty entry. Callers
  // therefore have to test each entry before using it.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]->id, 2002);
  EXPECT_FALSE(list[1]);
  EXPECT_EQ(list[2]->id, 2001);
  // Five slots instead of six throw, even though all of them are 0.
  QXByteBlob shortSouls(Bytes(20, 0));
  EXPECT_THROW(G::createSoulTemplateList(shortSouls), QXBlobError);
}

TEST_F(GlobalLookups, PoolAwardRecords) {
  fill(registry().directoryVersionLoader, "id\turl\tversion\nitemImages\ti/\t2\ndecorationImages\tx/\t3\n");
  fill(registry().warriorPreferLoader, "preference_id\tquality\tname\tassets_id\n11\t2\t玫瑰\t5011\n");
  fill(registry().itemSundryInfoTemplateLoader, "id\tname\tassets_id\n3001\t经验卡\t9101\n");
  fill(registry().lootLoader, "loot_id\tname\tassets_id\n1\t圣杯\t4001\n");
  // Joined directly with the directory's version in the address: "1.0" and 2 give ver=1.02_.
  QXSession::cacheVersion() = "1.0";
  struct Case {
    std::int32_t dropType;
    std::int32_t dropId;
    std::int32_t quality;
    std::optional<std::string> cls;
    std::optional<std::string> name;
    std::optional<std::string> url;
    std::optional<std::string> colour;
  };
  // Types 3 and 14 read the same sundry row but differ in cls. Type 99 has no class or row and
  // still gets its colour, while type 5 gets a class without a row, and quality 6 has no colour.
  const Case cases[] = {
      {1, 11, 2, "Preference", "玫瑰", "i/5011.gif?ver=1.02_", "#4c8a23"},
      {3, 3001, 0, "Sundry", "经验卡", "i/9101.gif?ver=1.02_", "#7f623f"},
      {14, 3001, 5, "summonCard", "经验卡", "i/9101.gif?ver=1.02_", "#ff8421"},
      {120, 1, 4, "Loot", "圣杯", "x/4001.gif?ver=1.03_", "#983dcc"},
      {99, 1, 3, std::nullopt, std::nullopt, std::nullopt, "#3a7fc6"},
      {5, 42, 6, "warriorCard", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dropType);
    QXPoolVowAwardTemplate row;
    row.drop_type = c.dropType;
    row.drop_id = c.dropId;
    row.quality = c.quality;
    const QXPoolAwardData data = G::gainPoolAwardData(row, 4);
    EXPECT_EQ(data.cls, c.cls);
    EXPECT_EQ(data.name, c.name);
    EXPECT_EQ(data.url, c.url);
    // The row pointer is set exactly when a name was found, so a null here goes with an absent
    // name.
    EXPECT_EQ(data.template_ != nullptr, c.name.has_value());
    EXPECT_EQ(data.dicePoint, 4);
    EXPECT_EQ(data.quality, c.colour);
  }
}

TEST_F(GlobalLookups, TripEventAwardTypesOrder) {
  messages("gold\t金币\nsilverCoin\t银币\nenergy\t体力\nhonorValue\t荣誉\nglodWishingCoin\t许愿币\n");
  fill(registry().warriorPreferLoader, "preference_id\tname\n11\t玫瑰\n12\t百合\n");
  fill(registry().lootLoader, "loot_id\tname\n1\t圣杯\n");
  // Preference names come first in table order, then the five fixed texts, then the loot names.
  EXPECT_EQ(G::getTripEventAwardTypes(),
            (std::vector<std::string>{"玫瑰", "百合", "金币", "银币", "体力", "荣誉", "许愿币", "圣杯"}));
}

// The level is fixed at construction, so a test changes it by installing a new object.
class Manor final : public IUserInfoSource {
 public:
  explicit Manor(std::int32_t level) : level_(level) {}
  double userGameRegTime() const override { return 0; }
  std::int32_t manorLvl() const override { return level_; }

 private:
  std::int32_t level_;
};

TEST_F(GlobalLookups, IslandsAndChapters) {
  fill(registry().islandLoader, "id\topen_lvl\tasset_id\n1\t5\t101\n2\t10\t102\n3\t1\t103\n");
  // At level 5, islands 1 and 3 are open, but only island 3 counts as old: its open_lvl 1 lies
  // below 5, while island 1 opens at exactly 5.
  EXPECT_EQ(G::getOpenedIslandList(5).size(), 2u);
  EXPECT_EQ(G::getOldIslandList(5).size(), 1u);
  EXPECT_FALSE(G::hasNewIslandOpen());
  IUserInfoSource::install(std::make_shared<Manor>(10));
  // New means open_lvl equal to the manor level: 10 matches island 2, while 9 matches none
  // although two islands are open.
  EXPECT_TRUE(G::hasNewIslandOpen());
  EXPECT_EQ(G::newOpenIsland()->id, 2);
  IUserInfoSource::install(std::make_shared<Manor>(9));
  EXPECT_FALSE(G::hasNewIslandOpen());
  EXPECT_FALSE(G::newOpenIsland());
  // The name is "mc_scene_" followed by asset_id, not by the island's id.
  EXPECT_EQ(G::getIslandByName("mc_scene_102")->id, 2);
  EXPECT_FALSE(G::getIslandByName("mc_scene_104"));

  fill(registry().chapterLoader, "chapter_id\n1\n2\n3\n");
  // Read as two flags a chapter: chapter 1 with true, false is passed, and chapter 3 with false,
  // false is the current one.
  QXSession::chapterTotalList() = {true, false, true, true, false, false};
  EXPECT_EQ(G::getUserCurrentChapter(), 3);
  QXSession::chapterTotalList() = {true, false, true, true, true, true};
  // With no chapter left to pick the answer is 0.
  EXPECT_EQ(G::getUserCurrentChapter(), 0);
  QXSession::chapterTotalList() = {true, false};
  // A list that ends early is allowed: chapter 2 has no flags and becomes the current one.
  EXPECT_EQ(G::getUserCurrentChapter(), 2);
}

}  // namespace
