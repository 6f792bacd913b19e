// The battle's asset chain driven by fake loaders: the steps in their order,
// the movie lists (distinct ids, summon chains, the swan princess's hour,
// NPC towers only offline and not random), one completion whichever branch
// ends last, and a failed step that stops the chain with one message.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/module/BattleAssetsLoader.h"
#include "battle/module/BattleSession.h"
#include "battle/module/QXBattleWarriorInfoManager.h"
#include "battle/module/QXFightDataManager.h"
#include "battle/module/QXFightPrincessInfoManager.h"
#include "core/QXDeviceClock.h"
#include "core/QXSession.h"
#include "runtime/Clock.h"
#include "security/QXRandomSeed.h"
#include "templates/QXTollgateTemplate.h"
#include "templates/RegistryLookup.h"
#include "tests/battle/MapFixture.h"
#include "tests/templates/BattleTablesFixture.h"

namespace {

using runtime::amf::Value;
using Ids = std::vector<std::int32_t>;

constexpr const char* kTollgates =
    "tollgate_id\tmap_id\ttype\tis_show\trow_num\tcol_num\ttheme_id\n"
    "1\t821\t1\t1\t30\t20\talice\n"
    "2\t821\t3\t1\t30\t20\talice\n"
    "3\t821\t5\t1\t30\t20\talice\n"
    "4\t821\t6\t1\t30\t20\talice\n"
    "5\t821\t1\t1\t30\t20\tnone\n";
// 13001 summons along a chain five links long; 13002 shares 13001's art.
constexpr const char* kMonsters =
    "monster_id\tassets_id\tsummon_monster_id\n"
    "13001\t501\t13003\n13002\t501\t0\n13003\t503\t13004\n13004\t504\t13005\n13005\t505\t13006\n"
    "13006\t506\t13007\n13007\t507\t0\n13010\t510\t0\n13020\t520\t0\n";
constexpr const char* kWaves =
    "id\ttollgate_id\tkey_point_id\tmonster_ids\tbatch_num\n"
    "1\t1\t100\t13002,13001,\t1\n2\t9\t100\t13010,\t1\n3\t1\t100\t13002,\t2\n"
    "4\t2\t100\t13002,\t1\n5\t5\t100\t13002,\t1\n";
constexpr const char* kTrialsWaves = "id\ttollgate_id\tkey_point_id\tmonster_ids\tbatch_num\n1\t3\t100\t13010,\t1\n";
constexpr const char* kBossWaves = "id\ttollgate_id\tkey_point_id\tmonster_ids\tbatch_num\n1\t4\t100\t13020,\t1\n";
// 10001 summons 10003; the grid's NPC tower is 10001 as well.
constexpr const char* kWarriors =
    "warrior_id\tassets_id\tsummon_tower_id\n10001\t10001\t10003\n10002\t10002\t0\n10003\t10003\t0\n";
constexpr const char* kSkins =
    "id\tassets_id\twarrior_id\ttype_size\n1\t10001\t10001\t1\n2\t10002\t10002\t1\n3\t10003\t10003\t1\n";
constexpr const char* kPrincesses =
    "id\tassets_id\tactive_skill_id\tpassive_skill1_id\tpassive_skill2_id\n"
    "1\t6001\t701\t711\t999\n4\t60004\t704\t711\t714\n";
constexpr const char* kPrincessSkills =
    "id\tassets_id\n701\t701\n711\t711\n704\t61004\n714\t714\n";
constexpr const char* kDirectories =
    "id\turl\tdirVersion\tversion\nmap\tmap/\t\t1\nmonsters\tm/\t\t1\ntowers\tt/\t\t1\nmovie\tmovie/\t\t1\n"
    "princessSkill\tps/\t\t1\nprincessImage\tpi/\t\t1\nmapTheme\ttheme/\t\t1\n";

std::string rowsOf(const std::string& header, const Ids& ids, const std::string& prefix) {
  std::string text = header;
  for (const std::int32_t id : ids) text += std::to_string(id) + "\t" + prefix + std::to_string(id) + "\t\t1\n";
  return text;
}

// The chain's services as fakes: each call is written to the trace; movie
// and hurt-clip loads are held until the test lets them complete.
struct FakeServices {
  std::vector<std::string> trace;
  std::vector<std::function<void()>> heldMovies;
  std::function<void()> heldHurt;
  bool hurtAtOnce = true;
  std::string failFormula;
  std::string gridText;
  bool soundRegistered = false;

