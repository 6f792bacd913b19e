/*
 * Collects everything a battle needs on screen, as a chain of asynchronous steps in which each
 * callback starts the next request. The wave rows are read first, then the participants' warriors
 * and princesses, and both fill the id lists that later steps turn into addresses. The formula
 * module, grid text, map picture and princess skill movies follow one after another. Two branches
 * then run side by side, the hurt clips and one batch of movies, and completion is announced when
 * both are done. The map theme and the sounds form a second chain with its own entry point. A
 * failure or a dispose ends the work, because pending callbacks test both flags before acting.
 */
#include "battle/module/BattleAssetsLoader.h"

#include <algorithm>
#include <utility>

#include "battle/module/BattleSession.h"
#include "battle/module/QXBattleWarriorInfoManager.h"
#include "battle/module/QXFightDataManager.h"
#include "battle/module/QXFightPrincessInfoManager.h"
#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/objects/QXPrincessInfo.h"
#include "battle/scene/MapGridFile.h"
#include "core/LOGGER.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "runtime/Log.h"
#include "security/QXRandomSeed.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXGridTemplate.h"
#include "templates/QXMapSourceTemplate.h"
#include "templates/QXMapThemeSourceTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXTollgateMonsterTemplate.h"
#include "templates/QXTollgateTemplate.h"
#include "templates/RegistryLookup.h"

