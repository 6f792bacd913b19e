/*
 * Gives a test a loaded table world and a chain whose services it controls. The fixture's
 * constructor loads the table texts, reads the shipped grid of map 821 and sets the device clock
 * to hour 20; a test can then hand in fight info, open a chain for one tollgate and let held loads
 * complete one by one. What happened is read back from the fake's trace and from the completion
 * and failure records. The service closures point into the fake and the chain's callbacks into the
 * fixture, so a chain must not call either after the test object is gone.
 */
#pragma once
// Tables of a small battle world and the asset chain's services as fakes,
// for the tests of the chain and of the battle module: tollgates of every
// kind on the sample map 821, monsters with a summon chain five links long,
// warriors with a summoned tower, the plain and the swan princess, and every
// asset row the chain asks for. Each fake call is written to a trace; movie
// loads (and the hurt clips when asked) wait until the test completes them.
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

namespace battletest {

using runtime::amf::Value;
using Ids = std::vector<std::int32_t>;

// Types 1, 3, 5 and 6 on one map. Tollgate 5 has the type of tollgate 1 but the theme "none",
// which has no row in the theme table, where only alice is listed.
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
// Tollgate 1 has 13002 in both batches, so one monster is met twice. Row 2 belongs to tollgate 9,
// which has no tollgate row: monster 13010 turning up for tollgate 1 would mean that the waves
// were not filtered by tollgate. The id lists end with a comma, so a plain split leaves an empty
// last part.
constexpr const char* kWaves =
    "id\ttollgate_id\tkey_point_id\tmonster_ids\tbatch_num\n"
    "1\t1\t100\t13002,13001,\t1\n2\t9\t100\t13010,\t1\n3\t1\t100\t13002,\t2\n"
    "4\t2\t100\t13002,\t1\n5\t5\t100\t13002,\t1\n";
// Tollgate 3 has waves only here and tollgate 4 only in the boss table, so assets 510 or 520 tell
// which wave table was read.
constexpr const char* kTrialsWaves = "id\ttollgate_id\tkey_point_id\tmonster_ids\tbatch_num\n1\t3\t100\t13010,\t1\n";
constexpr const char* kBossWaves = "id\ttollgate_id\tkey_point_id\tmonster_ids\tbatch_num\n1\t4\t100\t13020,\t1\n";
// 10001 summons 10003; the grid's NPC tower is 10001 as well.
constexpr const char* kWarriors =
    "warrior_id\tassets_id\tsummon_tower_id\n10001\t10001\t10003\n10002\t10002\t0\n10003\t10003\t0\n";
// A warrior's current_skin is the id of a row here, not the warrior's own id: skin 2 leads to
// assets 10002.
constexpr const char* kSkins =
    "id\tassets_id\twarrior_id\ttype_size\n1\t10001\t10001\t1\n2\t10002\t10002\t1\n3\t10003\t10003\t1\n";
// Princess 1 names passive skill 999, which has no skill row, so her skills include a lookup that
// finds nothing.
constexpr const char* kPrincesses =
    "id\tassets_id\tactive_skill_id\tpassive_skill1_id\tpassive_skill2_id\n"
    "1\t6001\t701\t711\t999\n4\t60004\t704\t711\t714\n";
// Skill 704 has assets id 61004, while the other three use their own id. The skill resource table
// has rows for both 704 and 61004, so mixing up the two ids gives another address instead of a
// missing row.
constexpr const char* kPrincessSkills =
    "id\tassets_id\n701\t701\n711\t711\n704\t61004\n714\t714\n";
constexpr const char* kDirectories =
    "id\turl\tdirVersion\tversion\nmap\tmap/\t\t1\nmonsters\tm/\t\t1\ntowers\tt/\t\t1\nmovie\tmovie/\t\t1\n"
    "princessSkill\tps/\t\t1\nprincessImage\tpi/\t\t1\nmapTheme\ttheme/\t\t1\n";

// Writes one row per id with an empty third column and version 1: id 501 with prefix "monster_"
// gives 501, monster_501, nothing, 1. The header must name four columns in that order and bring
// its own line break.
inline std::string rowsOf(const std::string& header, const Ids& ids, const std::string& prefix) {
  std::string text = header;
  for (const std::int32_t id : ids) text += std::to_string(id) + "\t" + prefix + std::to_string(id) + "\t\t1\n";
  return text;
}

// The chain's services as fakes: each call is written to the trace; movie
// and hurt-clip loads are held until the test lets them complete.
struct FakeServices {
  std::vector<std::string> trace;
  std::vector<std::function<void()>> heldMovies;
  // Set only while hurtAtOnce is false. There is one slot, so a second held call replaces the
  // first.
  std::function<void()> heldHurt;
  bool hurtAtOnce = true;
  // Any text here makes the formula load fail with that text as the reason.
  std::string failFormula;
  std::string gridText;
  bool soundRegistered = false;