  static std::string join(const std::vector<std::string>& list) {
    std::string text;
    for (const auto& item : list) text += (text.empty() ? "" : " ") + item.substr(0, item.find('?'));
    return text;
  }

  BattleAssetsLoader::Services make() {
    BattleAssetsLoader::Services s;
    s.loadFormula = [this](double version, BattleAssetsLoader::Done done, BattleAssetsLoader::Failed failed) {
      trace.push_back("formula " + std::to_string(static_cast<int>(version)));
      if (!failFormula.empty()) return failed(failFormula);
      done();
    };
    s.readText = [this](const std::string& address, std::function<void(std::string)> done, BattleAssetsLoader::Failed) {
      trace.push_back("grid " + join({address}));
      done(gridText);
    };
    s.loadPicture = [this](const std::string& address, std::function<void(runtime::display::PixmapHandle)> done,
                           BattleAssetsLoader::Failed) {
      trace.push_back("picture " + join({address}));
      done(std::make_shared<runtime::display::Pixmap>(1200, 900));
    };
    s.loadMovies = [this](const std::vector<std::string>& addresses, BattleAssetsLoader::Done done,
                          BattleAssetsLoader::Failed) {
      trace.push_back("movies " + join(addresses));
      heldMovies.push_back(std::move(done));
    };
    s.renderHurtClips = [this](const Ids& ids, BattleAssetsLoader::Done done) {
      std::string list;
      for (const auto id : ids) list += " " + std::to_string(id);
      trace.push_back("hurt" + list);
      if (hurtAtOnce) return done();
      heldHurt = std::move(done);
    };
    s.loadSounds = [this](const std::vector<BattleAssetsLoader::Sound>& sounds, BattleAssetsLoader::Done done) {
      std::vector<std::string> ids;
      for (const auto& sound : sounds) ids.push_back(sound.id);
      trace.push_back("sounds " + join(ids));
      soundRegistered = true;
      done();
    };
    s.hasSound = [this](std::string_view) { return soundRegistered; };
    s.playSound = [this](std::string_view id, int loops) {
      trace.push_back("play " + std::string(id) + " x" + std::to_string(loops));
    };
    s.stopMainSceneSounds = [this] { trace.push_back("main sounds stopped"); };
    s.addDecorators = [this] { trace.push_back("decorators"); };
    s.startBackgroundPreload = [this] { trace.push_back("preload"); };
    s.random = [] { return 0.25; };
    return s;
  }

  // The last trace entry that starts with the prefix ("" when none does).
  std::string last(const std::string& prefix) const {
    for (auto it = trace.rbegin(); it != trace.rend(); ++it)
      if (it->rfind(prefix, 0) == 0) return *it;
    return "";
  }