namespace {

void logLoading(const std::string& text) { runtime::trace(runtime::LogLevel::Info, "[BattleAssetsLoader]" + text); }

// Keeps the order of first appearance, which later becomes the order of the movie addresses: 5, 7,
// 5 leaves 5, 7.
void addOnce(std::vector<std::int32_t>& list, std::int32_t id) {
  if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

// An empty session version is turned into no value, so getSourceUrl is not given an empty string
// as if it were a version.
std::optional<std::string> cacheVersion() {
  const std::string& cache = QXSession::cacheVersion();
  return cache.empty() ? std::nullopt : std::optional<std::string>(cache);
}

// The versioned address of an asset row under its directory row; none when either is missing.
template <class Row, class Key>
std::optional<std::string> sourceUrl(QXTemplateDataManager::Loader<Row> QXTemplateDataManager::*field,
                                     std::string_view directoryId, const Key& key) {
  // The key type follows the table: monster, tower, princess image and skill movies are looked up
  // by number, the preload table by name.
  const auto row = tables::lookup(field, key);
  const auto directory = tables::lookup(&QXTemplateDataManager::directoryVersionLoader, std::string(directoryId));
  if (!row || !directory) return std::nullopt;
  return row->getSourceUrl(directory.get(), cacheVersion());
}

// Keys of the preload table needed in every kind of fight; startBranches adds one more depending
// on the fight type. A missing row for any of them fails the load.
const char* const kSharedMovies[] = {"battle", "common", "warriorTalent", "monsterMoveToEndAnimation"};

}  // namespace

// Nothing is requested yet. The warrior and princess managers may be null, and their ids are then
// skipped; null fight data makes initFightData fail.
BattleAssetsLoader::BattleAssetsLoader(Services services, Participants participants)
    : services_(std::move(services)), participants_(participants) {}

// Wraps a continuation before it is handed to a service. The weak reference keeps a pending
// request from holding the loader alive, and an answer that arrives after disposal or failure is
// dropped. While the continuation runs, the locked pointer keeps the loader alive even if a
// callback releases the last outside owner.
template <class F>
auto BattleAssetsLoader::guarded(F next) {
  // The loader has to be owned by a shared_ptr. Otherwise this pointer is empty, the continuations
  // do nothing and the chain stops without an error.
  std::weak_ptr<BattleAssetsLoader> weak = weak_from_this();
  return [weak, next = std::move(next)](auto&&... args) {
    const auto self = weak.lock();
    if (!self || self->disposed_ || self->failed_) return;
    next(*self, std::forward<decltype(args)>(args)...);
  };
}

// Both lists grow together, so the same index gives a step's name and its start time. Without a
// clock the time is 0.
void BattleAssetsLoader::step(std::string name) {
  steps_.push_back(std::move(name));
  stepTimes_.push_back(services_.now ? services_.now() : 0);
}

// Only the first failure is reported. The flag is set before onFailed runs, so a failure raised
// from inside that handler returns at once.
void BattleAssetsLoader::fail(const std::string& why) {
  if (failed_ || disposed_) return;
  failed_ = true;
  runtime::trace(runtime::LogLevel::Error, "[BattleAssetsLoader]" + why);
  if (onFailed) onFailed(why);
}

// ---- A

void BattleAssetsLoader::getCurrentTollgateMonsterInfo(std::int32_t tollgateId) {
  // A second read would append the same wave rows again, since the row list, unlike the monster
  // ids, is not checked for duplicates.
  LOGGER_ASSERT(!monsterInfoRead_, "[BattleAssetsLoader.getCurrentTollgateMonsterInfo]already read");
  monsterInfoRead_ = true;
  // Trials and boss fights have wave tables of their own; other types read the ordinary one. The
  // tollgate template must therefore be set before this call.
  const int type = currentTollgateTemplate ? BattleSession::typeOf(*currentTollgateTemplate) : 0;
  auto field = &QXTemplateDataManager::tollgateMonsterLoader;
  if (type == BattleSession::FIGHT_TYPE_TRIALS_FIGHT) field = &QXTemplateDataManager::trialsMonsterBornLoader;
  if (type == BattleSession::FIGHT_TYPE_BOSS_FIGHT) field = &QXTemplateDataManager::bossMonsterBornLoader;
  for (const auto& row : tables::allRows(field)) {
    if (row->tollgate_id != tollgateId) continue;
    tollgateMonsterTemplateList.push_back(row);
    for (const auto& monster : row->getMonsterTemplates())
      if (monster) addMonsterIds(monster->monster_id, 0);
  }
  // Logged but not treated as a failure: loading goes on without any monster movies.
  if (tollgateMonsterTemplateList.empty()) {
    runtime::trace(runtime::LogLevel::Error,
                   "[BattleAssetsLoader]no wave rows for tollgate " + std::to_string(tollgateId));
  }
}

// Adds the monster's movie, then follows its summon link, so that monsters appearing only
// mid-fight are loaded too. If monster 10 summons 11 and 11 summons none, both assets are added,
// at depths 0 and 1. Asset ids are stored, so two monsters with the same look share one movie. A
// missing row ends the chain quietly.
void BattleAssetsLoader::addMonsterIds(std::int32_t monsterId, int depth) {
  const auto monster = tables::lookup(&QXTemplateDataManager::monsterLoader, monsterId);
  if (!monster) return;
  addOnce(monsterIds_, monster->assets_id);
  if (monster->summon_monster_id == 0) return;
  // Stops rows that summon each other in a circle from recursing without end. The test comes after
  // the add, so the monster at the limit still gets its movie.
  if (depth >= MAX_SUMMON_LINKS) {
    logLoading("summon chain of monster " + std::to_string(monsterId) + " cut after " + std::to_string(depth) +
               " links");
    return;
  }
  addMonsterIds(monster->summon_monster_id, depth + 1);
}

// ---- B

void BattleAssetsLoader::addTowerId(std::int32_t assetId) { addOnce(towerIds_, assetId); }

// Adds only the towers summoned from this warrior onwards; the caller adds the warrior's own asset
// first.
void BattleAssetsLoader::addSummonTowers(std::int32_t warriorId, int depth) {
  const auto warrior = tables::lookup(&QXTemplateDataManager::warriorLoader, warriorId);
  if (!warrior || warrior->summon_tower_id == 0) return;
  // Unlike in addMonsterIds, the limit is tested before the add, so one chain yields at most
  // MAX_SUMMON_LINKS towers.
  if (depth >= MAX_SUMMON_LINKS) {
    logLoading("summon chain of warrior " + std::to_string(warriorId) + " cut after " + std::to_string(depth) +
               " links");
    return;
  }
  // The summoned warrior needs a row of its own before its default asset is asked for; without one
  // the chain ends and nothing is added.
  if (!tables::lookup(&QXTemplateDataManager::warriorLoader, warrior->summon_tower_id)) return;
  addTowerId(QXGlobalFunction::getDefaultWarriorAssetsID(warrior->summon_tower_id));
  addSummonTowers(warrior->summon_tower_id, depth + 1);
}

// A missing princess row is logged and skipped, and a missing skill row is skipped silently;
// neither fails the load.
void BattleAssetsLoader::addPrincessIds(std::int32_t princessId) {
  const auto princess = tables::lookup(&QXTemplateDataManager::princessLoader, princessId);
  if (!princess) {
    logLoading("no princess row " + std::to_string(princessId));
    return;
  }
  // The swan princess wears her other figure and active skill before 18:00.
  const bool swan = princessId == QXGlobaldef::PRINCESS_ID_SWAN && QXGlobalFunction::showSwanPrincessSpecialStatus();
  // The other figure's id is the plain one with a 1 appended: asset 12 becomes 121.
  princessImageIds_.push_back(swan ? princess->assets_id * 10 + 1 : princess->assets_id);
  const std::int32_t skills[] = {princess->active_skill_id, princess->passive_skill1_id, princess->passive_skill2_id};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto skill = tables::lookup(&QXTemplateDataManager::princessSkillLoader, skills[i]);
    if (!skill) continue;
    // Index 0 is the active skill, the only one with a swan variant: asset 30 becomes 301, while
    // the passive skills keep their ids.
    addOnce(princessSkillIds_, i == 0 && swan ? skill->assets_id * 10 + 1 : skill->assets_id);
  }
}