  // Cuts each item at its first '?', so expected traces do not depend on the query part:
  // "a.png?v=1" is written as "a.png". Without a '?' find gives npos and substr keeps the whole
  // item.
  static std::string join(const std::vector<std::string>& list) {
    std::string text;
    for (const auto& item : list) text += (text.empty() ? "" : " ") + item.substr(0, item.find('?'));
    return text;
  }

  // The closures capture this, so the struct must stay at its address and outlive every loader
  // that got them. Apart from movies and held hurt clips, the answers come inside the call itself,
  // before the service returns.
  BattleAssetsLoader::Services make() {
    BattleAssetsLoader::Services s;
    s.loadFormula = [this](double version, BattleAssetsLoader::Done done, BattleAssetsLoader::Failed failed) {
      trace.push_back("formula " + std::to_string(static_cast<int>(version)));
      // The trace entry is already written, so a failed load still shows there; exactly one of the
      // two callbacks runs.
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
    // The callback is stored and not run, which stops the chain here until completeMovies().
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
    // Ignores the id: after the first loadSounds call every sound counts as present.
    s.hasSound = [this](std::string_view) { return soundRegistered; };
    s.playSound = [this](std::string_view id, int loops) {
      trace.push_back("play " + std::string(id) + " x" + std::to_string(loops));
    };
    s.stopMainSceneSounds = [this] { trace.push_back("main sounds stopped"); };
    s.addDecorators = [this] { trace.push_back("decorators"); };
    s.startBackgroundPreload = [this] { trace.push_back("preload"); };
    // A constant, so that whatever the chain picks at random comes out the same in each run.
    s.random = [] { return 0.25; };
    return s;
  }

  // The last trace entry that starts with the prefix ("" when none does).
  std::string last(const std::string& prefix) const {
    // rfind with position 0 matches only at the start of an entry. Prefixes can overlap: "p" fits
    // picture, play and preload alike.
    for (auto it = trace.rbegin(); it != trace.rend(); ++it)
      if (it->rfind(prefix, 0) == 0) return *it;
    return "";
  }

  // Lets the oldest held movie list complete.
  void completeMovies() {
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_FALSE(heldMovies.empty());
    // Taken out of the list before it runs, because done() may start the next movie load, and that
    // push_back could move or free the very function being called.
    auto done = std::move(heldMovies.front());
    heldMovies.erase(heldMovies.begin());
    done();
  }
};

class AssetChainFixture : public battletables::BattleTablesFixture {
 protected:
  AssetChainFixture() {
    // The same user id as in offlineFightInfo(), so that answer belongs to the local player.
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
  // The flag is static and would otherwise carry over from a test that set it into the next one.
  ~AssetChainFixture() override { BattleSession::isRandomFight() = false; }

  // The device clock at that local hour.
  void atHour(int hour) {
    // The local hour of a fixed instant depends on the machine's time zone, so the base is shifted
    // by the difference. In UTC it falls in hour 22: atHour(20) moves it back by 2 * 3,600,000 ms
    // to 1,699,992,800,000. Minutes and seconds stay as they were.
    const std::int64_t base = 1'700'000'000'000;
    const int now = runtime::Clock::localTime(base).hour;
    clock.setWallStart(base + static_cast<std::int64_t>(hour - now) * 3'600'000);
  }

  // userId is the id of this owned warrior, not of the player; it keeps two copies of one warrior
  // apart.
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

  // Prepares a chain and returns it with its callbacks in place. The id should be one from
  // kTollgates, since its row goes to both the chain and the session.
  std::shared_ptr<BattleAssetsLoader> open(std::int32_t tollgateId) {
    auto chain = std::make_shared<BattleAssetsLoader>(fake.make(), BattleAssetsLoader::Participants{
                                                                       &fightData, &warriors, &princesses});
    chain->onComplete = [this] { ++completions; };
    chain->onFailed = [this](const std::string& why) { failures.push_back(why); };
    const auto row = tables::lookup(&QXTemplateDataManager::tollgateLoader, tollgateId);
    // Set before the monster lookup, whose call carries the id alone, so that the row is there if
    // the tollgate's type matters.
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
  // A count and not a flag, so that a chain completing twice is noticed.
  int completions = 0;
  std::vector<std::string> failures;
};

}  // namespace battletest
