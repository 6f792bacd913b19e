/*
 * Checks the achievement manager without any screen: merging progress pushes, counting and listing
 * achievements, ordering titles, comparing two players and summing title bonuses. A progress list
 * holds one number per achievement, the entry at index i belonging to row id i + 1, where -1 means
 * finished and a positive number is progress so far. Tests send pushes and answers through
 * QXFunctionManager under the protocol number, as text, and then read the manager, the account or
 * the notice queue. The five rows in kRows give each bonus a different power-of-two factor, so a
 * sum shows exactly which rows went into it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "features/account/QXPlayerDetailInfo.h"
#include "features/account/QXUserInfo.h"
#include "features/rewards/QXAchievementSystemManager.h"
#include "features/social/QXAddUserInfo.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "templates/QXAchievementTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "tests/features/AchievementBytes.h"
#include "tests/support/RowTable.h"
#include "tests/ui/UiFixture.h"
#include "ui/QXFadeMsgTip.h"

namespace {

using runtime::amf::Bytes;
using runtime::amf::Value;
using Progress = QXAchievementSystemManager::Progress;

// Rows: 1 princess, titled (bonuses 1, 10, 100, 1000); 2 warrior, titled (2, 20, 200, 2000); 3 warrior,
// untitled (4, 40, 400, 4000); 4 grow, titled but out of use (8, 80, 800, 8000); 5 other, titled
// (16, 160, 1600, 16000). Row ids are listed out of order: the manager orders by id.
const char* const kRows =
    "3\t1\t2\t丙\t丙事\t1\t31\t32\t\t\t\t0\t\t\t\t0\t4\t40\t400\t4000\t0\n"
    "1\t9\t1\t甲\t甲事\t1\t11\t12\t\t\t\t1\t甲号\t\t甲加成\t0\t1\t10\t100\t1000\t0\n"
    "2\t1\t2\t乙\t乙事\t1\t21\t22\t\t\t\t1\t乙号\t\t乙加成\t0\t2\t20\t200\t2000\t0\n"
    "4\t1\t3\t丁\t丁事\t0\t41\t42\t\t\t\t1\t丁号\t\t丁加成\t0\t8\t80\t800\t8000\t0\n"
    "5\t1\t4\t戊\t戊事\t1\t51\t52\t\t\t\t1\t戊号\t\t戊加成\t0\t16\t160\t1600\t16000\t0\n";

using achievementtest::progressBytes;

// Reducing rows to ids lets a test compare content and order in a single vector.
std::vector<std::int32_t> idsOf(const QXAchievementSystemManager::Rows& rows) {
  std::vector<std::int32_t> ids;
  for (const auto& row : rows) ids.push_back(row->id);
  return ids;
}

class AchievementManager : public uitest::UiFixture {
 protected:
  AchievementManager() {
    // The shared template manager gets the small table above, on which the expected ids and sums
    // in these tests depend.
    QXTemplateDataManager::instance()->achievementLoader = testsupport::loadRows<QXAchievementTemplate>(kRows);
    manager.setAccount(&account);
    // Requests are caught here with their id and body and can be read back from sent.
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) { sent.emplace_back(id, body); });
  }
  void push(const std::vector<int>& values) {
    QXFunctionManager::instance().executeFunction(std::to_string(QXDownwardProtocol::UPDATE_ACHIEVEMENT_INFO),
                                                  Value::object({{"achievementData", progressBytes(values)}}));
  }
  // The names of the notices queued since FROM.
  static std::vector<std::string> noticesSince(std::size_t from) {
    std::vector<std::string> names;
    const auto& all = QXFadeMsgTip::infos();
    // The notice queue is never emptied by these tests, so a caller notes its size beforehand and
    // reads from there.
    for (std::size_t i = from; i < all.size(); ++i) {
      const std::string& html = all[i].info.txt0;
      const auto open = html.find('>'), close = html.rfind("</");
      // Takes what stands between the first ">" and the last "</": in a text such as "<b>乙</b>"
      // that leaves 乙.
      names.push_back(html.substr(open + 1, close - open - 1));
    }
    return names;
  }

  QXUserInfo account;
  QXAchievementSystemManager manager;
  std::vector<std::pair<std::int32_t, Value>> sent;
};

// The steps build on one another and must keep their order, since each expected list is the merge
// of a push into the list left by the step before.
TEST_F(AchievementManager, PushesMergeIntoTheListAndAnnounceOnlyNewFinishes) {
  struct Step {
    const char* what;
    std::vector<int> pushed;
    std::vector<std::string> notices;
    Progress stored;
  };
  // In the last step the list grows from three entries to five. The fourth pushed value is -1, but
  // row 4 is out of use, so 0 is stored and no notice appears; the fifth is -1 for the open row 5,
  // which is stored and announced as 戊.
  const Step steps[] = {
      {"the first push is taken silently, finished ones too", {-1, 0, 5}, {}, {-1, 0, 5}},
      {"positive progress is copied, a shorter push leaves the rest", {-1, 3}, {}, {-1, 3, 5}},
      {"two finishes: two notices in ascending id", {-1, -1, -1}, {"乙", "丙"}, {-1, -1, -1}},
      {"the same push again announces nothing", {-1, -1, -1}, {}, {-1, -1, -1}},
      {"a finished one stays finished under later progress", {7, 9, 0}, {}, {-1, -1, -1}},
      {"a longer push finishes beyond the end; a closed row is not copied", {0, 0, 0, -1, -1}, {"戊"},
       {-1, -1, -1, 0, -1}},
  };
  for (const Step& step : steps) {
    const std::size_t before = QXFadeMsgTip::infos().size();
    push(step.pushed);
    EXPECT_EQ(noticesSince(before), step.notices) << step.what;
    ASSERT_TRUE(manager.progress().has_value()) << step.what;
    EXPECT_EQ(*manager.progress(), step.stored) << step.what;
  }
  EXPECT_EQ(account.achievementList, manager.progress()) << "the account's list is the one kept";
  EXPECT_EQ(manager.getAlreadyAchievementCountBySort(QXGlobaldef::ACHIEVENMENT_ALL), 4) << "row 4 is out of use";
}

// Both list getters leave out row 4, so category 3 is empty although the table has a row for it.
// Asking before any push gives 0 and does not fail.
TEST_F(AchievementManager, CountsBySortAndFinishValuesReadTheOpenRowsOnly) {
  EXPECT_EQ(manager.getAlreadyAchievementCountBySort(0), 0) << "no list yet";
  EXPECT_EQ(manager.getAchievementFinishPercentById(1), 0) << "no list yet";
  EXPECT_EQ(idsOf(QXAchievementSystemManager::getAchievementList()), (std::vector<std::int32_t>{1, 2, 3, 5}));
  EXPECT_TRUE(QXAchievementSystemManager::getAchievementListBySort(0).empty()) << "sort 0 is no category";
  EXPECT_EQ(idsOf(QXAchievementSystemManager::getAchievementListBySort(2)), (std::vector<std::int32_t>{2, 3}));
  EXPECT_TRUE(QXAchievementSystemManager::getAchievementListBySort(3).empty()) << "grow holds only a closed row";
  push({-1, 4, -1, -1});
  // After the push, rows 1 and 3 count as finished: two in all, one princess and one warrior. Row
  // 4 is out of use and row 5 lies beyond the four values sent. Categories 5 and -1 do not exist
  // and count 0.
  const int expected[] = {2, 1, 1, 0, 0, 0, 0};  // sorts 0 to 4, then 5 and -1
  const int sorts[] = {0, 1, 2, 3, 4, 5, -1};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(manager.getAlreadyAchievementCountBySort(sorts[i]), expected[i]) << "sort " << sorts[i];
  // An unfinished achievement returns its stored progress unchanged, here 4, and an id beyond the
  // list returns 0.
  EXPECT_EQ(manager.getAchievementFinishPercentById(2), 4);
  EXPECT_EQ(manager.getAchievementFinishPercentById(9), 0) << "beyond the end";
  EXPECT_EQ(QXAchievementSystemManager::getAchievementType(1), "achievementPrincess");
  EXPECT_EQ(QXAchievementSystemManager::getAchievementType(4), "achievmentOther");
  EXPECT_EQ(QXAchievementSystemManager::getAchievementType(0), "");
}

TEST_F(AchievementManager, TitlesComeWornThenFinishedThenUnfinished) {
  struct Case {
    const char* what;
    std::vector<int> list;  // empty: no push yet
    std::int32_t worn;
    std::vector<std::int32_t> order;
  };
  // Rows 3 and 4 can never appear, one having no title and the other being out of use, so each
  // order is made of 1, 2 and 5. In the second case 2 and 5 are finished and come before 1.
  const Case cases[] = {
      {"no list: the worn title, then every titled row as unfinished", {}, 5, {5, 1, 2}},
      {"finished before unfinished, each in ascending id", {0, -1, 0, 0, -1}, 0, {2, 5, 1}},
      {"the worn title first", {-1, 0, 0, 0, -1}, 5, {5, 1, 2}},
      {"a worn title without a row is no title", {-1, 0, 0, 0, -1}, 99, {1, 5, 2}},
      {"a worn id of an untitled row is not listed", {-1, 0, -1}, 3, {1, 2, 5}},
  };
  for (const Case& c : cases) {
    // A finished entry survives later pushes, so without this reset the finishes of one case would
    // carry over into the next.
    account.achievementList.reset();
    if (!c.list.empty()) push(c.list);
    QXSession::currentAchievementId() = c.worn;
    EXPECT_EQ(idsOf(manager.getAllAchievementNameList()), c.order) << c.what;
  }
}

// Each side lists only what the other lacks, while the count for the other player includes shared
// achievements. For the friend row, 2 and 5 are finished and open, giving a count of 2, but 2 is
// shared, so only 5 is listed as theirs and only 1 as mine.
TEST_F(AchievementManager, TheComparisonTakesEachRecordThatCarriesAList) {
  EXPECT_TRUE(manager.getTaHaveAchievementList().empty()) << "no other player yet";
  EXPECT_EQ(manager.getFriendAchievmentBySort(0), 0);
  push({-1, -1, 0, 0, 0});
  EXPECT_EQ(idsOf(manager.getMyHaveAchievementList()), (std::vector<std::int32_t>{1, 2})) << "all mine without another";

  QXAddUserInfo row;
  row.achievementList = {0, -1, 0, -1, -1};  // 4 is out of use
  auto card = std::make_shared<QXPlayerDetailInfo>();
  card->achievementList = {-1, 0, -1};
  QXUserInfo detail;
  detail.achievementList = Progress{0, 0, 0, 0, -1};
  struct Case {
    const char* what;
    std::function<void()> give;
    std::vector<std::int32_t> mine, theirs;
    int theirCount, theirWarriors;
  };
  // The same announcement accepts three kinds of argument: a friend row by value, a player card by
  // shared pointer and a record by plain pointer. Each new one replaces the player compared with
  // before.
  const Case cases[] = {
      {"a friend row", [&] { QXFunctionManager::instance().executeFunction(QXGlobaldef::UPDATE_PLAYER_ACHIEVEMENT_INFO, row); },
       {1}, {5}, 2, 1},
      {"a player card", [&] { QXFunctionManager::instance().executeFunction(QXGlobaldef::UPDATE_PLAYER_ACHIEVEMENT_INFO, card); },
       {2}, {3}, 2, 1},
      {"a friend's details",
       [&] { QXFunctionManager::instance().executeFunction(QXGlobaldef::UPDATE_PLAYER_ACHIEVEMENT_INFO, &detail); },
       {1, 2}, {5}, 1, 0},
  };
  for (const Case& c : cases) {
    c.give();
    EXPECT_EQ(idsOf(manager.getMyHaveAchievementList()), c.mine) << c.what;
    EXPECT_EQ(idsOf(manager.getTaHaveAchievementList()), c.theirs) << c.what;
    EXPECT_EQ(manager.getFriendAchievmentBySort(0), c.theirCount) << c.what;
    EXPECT_EQ(manager.getFriendAchievmentBySort(2), c.theirWarriors) << c.what;
  }
  // These calls still use the last case, where the other player has finished only row 5.
  EXPECT_TRUE(manager.isMyAchievement(1));
  EXPECT_FALSE(manager.isMyAchievement(5)) << "the other player has it";
  EXPECT_FALSE(manager.isTaAchievement(2)) << "the player has it";
}

TEST_F(AchievementManager, BonusesSumTheOpenFinishedRowsOfTheBytes) {
  EXPECT_EQ(QXAchievementSystemManager::getAppellationAttack(Value::null()), 0) << "a null buffer";
  EXPECT_EQ(QXAchievementSystemManager::getAppellationAttack(Value()), 0) << "no buffer";
  EXPECT_EQ(QXAchievementSystemManager::getAppellationAttack(progressBytes({})), 0);
  // 1 and 3 finished, 2 in progress, 4 finished but out of use, 5 beyond the end.
  const Value bytes = progressBytes({-1, 12, -1, -1});
  // The attack bonuses are 1 for row 1 and 4 for row 3; a result of 13 would mean that the closed
  // row 4, worth 8, had been counted.
  EXPECT_EQ(QXAchievementSystemManager::getAppellationAttack(bytes), 1 + 4);
  EXPECT_EQ(QXAchievementSystemManager::getAppellationSkill(bytes), 10 + 40);
  EXPECT_EQ(QXAchievementSystemManager::getAppellationPrincess(bytes), 100 + 400);
  Bytes odd = bytes.bytes();
  // Four values take eight bytes, so this ninth is half a value and must not change the sum.
  odd.push_back(0xFF);
  EXPECT_EQ(QXAchievementSystemManager::getAppellationAttack(Value::byteArray(odd)), 5) << "a lone last byte is no value";
  EXPECT_EQ(manager.getAppellationTrain(), 0) << "no list yet";
  push({0, -1, 0, -1, -1});
  // The training bonus takes no bytes and reads the stored list instead, where rows 2 and 5 count
  // and the finished row 4 does not.
  EXPECT_EQ(manager.getAppellationTrain(), 2000 + 16000);
}

TEST_F(AchievementManager, TheTitleAnswerSetsTheWornTitleAndTellsThePage) {
  manager.sendUseAchievementInfoToService(2);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, QXUpwardProtocol::ACHIEVEMENT_TITLE_SETTING);
  EXPECT_EQ(sent[0].second["id"].toInt(), 2);
  int told = 0;
  const char key = 0;
  QXFunctionScope scope;
  // A call without arguments adds 1 and a call with any adds 100, so a total of exactly 1 proves
  // both a single call and an empty argument list.
  scope.registerFunction(QXGlobaldef::UPDATE_USE_ACHIEVEMENT_BTN, QXFunctionId{this, &key},
                         [&](const QXFunctionArgs& args) { told += args.size() == 0 ? 1 : 100; });
  QXFunctionManager::instance().executeFunction(std::to_string(QXDownwardProtocol::ACHIEVEMENT_TITLE_SETTING),
                                                Value::object({{"result", 888}, {"achievementTitleId", 2}}));
  // The answer updates two places, the account's title and the session's worn id, and the title
  // list is ordered by the second.
  EXPECT_EQ(account.achievementTitleId, 2);
  EXPECT_EQ(QXSession::currentAchievementId(), 2);
  EXPECT_EQ(told, 1) << "once, without arguments";
}

}  // namespace
