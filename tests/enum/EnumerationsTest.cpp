/*
 * Checks string ids, gold consumption kinds and numeric constants against literals and against
 * tables of documented values. The first tests spell the expected texts out by hand, so tidying a
 * misspelt id in the enumerations fails here just as a new typing mistake does. The last tests
 * walk the documented tables, whose rows hold the program's value beside the documented one. There
 * is no fixture: the tests read constants and call the static lookup messageKey, so they share no
 * state and may run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "enum/ComponentType.h"
#include "enum/GoldConsumptionType.h"
#include "tests/enum/DocumentedEnumerations.h"

namespace {

TEST(ComponentTypeTest, HoldsOneHundredTwentyNineDistinctIds) {
  // The set drops repeats, so the same 129 for the list and for the set shows that no id occurs
  // twice.
  const std::set<std::string_view> ids(ComponentType::ALL.begin(), ComponentType::ALL.end());
  EXPECT_EQ(ComponentType::ALL.size(), 129u);
  EXPECT_EQ(ids.size(), 129u);
  for (const auto id : ids) {
    const bool usual = id.starts_with("component");
    const bool misspelt = id.starts_with("compnent");
    // Both prefixes pass because a few ids lack the second "o"; the next test pins exactly which
    // ones those are.
    EXPECT_TRUE(usual || misspelt) << id;
  }
}

TEST(ComponentTypeTest, KeepsTheThreeMisspeltIdsAndTheRenamedOnes) {
  std::vector<std::string_view> misspelt;
  for (const auto id : ComponentType::ALL) {
    if (id.starts_with("compnent")) misspelt.push_back(id);
  }
  // Comparing whole vectors fixes the order inside ALL as well as the spelling, and a fourth
  // misspelt id would fail too.
  EXPECT_EQ(misspelt,
            (std::vector<std::string_view>{"compnentPrincessList", "compnentSendGift", "compnentMergeGiftCard"}));
  EXPECT_EQ(ComponentType::COMPONENT_SEND_GIFT, "compnentSendGift");
  EXPECT_NE(ComponentType::COMPONENT_SEND_GIFT, "componentSendGift");
  EXPECT_EQ(ComponentType::COMPONENT_ADVENTURE_MAIN_PANEL, "componentNewWorldMap");
  EXPECT_EQ(ComponentType::COMPONENT_MONSTER_DESCRIPTION, "componentMonsterDiscription");
  EXPECT_EQ(ComponentType::COMPONENT_CONFIRM_PANDEL, "componentConfirmPanel");
  EXPECT_EQ(ComponentType::COMPONENT_SHORTCUT, "componentShortCut");
  EXPECT_EQ(ComponentType::COMPONENT_FIRSST_RECHARGE_GIFT, "componentFirstRechargeGift");
}

TEST(GoldConsumptionTypeTest, FortyFiveKindsEachNamedByItsOwnText) {
  // Two kinds sharing one text would collapse to one entry here and leave the set smaller than
  // KINDS.
  std::set<std::string_view> texts;
  for (const auto& kind : GoldConsumptionType::KINDS) texts.insert(kind.text);
  EXPECT_EQ(GoldConsumptionType::KINDS.size(), 45u);
  EXPECT_EQ(texts.size(), 45u);
  EXPECT_EQ(GoldConsumptionType::BUG_CLOTHES, "bugClothes");
  EXPECT_EQ(GoldConsumptionType::FIGHT_BOSS_CLEAR_CD, "fightBossClearCD");
}

// An empty result has two causes: a kind that has no message, such as ORCHARD_GAIN_COOLTIME, and a
// text that is no kind at all, such as "noSuchKind". The key cannot be worked out from the kind's
// text either: "bugClothes" gives "bugclothes", which differs only in case.
TEST(GoldConsumptionTypeTest, MessageKeysDifferFromTheKindTextWhereTheyDo) {
  struct Case {
    std::string_view kind;
    std::optional<std::string_view> key;
  };
  const Case cases[] = {
      {GoldConsumptionType::ORCHARD_GAIN_COOLTIME, std::nullopt},
      {GoldConsumptionType::IMPOSE_COOLTIME, "collectionTimeReset"},
      {GoldConsumptionType::BUY_BLESS_MAGIC, "MaiXuYuanShu"},
      {GoldConsumptionType::BUG_CLOTHES, "bugclothes"},
      {GoldConsumptionType::FIGHT_BOSS_CLEAR_CD, "fightBossCDClear"},
      {GoldConsumptionType::WARRIOR_CULTIVATE, "cultivate"},
      {GoldConsumptionType::ACCEPT_SOCIATY, "acceptSociaty"},
      {"noSuchKind", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(GoldConsumptionType::messageKey(c.kind), c.key) << c.kind;
}

TEST(GoldConsumptionTypeTest, PromptListHoldsFortyKindsInTheSettingsOrder) {
  const auto& list = GoldConsumptionType::PROMPT_LIST;
  // A wrong size ends the test here, because the indexes below reach 39 and would run past the end
  // of a shorter list.
  ASSERT_EQ(list.size(), 40u);
  EXPECT_EQ(std::set<std::string_view>(list.begin(), list.end()).size(), 40u);
  // The order is the screen's, not the declaration's: 35 sits between 27 and 28.
  EXPECT_EQ(list[0], GoldConsumptionType::IMPOSE_COOLTIME);
  EXPECT_EQ(list[26], GoldConsumptionType::ADD_DEFIER_COUNT);
  EXPECT_EQ(list[27], GoldConsumptionType::CLEAR_COOL_TIME);
  EXPECT_EQ(list[33], GoldConsumptionType::WARRIOR_RENAME);
  EXPECT_EQ(list[34], GoldConsumptionType::ADD_RANDOM_COUNT);
  EXPECT_EQ(list[35], GoldConsumptionType::WARRIOR_GOLD_GIFT);
  EXPECT_EQ(list[39], GoldConsumptionType::ACCEPT_SOCIATY);
  // The 40 listed kinds and these five together make the 45 of KINDS.
  const std::string_view unlisted[] = {GoldConsumptionType::ORCHARD_GAIN_COOLTIME, GoldConsumptionType::OPEN_RACK,
                                       GoldConsumptionType::ENCOURAGE_WARRIOR, GoldConsumptionType::FIGHT_BOSS_CLEAR_CD,
                                       GoldConsumptionType::WARRIOR_CULTIVATE};
  for (const auto kind : unlisted) {
    EXPECT_EQ(std::find(list.begin(), list.end(), kind), list.end()) << kind;
  }
  // Every listed kind words its prompt with a message.
  for (const auto kind : list) EXPECT_TRUE(GoldConsumptionType::messageKey(kind)) << kind;
}

}  // namespace

namespace {

template <class T>
void expectDocumented(const std::vector<documented::Named<T>>& rows, std::size_t count) {
  // The count catches a table that lost or gained rows, which the loop alone would not notice.
  // Neither check stops the run, so one pass reports each differing name.
  EXPECT_EQ(rows.size(), count);
  for (const auto& row : rows) EXPECT_EQ(row.inProgram, row.documented) << row.name;
}

TEST(DocumentedEnumerations, EveryNameHasItsDocumentedValue) {
  expectDocumented(documented::kComponentTypes, ComponentType::ALL.size());
  expectDocumented(documented::kItemConsts, 32u);
  expectDocumented(documented::kWarriorQualities, 6u);
  expectDocumented(documented::kTreeAdditions, 10u);
}

TEST(DocumentedEnumerations, GoldKindsHaveTheirTextsAndPromptKeys) {
  // The loop uses one index for both lists, so their lengths must agree before it starts.
  ASSERT_EQ(documented::kGoldConsumptionKinds.size(), GoldConsumptionType::KINDS.size());
  for (std::size_t i = 0; i < GoldConsumptionType::KINDS.size(); ++i) {
    const auto& kind = documented::kGoldConsumptionKinds[i];
    EXPECT_EQ(kind.inProgram, kind.text) << kind.name;
    // The constant and the KINDS entry are checked separately: a reordered KINDS fails here while
    // the constants still match.
    EXPECT_EQ(GoldConsumptionType::KINDS[i].text, kind.text) << "declaration order at " << i;
    EXPECT_EQ(GoldConsumptionType::messageKey(kind.text), kind.messageKey) << kind.name;
  }
}

}  // namespace