  // Lets the oldest held movie list complete.
  void completeMovies() {
    ASSERT_FALSE(heldMovies.empty());
    auto done = std::move(heldMovies.front());
    heldMovies.erase(heldMovies.begin());
    done();
  }
};

class BattleAssetsLoaderTest : public battletables::BattleTablesFixture {
 protected:
  BattleAssetsLoaderTest() {
    QXSession::localUserID() = "u1";
    for (const auto& [file, text] : std::vector<std::pair<std::string, std::string>>{
             {"tollgate_info.txt", kTollgates},
             {"monster_info.txt", kMonsters},
             {"tollgate_monster_born.txt", kWaves},
             {"trials_monster_born.txt", kTrialsWaves},
             {"boss_monster_born.txt", kBossWaves},
             {"warrior_info.txt", kWarriors},
             {"warrior_skin_info.txt", kSkins},
             {"princess_info.txt", kPrincesses},
             {"princess_skill_info.txt", kPrincessSkills},
             {"directoryVersion.txt", kDirectories},
             {"map_res_info.txt", "id\ttxt_url\tpng_url\tversion\n821\tgrid_821.txt\tmap_821.png\t1\n"},
             {"map_theme_res_info.txt", "id\ttheme_url\tversion\nalice\talice.zip\t1\n"},
             {"monsters_res_info.txt", rowsOf("id\turl\tdirVersion\tversion\n",
                                              {501, 503, 504, 505, 506, 507, 510, 520}, "monster_")},
             {"tower_res_info.txt", rowsOf("id\turl\tsound\tversion\n", {10001, 10002, 10003}, "tower_")},
             {"princess_skills_res_info.txt",
              rowsOf("id\turl\tdirVersion\tversion\n", {701, 711, 714, 704, 7041, 61004, 610041}, "skill_")},
             {"princess_image_res_info.txt",
              rowsOf("id\turl\tdirVersion\tversion\n", {6001, 60004, 600041}, "image_")},
             {"asset_preloader_info.txt",
              "id\turl\tdirVersion\tversion\ttype\nbattle\tbattle\t\t1\t2\ncommon\tcommon\t\t1\t2\n"
              "warriorTalent\twarriorTalent\t\t1\t2\nmonsterMoveToEndAnimation\tmonsterMoveToEndAnimation\t\t1\t2\n"
              "battleRepairPanel\tbattleRepairPanel\t\t1\t2\ndialog\tdialog\t\t1\t2\n"}})
      EXPECT_EQ(loadText(file, text), "") << file;
    fake.gridText = battletest::readSourceFile("content/rsc/res/map/grid_821.txt");
    fightData.listen(warriors, princesses);
    QXDeviceClock::use(clock);
    atHour(20);
  }
  ~BattleAssetsLoaderTest() override { BattleSession::isRandomFight() = false; }

  // The device clock at that local hour.
  void atHour(int hour) {
    const std::int64_t base = 1'700'000'000'000;
    const int now = runtime::Clock::localTime(base).hour;
    clock.setWallStart(base + static_cast<std::int64_t>(hour - now) * 3'600'000);
  }

  static Value warrior(int id, int userId, int skin) {
    return Value::object({{"warriorId", id}, {"userWarriorId", userId}, {"current_skin", skin}, {"lvl", 1}});
  }
  static Value princess(int id, int userId) { return Value::object({{"princessId", id}, {"userPrincessId", userId}}); }
  static Value participant(const std::string& user, Value warriorList, Value princessList) {
    return Value::object({{"userId", user},
                          {"warriors", std::move(warriorList)},
                          {"princess", std::move(princessList)},
                          {"equipments", Value::array({})},
                          {"achievementData", Value::byteArray({})}});
  }

  // The fight-info answer of one player: two warriors (10001 twice with
  // other user ids, 10002) and princess 1.
  void offlineFightInfo() {
    Value body = participant(
        "u1", Value::array({warrior(10001, 1, 1), warrior(10001, 2, 1), warrior(10002, 3, 2)}),
        Value::array({princess(1, 11)}));
    body.set("formulaVersion", 7);
    body.set("star", 3);
    body.set("boxArray", Value::array({1, 2, 3}));
    fightData.recvFightInfo(body);
  }

  std::shared_ptr<BattleAssetsLoader> open(std::int32_t tollgateId) {
    auto chain = std::make_shared<BattleAssetsLoader>(fake.make(), BattleAssetsLoader::Participants{
                                                                       &fightData, &warriors, &princesses});
    chain->onComplete = [this] { ++completions; };
    chain->onFailed = [this](const std::string& why) { failures.push_back(why); };
    const auto row = tables::lookup(&QXTemplateDataManager::tollgateLoader, tollgateId);
    chain->currentTollgateTemplate = row;
    chain->getCurrentTollgateMonsterInfo(tollgateId);
    BattleSession::setTollgateTemplate(row);
    return chain;
  }