// Starts the first chain. The id lists must be filled before the formula is requested, because the
// later steps only read them, apart from the map's own towers added in startBranches.
void BattleAssetsLoader::initFightData() {
  if (disposed_ || failed_) return;
  LOGGER_ASSERT(monsterInfoRead_, "[BattleAssetsLoader.initFightData]the wave rows come first");
  // Tested before the empty list, so the manager's own reason is the one reported.
  if (participants_.fightData && participants_.fightData->refusal())
    return fail("fight data refused: " + *participants_.fightData->refusal());
  const auto participants = participants_.fightData ? participants_.fightData->getFightDataList()
                                                    : std::vector<std::shared_ptr<QXFightData>>{};
  // Also covers null fight data, which gives an empty list above; below this line the pointer can
  // be used without a test.
  if (participants.empty()) return fail("no participant in the fight data");
  for (const std::string& user : participants_.fightData->getUserIdList()) {
    if (participants_.warriors) {
      for (const auto& warrior : participants_.warriors->getBattleWarriorInfoList(user)) {
        addTowerId(warrior->getAssetsID());
        addSummonTowers(warrior->warriorID(), 0);
      }
    }
    if (participants_.princesses) {
      for (const auto& princess : participants_.princesses->getPrincessInfoList(user))
        addPrincessIds(princess->princessId());
    }
  }
  // An online fight takes its seed from the fight data. Other fights draw one locally, or use 0
  // when there is no random service, and only they take over the star value.
  double seed = 0;
  if (BattleSession::isOnlineFight()) {
    seed = participants_.fightData->getRandomSeed();
  } else {
    seed = services_.random ? services_.random() : 0;
    tollageStar = participants_.fightData->getTollageStar();
  }
  QXSession::fightRandomSeed() = std::make_shared<QXRandomSeed>(seed);
  step("formula");
  services_.loadFormula(participants_.fightData->getFormulaVersion(),
                        guarded([](BattleAssetsLoader& self) { self.onFormulaLoaded(); }),
                        guarded([](BattleAssetsLoader& self, const std::string& why) {
                          self.fail("formula module: " + why);
                        }));
}

// ---- C, D, E

void BattleAssetsLoader::onFormulaLoaded() {
  loadGrid();
  // loadGrid can fail before it returns, when the map has no address; the main scene's sounds are
  // then left playing.
  if (services_.stopMainSceneSounds && !failed_) services_.stopMainSceneSounds();
}

void BattleAssetsLoader::loadGrid() {
  const auto& tollgate = currentTollgateTemplate;
  // A missing template, map id or map row ends in the same failure, for want of an address.
  const auto map = tollgate ? tables::lookup(&QXTemplateDataManager::mapSourceLoader, tollgate->map_id.value_or(""))
                            : nullptr;
  const auto address = map ? map->getTxtUrl() : std::nullopt;
  if (!address) return fail("no grid address for map " + (tollgate ? tollgate->map_id.value_or("") : std::string()));
  step("grid");
  services_.readText(*address,
                     guarded([address = *address](BattleAssetsLoader& self, const std::string& text) {
                       // The template was present when the request was made. Disposal clears it,
                       // but guarded drops the answer in that case.
                       const auto& t = *self.currentTollgateTemplate;
                       auto file = MapGridFile::read(text, address, t.row_num, t.col_num);
                       if (!file.ok()) return self.fail(file.error);
                       // Has to be stored before startBranches, where addNpcTowerIds walks these
                       // cells.
                       self.gridRows = std::make_shared<MapData::GridFileRows>(file.rows->getValueMap());
                       self.loadMapPicture();
                     }),
                     guarded([address = *address](BattleAssetsLoader& self, const std::string& why) {
                       self.fail("grid file " + address + ": " + why);
                     }));
}

