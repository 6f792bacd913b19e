// The battle's asset chain driven by fake loaders: the steps in their order,
// the movie lists (distinct ids, summon chains, the swan princess's hour,
// NPC towers only offline and not random), one completion whichever branch
// ends last, and a failed step that stops the chain with one message.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/module/BattleAssetsLoader.h"
#include "battle/module/BattleSession.h"
#include "core/QXSession.h"
#include "security/QXRandomSeed.h"
#include "tests/battle/AssetChainFixture.h"

namespace {

using runtime::amf::Value;
using Ids = battletest::Ids;

class BattleAssetsLoaderTest : public battletest::AssetChainFixture {};

// Walks the whole chain and compares the full trace, so a step that moves, repeats or drops out
// fails. Movie loads are held by the fake until completeMovies releases them, which lets the test
// stop between the skill movies and the unit movies. The theme, sounds and music come only after
// loadMapTheme, a separate call made once the chain has completed.
TEST_F(BattleAssetsLoaderTest, AnOfflineFightRunsEveryStepInItsOrderAndEndsOnce) {
  offlineFightInfo();
  auto chain = open(1);
  EXPECT_EQ(chain->tollgateMonsterTemplateList.size(), 2u) << "the rows of tollgate 1 only, in file order";
  chain->initFightData();
  fake.completeMovies();  // the princess skill movies
  EXPECT_EQ(completions, 0) << "the unit movies are still loading";
  fake.completeMovies();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(chain->tollageStar, 3);
  // A null seed ends the test here, before the next line dereferences it.
  ASSERT_NE(QXSession::fightRandomSeed(), nullptr);
  EXPECT_EQ(QXSession::fightRandomSeed()->seed(), 0.25) << "a fresh draw offline";
  ASSERT_NE(chain->gridRows, nullptr);
  ASSERT_NE(chain->mapBitmap, nullptr);
  chain->loadMapTheme();
  fake.completeMovies();
  // Tower 10003 stands between 10001 and 10002 because a summoned unit is listed right after the
  // one that summons it. The hurt clips are requested after the skill movies and before the unit
  // movies.
  EXPECT_EQ(fake.trace, (std::vector<std::string>{
                            "formula 7",
                            "grid map/grid_821.txt",
                            "picture map/map_821.png",
                            "movies ps/skill_701 ps/skill_711",
                            "main sounds stopped",
                            "hurt 701",
                            "movies m/monster_501 m/monster_503 m/monster_504 m/monster_505 m/monster_506 "
                            "t/tower_10001 t/tower_10003 t/tower_10002 pi/image_6001 movie/battle movie/common "
                            "movie/warriorTalent movie/monsterMoveToEndAnimation movie/dialog",
                            "movies theme/alice.zip",
                            "decorators",
                            "sounds bear_roar girl_hurt princess_skill 2",
                            "play 2 x999",
                            "preload",
                        }));
  EXPECT_EQ(chain->steps(), (std::vector<std::string>{"formula", "grid", "map", "skills", "hurtClips", "movies",
                                                      "complete", "theme", "sounds", "music"}));
  EXPECT_TRUE(failures.empty());
}

TEST_F(BattleAssetsLoaderTest, IdListsHoldEachIdOnceAndFollowSummonsFourLinksDeep) {
  // A second participant with the same princess and warriors.
  Value first = participant("u1", Value::array({warrior(10001, 1, 1)}), Value::array({princess(1, 11)}));
  Value second = participant("u2", Value::array({warrior(10002, 5, 2), warrior(10001, 6, 1)}),
                             Value::array({princess(1, 21)}));
  fightData.matchingSucceed(Value::object({{"tollgateId", 2},
                                           {"usersInfo", Value::array({first, second})},
                                           {"leaderUserId", "u1"},
                                           {"randomSeed", 0.75},
                                           {"formulaVersion", 2}}));
  auto chain = open(1);
  // The monster list is read here before initFightData has run, because it depends on the opened
  // tollgate; the tower and princess lists are read after it.
  EXPECT_EQ(chain->monsterAssetIds(), (Ids{501, 503, 504, 505, 506})) << "13007 is a fifth link: cut";
  chain->initFightData();
  EXPECT_EQ(chain->towerAssetIds(), (Ids{10001, 10003, 10002}));
  EXPECT_EQ(chain->princessSkillAssetIds(), (Ids{701, 711}));
  // Images are the exception to the rule of distinct ids: two participants with the same princess
  // give 6001 twice, while their skill movies 701 and 711 are listed once.
  EXPECT_EQ(chain->princessImageAssetIds(), (Ids{6001, 6001})) << "one image per princess";
}

TEST_F(BattleAssetsLoaderTest, TheSwanPrincessWearsHerOtherMoviesBefore18Only) {
  struct Case {
    int hour;
    Ids images, skills;
  };
  // Hours 17 and 18 sit on the two sides of the limit, and 0 shows that the early hours count as
  // before it. Only the image and the first skill id change, by an appended 1: 60004 becomes
  // 600041 and 61004 becomes 610041, while 711 and 714 stay.
  for (const Case& c : {Case{17, {600041}, {610041, 711, 714}}, Case{18, {60004}, {61004, 711, 714}},
                        Case{0, {600041}, {610041, 711, 714}}}) {
    SCOPED_TRACE("hour " + std::to_string(c.hour));
    // The hour is set before the chain is opened, so that its movie ids are chosen under it.
    atHour(c.hour);
    fightData.recvFightInfo(participant("u1", Value::array({warrior(10002, 3, 2)}), Value::array({princess(4, 41)})));
    auto chain = open(5);
    chain->initFightData();
    EXPECT_EQ(chain->princessImageAssetIds(), c.images);
    EXPECT_EQ(chain->princessSkillAssetIds(), c.skills);
    // The hurt clip is requested only after the skill movies have finished, so they are released
    // before the trace is searched for it.
    fake.completeMovies();
    EXPECT_EQ(fake.last("hurt"), "hurt 61004") << "the rendered hurt clip is the plain id's";
    // Loads still held belong to this round's chain. Dropping them and the trace keeps the next
    // round from releasing old callbacks or finding old entries.
    fake.heldMovies.clear();
    fake.trace.clear();
  }
}

TEST_F(BattleAssetsLoaderTest, NpcTowersJoinOnlyOfflineFightsThatAreNotRandom) {
  struct Case {
    const char* name;
    std::int32_t tollgate;
    bool random;
    bool npc;
    const char* lastShared;
  };
  // The single and random cases share tollgate 1 and differ only in the flag, which isolates its
  // effect. The trials case shows that NPC towers also join there, with a shorter list of shared
  // movies.
  for (const Case& c : {Case{"single", 1, false, true, "movie/dialog"}, Case{"random", 1, true, false, "movie/dialog"},
                        Case{"online", 2, false, false, "movie/battleRepairPanel"},
                        Case{"trials", 3, false, true, "movie/monsterMoveToEndAnimation"}}) {
    SCOPED_TRACE(c.name);
    // Warrior 10002 only: tower 10001 (and its summon 10003) can come only from the grid's NPC cell.
    fightData.recvFightInfo(participant("u1", Value::array({warrior(10002, 3, 2)}), Value::array({})));
    // This flag is session state that outlives the chain, so each case writes it, also when it is
    // false.
    BattleSession::isRandomFight() = c.random;
    auto chain = open(c.tollgate);
    // Without a princess there are no skill movies to wait for, so the unit movies are requested
    // within this call and no release is needed before the trace is read.
    chain->initFightData();
    EXPECT_EQ(chain->towerAssetIds(), c.npc ? (Ids{10002, 10001, 10003}) : (Ids{10002}));
    const std::string movies = fake.last("movies m/");
    // Takes the last word of the traced request, that is, the last shared movie: a line ending in
    // "movie/common movie/dialog" gives "movie/dialog".
    EXPECT_EQ(movies.substr(movies.rfind(' ') + 1), c.lastShared);
    if (c.tollgate == 2) {
      EXPECT_EQ(chain->tollageStar, 0) << "online: no tollgate star";
    }
    fake.heldMovies.clear();
    fake.trace.clear();
  }
}

TEST_F(BattleAssetsLoaderTest, WaveRowsComeFromTheTableOfTheFightKind) {
  // The three tollgates lead to different first monsters, 510, 520 and 501, so reading the wrong
  // wave table shows up at once. Tollgate 1 has two rows and the others one.
  for (const auto& [tollgate, asset] : std::vector<std::pair<int, int>>{{3, 510}, {4, 520}, {1, 501}}) {
    auto chain = open(tollgate);
    ASSERT_EQ(chain->tollgateMonsterTemplateList.size(), tollgate == 1 ? 2u : 1u);
    EXPECT_EQ(chain->monsterAssetIds().front(), asset) << "tollgate " << tollgate;
  }
}

TEST_F(BattleAssetsLoaderTest, OnlineTheSeedIsTheMatchsAndTheHurtClipsMayEndLast) {
  fightData.matchingSucceed(Value::object(
      {{"tollgateId", 2},
       {"usersInfo", Value::array({participant("u1", Value::array({warrior(10002, 3, 2)}), Value::array({princess(1, 1)}))})},
       {"randomSeed", 0.625},
       {"formulaVersion", 3}}));
  // Holds back the end of the hurt clips, so that the movie branch finishes first. Completion has
  // to wait for both branches and come once, whichever is last.
  fake.hurtAtOnce = false;
  auto chain = open(2);
  chain->initFightData();
  // The match's 0.625 must arrive unchanged. It is exact in binary, so comparing for equality is
  // sound.
  EXPECT_EQ(QXSession::fightRandomSeed()->seed(), 0.625);
  fake.completeMovies();  // skills
  fake.completeMovies();  // units
  EXPECT_EQ(completions, 0) << "the hurt clips are still rendering";
  ASSERT_TRUE(fake.heldHurt);
  fake.heldHurt();
  EXPECT_EQ(completions, 1);
}

TEST_F(BattleAssetsLoaderTest, AFightWithoutPrincessSkillsGoesFromTheMapStraightToBothBranches) {
  fightData.recvFightInfo(participant("u1", Value::array({warrior(10002, 3, 2)}), Value::array({})));
  auto chain = open(1);
  chain->initFightData();
  EXPECT_EQ(fake.last("movies ps/"), "") << "no skill movies";
  // The search is for the bare word, since a hurt request without ids is traced that way. Its
  // neighbours then prove the order: the map picture directly before it, the unit movies directly
  // after, with the 17 characters of "movies m/monster_" compared.
  const auto hurt = std::find(fake.trace.begin(), fake.trace.end(), "hurt");
  ASSERT_NE(hurt, fake.trace.end());
  EXPECT_EQ(*(hurt - 1), "picture map/map_821.png");
  EXPECT_EQ((hurt + 1)->substr(0, 17), "movies m/monster_");
}

TEST_F(BattleAssetsLoaderTest, AFailedStepStopsTheChainWithOneMessage) {
  struct Case {
    const char* name;
    // Breaks one thing for the case. It runs after the fight data is stored and before the chain
    // is opened, so it can also remove that data again.
    std::function<void(BattleAssetsLoaderTest&)> spoil;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"formula", [](BattleAssetsLoaderTest& t) { t.fake.failFormula = "signature"; }, "formula module: signature"},
      {"grid", [](BattleAssetsLoaderTest& t) { t.fake.gridText = "row_col\tbaseType\n"; }, "[MapGridFile]"},
      {"movie row",
       [](BattleAssetsLoaderTest&) { battletables::loadTableText("tower_res_info.txt", "id\turl\tsound\tversion\n"); },
       "no row for tower movie 10002"},
      {"no fight data", [](BattleAssetsLoaderTest& t) { t.fightData.removeAll(); }, "no participant"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fake clears the failure switches and held loads of the case before. The grid text has
    // to be read again, because the new fake does not carry it over.
    fake = battletest::FakeServices{};
    fake.gridText = battletest::readSourceFile("content/rsc/res/map/grid_821.txt");
    failures.clear();
    completions = 0;
    fightData.recvFightInfo(participant("u1", Value::array({warrior(10002, 3, 2)}), Value::array({})));
    c.spoil(*this);
    auto chain = open(5);
    chain->initFightData();
    // Loads that were already under way finish after the failure. They must bring neither a second
    // message nor a completion.
    for (auto& done : fake.heldMovies) done();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(c.reason), std::string::npos) << failures[0];
    EXPECT_TRUE(chain->failed());
    EXPECT_EQ(completions, 0);
    chain->loadMapTheme();
    EXPECT_EQ(failures.size(), 1u) << "nothing more runs";
  }
}

TEST_F(BattleAssetsLoaderTest, NothingRunsOnceTheChainIsDisposed) {
  offlineFightInfo();
  auto chain = open(1);
  chain->initFightData();
  chain->dispose();
  // The loader is disposed but still alive here, so the late callbacks do reach it. They must not
  // complete the chain, and the map and the id lists stay released.
  for (auto& done : fake.heldMovies) done();
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(chain->mapBitmap, nullptr);
  EXPECT_TRUE(chain->monsterAssetIds().empty());
}

}  // namespace