 public:
  runtime::ManualClock clock;
  FakeServices fake;
  QXBattleWarriorInfoManager warriors;
  QXFightPrincessInfoManager princesses;
  QXFightDataManager fightData;
  int completions = 0;
  std::vector<std::string> failures;
};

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
  ASSERT_NE(QXSession::fightRandomSeed(), nullptr);
  EXPECT_EQ(QXSession::fightRandomSeed()->seed(), 0.25) << "a fresh draw offline";
  ASSERT_NE(chain->gridRows, nullptr);
  ASSERT_NE(chain->mapBitmap, nullptr);
  chain->loadMapTheme();
  fake.completeMovies();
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
  EXPECT_EQ(chain->monsterAssetIds(), (Ids{501, 503, 504, 505, 506})) << "13007 is a fifth link: cut";
  chain->initFightData();
  EXPECT_EQ(chain->towerAssetIds(), (Ids{10001, 10003, 10002}));
  EXPECT_EQ(chain->princessSkillAssetIds(), (Ids{701, 711}));
  EXPECT_EQ(chain->princessImageAssetIds(), (Ids{6001, 6001})) << "one image per princess";
}

TEST_F(BattleAssetsLoaderTest, TheSwanPrincessWearsHerOtherMoviesBefore18Only) {
  struct Case {
    int hour;
    Ids images, skills;
  };
  for (const Case& c : {Case{17, {600041}, {610041, 711, 714}}, Case{18, {60004}, {61004, 711, 714}},
                        Case{0, {600041}, {610041, 711, 714}}}) {
    SCOPED_TRACE("hour " + std::to_string(c.hour));
    atHour(c.hour);
    fightData.recvFightInfo(participant("u1", Value::array({warrior(10002, 3, 2)}), Value::array({princess(4, 41)})));
    auto chain = open(5);
    chain->initFightData();
    EXPECT_EQ(chain->princessImageAssetIds(), c.images);
    EXPECT_EQ(chain->princessSkillAssetIds(), c.skills);
    fake.completeMovies();
    EXPECT_EQ(fake.last("hurt"), "hurt 61004") << "the rendered hurt clip is the plain id's";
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
  for (const Case& c : {Case{"single", 1, false, true, "movie/dialog"}, Case{"random", 1, true, false, "movie/dialog"},
                        Case{"online", 2, false, false, "movie/battleRepairPanel"},
                        Case{"trials", 3, false, true, "movie/monsterMoveToEndAnimation"}}) {
    SCOPED_TRACE(c.name);
    // Warrior 10002 only: tower 10001 (and its summon 10003) can come only from the grid's NPC cell.
    fightData.recvFightInfo(participant("u1", Value::array({warrior(10002, 3, 2)}), Value::array({})));
    BattleSession::isRandomFight() = c.random;
    auto chain = open(c.tollgate);
    chain->initFightData();
    EXPECT_EQ(chain->towerAssetIds(), c.npc ? (Ids{10002, 10001, 10003}) : (Ids{10002}));
    const std::string movies = fake.last("movies m/");
    EXPECT_EQ(movies.substr(movies.rfind(' ') + 1), c.lastShared);
    if (c.tollgate == 2) {
      EXPECT_EQ(chain->tollageStar, 0) << "online: no tollgate star";
    }
    fake.heldMovies.clear();
    fake.trace.clear();
  }
}

TEST_F(BattleAssetsLoaderTest, WaveRowsComeFromTheTableOfTheFightKind) {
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
  fake.hurtAtOnce = false;
  auto chain = open(2);
  chain->initFightData();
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
  const auto hurt = std::find(fake.trace.begin(), fake.trace.end(), "hurt");
  ASSERT_NE(hurt, fake.trace.end());
  EXPECT_EQ(*(hurt - 1), "picture map/map_821.png");
  EXPECT_EQ((hurt + 1)->substr(0, 17), "movies m/monster_");
}

TEST_F(BattleAssetsLoaderTest, AFailedStepStopsTheChainWithOneMessage) {
  struct Case {
    const char* name;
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
    fake = FakeServices{};
    fake.gridText = battletest::readSourceFile("content/rsc/res/map/grid_821.txt");
    failures.clear();
    completions = 0;
    fightData.recvFightInfo(participant("u1", Value::array({warrior(10002, 3, 2)}), Value::array({})));
    c.spoil(*this);
    auto chain = open(5);
    chain->initFightData();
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
  for (auto& done : fake.heldMovies) done();
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(chain->mapBitmap, nullptr);
  EXPECT_TRUE(chain->monsterAssetIds().empty());
}

}  // namespace