void BattleAssetsLoader::loadMapPicture() {
  const auto map = tables::lookup(&QXTemplateDataManager::mapSourceLoader, currentTollgateTemplate->map_id.value_or(""));
  const auto address = map ? map->getPngUrl() : std::nullopt;
  if (!address) return fail("no picture address for map " + currentTollgateTemplate->map_id.value_or(""));
  step("map");
  services_.loadPicture(*address,
                        guarded([](BattleAssetsLoader& self, runtime::display::PixmapHandle picture) {
                          self.mapBitmap = std::move(picture);
                          self.loadPrincessSkills();
                        }),
                        guarded([address = *address](BattleAssetsLoader& self, const std::string& why) {
                          self.fail("map picture " + address + ": " + why);
                        }));
}

// ---- F, G

void BattleAssetsLoader::loadPrincessSkills() {
  // With no skills to load the step is skipped, and it does not appear in the step list either.
  if (princessSkillIds_.empty()) return startBranches();
  std::vector<std::string> addresses;
  for (const std::int32_t id : princessSkillIds_) {
    const auto url = sourceUrl(&QXTemplateDataManager::skillSourceLoader, QXGlobaldef::PRINCESSSKILL_ASSETS_ID, id);
    // Stricter than the collecting phase: once an id is in the list, a missing movie row fails the
    // whole load.
    if (!url) return fail("no row for princess skill movie " + std::to_string(id));
    addresses.push_back(*url);
  }
  step("skills");
  services_.loadMovies(addresses, guarded([](BattleAssetsLoader& self) { self.startBranches(); }),
                       guarded([](BattleAssetsLoader& self, const std::string& why) {
                         self.fail("princess skill movie " + why);
                       }));
}

// Ids are not made unique, and princesses without rows are left out. With users A (princesses 1,
// 2) and B (princess 3), the result is the skills of 3, 1, 2.
std::vector<std::int32_t> BattleAssetsLoader::hurtClipSkillIds() const {
  // Participants from the end of the holder's list, their princesses in list order; plain ids.
  std::vector<std::int32_t> ids;
  if (!participants_.princesses || !participants_.fightData) return ids;
  const auto users = participants_.fightData->getUserIdList();
  for (auto user = users.rbegin(); user != users.rend(); ++user) {
    for (const auto& princess : participants_.princesses->getPrincessInfoList(*user)) {
      const auto row = tables::lookup(&QXTemplateDataManager::princessLoader, princess->princessId());
      const auto skill = row ? tables::lookup(&QXTemplateDataManager::princessSkillLoader, row->active_skill_id)
                             : nullptr;
      if (skill) ids.push_back(skill->assets_id);
    }
  }
  return ids;
}

void BattleAssetsLoader::startBranches() {
  step("hurtClips");
  services_.renderHurtClips(hurtClipSkillIds(), guarded([](BattleAssetsLoader& self) {
                              self.branchDone(self.hurtClipsReady_);
                            }));
  // The service may have run other code before returning, so the state is tested again before more
  // is requested.
  if (failed_ || disposed_ || completed_) return;
  // Must come before the tower addresses are gathered below, or the map's own towers would have no
  // movies.
  addNpcTowerIds();
  std::vector<std::string> addresses;
  // Addresses are resolved in full before anything is requested, so one missing row fails the load
  // without a partial batch.
  const auto add = [&](std::optional<std::string> url, const std::string& what) {
    if (!url) {
      fail("no row for " + what);
      return false;
    }
    addresses.push_back(*url);
    return true;
  };
  for (const std::int32_t id : monsterIds_)
    if (!add(sourceUrl(&QXTemplateDataManager::monstersSourceLoader, QXGlobaldef::MONSTERS_ASSETS_ID, id),
             "monster movie " + std::to_string(id)))
      return;
  for (const std::int32_t id : towerIds_)
    if (!add(sourceUrl(&QXTemplateDataManager::towerSourceLoader, QXGlobaldef::TOWERS_ASSETS_ID, id),
             "tower movie " + std::to_string(id)))
      return;
  for (const std::int32_t id : princessImageIds_)
    if (!add(sourceUrl(&QXTemplateDataManager::princessImageSourceLoader, QXGlobaldef::PRINCESSIMAGE_ASSETS_ID, id),
             "princess image movie " + std::to_string(id)))
      return;
  std::vector<std::string> shared(std::begin(kSharedMovies), std::end(kSharedMovies));
  // An online fight loads the repair panel, a trials fight that is not online loads neither extra,
  // and the remaining fights load the dialog movie.
  const bool online = BattleSession::isOnlineFight();
  if (online) shared.push_back("battleRepairPanel");
  if (!online && !BattleSession::isTrialsFight()) shared.push_back("dialog");
  for (const std::string& id : shared)
    if (!add(sourceUrl(&QXTemplateDataManager::preloadLoader, QXGlobaldef::MOVIE_ASSETS_ID, id), "movie " + id)) return;
  step("movies");
  services_.loadMovies(addresses, guarded([](BattleAssetsLoader& self) { self.branchDone(self.moviesLoaded_); }),
                       guarded([](BattleAssetsLoader& self, const std::string& why) { self.fail("movie " + why); }));
}

