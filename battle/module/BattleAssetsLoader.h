#pragma once
// The battle's asset chain: everything a battle needs before its scene can be
// built, and the theme and sounds right after. One loader per battle, owned by
// the battle module. Steps run strictly one after another:
//   A getCurrentTollgateMonsterInfo: wave rows and distinct monster asset ids
//     (summon chains followed at most four rows deep);
//   B initFightData: tower and princess asset ids of every participant, the
//     fight's generator (the match's seed online, a fresh draw otherwise),
//     then the formula module of the fight's version;
//   C main-scene music stopped; D grid file; E map picture; F princess skill
//     movies (none: straight on);
//   G two branches side by side: G1 the princess hurt clips rendered ahead,
//     G2 (NPC tower ids, offline non-random fights only) then the unit and
//     shared movies in one list;
//   H "battleAssetComplete" exactly once, after the later branch;
//   I loadMapTheme (scene exists), J decorations, K battle sounds and music.
//
// Everything outside the process (files, formulas, movies, sounds, the
// rendering of clips, the random draw) goes through `Services`, so a test
// drives the chain with fakes. Every completion runs on the event thread. A
// step that fails (a missing row, file, movie or formula) stops the chain and
// calls `onFailed` once with the reason; nothing later runs. After `dispose`
// no callback of the chain does anything.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/scene/MapData.h"
#include "runtime/display/Pixmap.h"

class QXBattleWarriorInfoManager;
class QXFightDataManager;
class QXFightPrincessInfoManager;
class QXTollgateMonsterTemplate;
class QXTollgateTemplate;

class BattleAssetsLoader : public std::enable_shared_from_this<BattleAssetsLoader> {
 public:
  static constexpr std::string_view BATTLE_ASSET_COMPLETE = "battleAssetComplete";
  // Summon chains deeper than this are cut (the tables hold none).
  static constexpr int MAX_SUMMON_LINKS = 4;

  using Done = std::function<void()>;
  using Failed = std::function<void(const std::string& why)>;
  struct Sound {
    std::string id;
    std::string address;
  };
  struct Services {
    std::function<void(double version, Done, Failed)> loadFormula;
    // The text of a file of the application (storage first), or its address's content.
    std::function<void(const std::string& address, std::function<void(std::string)>, Failed)> readText;
    std::function<void(const std::string& address, std::function<void(runtime::display::PixmapHandle)>, Failed)>
        loadPicture;
    // Movies into the fight's loader context, one after another.
    std::function<void(const std::vector<std::string>& addresses, Done, Failed)> loadMovies;
    // Renders the hurt clips of these princess skill assets ahead (G1).
    std::function<void(const std::vector<std::int32_t>& skillAssetIds, Done)> renderHurtClips;
    // Every sound loaded or failed; "2" is asked for only when it is not registered yet.
    std::function<void(const std::vector<Sound>&, Done)> loadSounds;
    std::function<bool(std::string_view id)> hasSound;
    std::function<void(std::string_view id, int loops)> playSound;
    // The main scene's music stops and its sounds go (C).
    std::function<void()> stopMainSceneSounds;
    // The running scene places its decorations (J).
    std::function<void()> addDecorators;
    // The background preloader starts its list (J, single fights).
    std::function<void()> startBackgroundPreload;
    // In [0, 1): the seed of an offline fight.
    std::function<double()> random;
    // Monotonic ms, to time the steps (none: every step at 0).
    std::function<std::int64_t()> now;
  };
  struct Participants {
    QXFightDataManager* fightData = nullptr;
    QXBattleWarriorInfoManager* warriors = nullptr;
    QXFightPrincessInfoManager* princesses = nullptr;
  };

  BattleAssetsLoader(Services services, Participants participants);
  BattleAssetsLoader(const BattleAssetsLoader&) = delete;
  BattleAssetsLoader& operator=(const BattleAssetsLoader&) = delete;

  Done onComplete;
  Failed onFailed;

  std::shared_ptr<QXTollgateTemplate> currentTollgateTemplate;
  std::vector<std::shared_ptr<QXTollgateMonsterTemplate>> tollgateMonsterTemplateList;
  std::int32_t tollageStar = 0;
  std::shared_ptr<const MapData::GridFileRows> gridRows;
  runtime::display::PixmapHandle mapBitmap;

  // A: once per loader (asserted).
  void getCurrentTollgateMonsterInfo(std::int32_t tollgateId);
  // B to H.
  void initFightData();
  // I to K; the scene must exist.
  void loadMapTheme();
  void dispose();

  const std::vector<std::int32_t>& monsterAssetIds() const { return monsterIds_; }
  const std::vector<std::int32_t>& towerAssetIds() const { return towerIds_; }
  const std::vector<std::int32_t>& princessSkillAssetIds() const { return princessSkillIds_; }
  const std::vector<std::int32_t>& princessImageAssetIds() const { return princessImageIds_; }
  // The steps reached, in order ("formula", "grid", "map", "skills", ...).
  const std::vector<std::string>& steps() const { return steps_; }
  // When each step began (Services::now), one per step.
  const std::vector<std::int64_t>& stepTimes() const { return stepTimes_; }
  bool completed() const { return completed_; }
  bool failed() const { return failed_; }
  bool disposed() const { return disposed_; }

 private:
  void addMonsterIds(std::int32_t monsterId, int depth);
  void addTowerId(std::int32_t assetId);
  void addSummonTowers(std::int32_t warriorId, int depth);
  void addPrincessIds(std::int32_t princessId);
  void onFormulaLoaded();
  void loadGrid();
  void loadMapPicture();
  void loadPrincessSkills();
  void startBranches();
  void addNpcTowerIds();
  void branchDone(bool& flag);
  void loadSounds();
  void fail(const std::string& why);
  // A completion of the chain that does nothing once the loader is gone, disposed or failed.
  template <class F>
  auto guarded(F next);
  std::vector<std::int32_t> hurtClipSkillIds() const;

  Services services_;
  Participants participants_;
  std::vector<std::int32_t> monsterIds_, towerIds_, princessSkillIds_, princessImageIds_;
  void step(std::string name);
  std::vector<std::string> steps_;
  std::vector<std::int64_t> stepTimes_;
  bool monsterInfoRead_ = false;
  bool moviesLoaded_ = false;
  bool hurtClipsReady_ = false;
  bool completed_ = false;
  bool failed_ = false;
  bool disposed_ = false;
};