// Adds the towers that the grid places on the map, with whatever they summon. Online and random
// fights skip this. Several cells may hold the same warrior; addOnce keeps one id.
void BattleAssetsLoader::addNpcTowerIds() {
  if (BattleSession::isOnlineFight() || BattleSession::isRandomFight() || !gridRows) return;
  const std::int32_t tollgate = currentTollgateTemplate ? currentTollgateTemplate->tollgate_id : 0;
  for (const auto& cell : gridRows->values()) {
    const auto warrior = cell->getWarriorTemplate(tollgate);
    if (!warrior) continue;
    addTowerId(QXGlobalFunction::getDefaultWarriorAssetsID(warrior->warrior_id));
    addSummonTowers(warrior->warrior_id, 0);
  }
}

// ---- H

void BattleAssetsLoader::branchDone(bool& flag) {
  // The flag is a reference to the calling branch's own member. If the movies finish first,
  // hurtClipsReady_ is still false and the call returns; the hurt clips' call then completes the
  // load.
  flag = true;
  if (!moviesLoaded_ || !hurtClipsReady_ || completed_) return;
  // Set before onComplete runs, so a repeated callback from either branch cannot announce
  // completion twice.
  completed_ = true;
  step("complete");
  logLoading(std::string(BATTLE_ASSET_COMPLETE));
  if (onComplete) onComplete();
}

// ---- I, J, K

void BattleAssetsLoader::loadMapTheme() {
  // This chain is started from outside and does not test completed_. It needs the tollgate
  // template, both for the theme id here and for the fight type in the callback.
  if (disposed_ || failed_) return;
  const std::string themeId = currentTollgateTemplate ? currentTollgateTemplate->theme_id.value_or("") : "";
  const auto row = tables::lookup(&QXTemplateDataManager::mapThemeSourceLoader, themeId);
  const auto address = row ? row->getMapThemeUrl() : std::nullopt;
  if (!address) return fail("no theme row " + themeId);
  step("theme");
  // The decorators wait for the theme movie to be loaded. The sounds are requested before the
  // background preload, which runs for single fights only.
  services_.loadMovies({*address}, guarded([](BattleAssetsLoader& self) {
                         if (self.services_.addDecorators) self.services_.addDecorators();
                         self.loadSounds();
                         if (BattleSession::typeOf(*self.currentTollgateTemplate) == BattleSession::FIGHT_TYPE_SINGLE &&
                             self.services_.startBackgroundPreload)
                           self.services_.startBackgroundPreload();
                       }),
                       guarded([themeId](BattleAssetsLoader& self, const std::string& why) {
                         self.fail("map theme " + themeId + ": " + why);
                       }));
}

void BattleAssetsLoader::loadSounds() {
  const std::string base = "rsc/res/sounds/";
  std::vector<Sound> sounds = {{"bear_roar", base + "bear_roar.mp3"},
                               {"girl_hurt", base + "girl_hurt.mp3"},
                               {"princess_skill", base + "princess_skill.mp3"}};
  // The music is requested only when it is not already held; without a hasSound service it is
  // always requested, but then never played.
  if (!services_.hasSound || !services_.hasSound("2")) sounds.push_back({"2", base + "2.mp3"});
  step("sounds");
  // No failure callback is passed, so a missing sound does not fail the battle.
  services_.loadSounds(sounds, guarded([](BattleAssetsLoader& self) {
                         // A music that did not load stays silent.
                         if (self.services_.hasSound && self.services_.hasSound("2") && self.services_.playSound) {
                           self.step("music");
                           self.services_.playSound("2", 999);
                         }
                       }));
}

void BattleAssetsLoader::dispose() {
  // Pending requests are not cancelled; this flag makes their answers do nothing, so the data
  // below can be released at once. The step names and times stay readable.
  disposed_ = true;
  mapBitmap.reset();
  monsterIds_.clear();
  towerIds_.clear();
  princessSkillIds_.clear();
  princessImageIds_.clear();
  currentTollgateTemplate.reset();
  gridRows.reset();
  tollgateMonsterTemplateList.clear();
}
