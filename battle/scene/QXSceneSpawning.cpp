// Waves and spawning: the start of every wave, the spawn timers of its rows,
// the road of each monster and its hit points, and the early-call bonus.
#include <algorithm>
#include <cmath>
#include <limits>

#include "enum/BattleGuideType.h"
#include "battle/module/BattleSession.h"
#include "battle/objects/QXMonster.h"
#include "battle/scene/QXBornMonsterPara.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/SceneTickDepth.h"
#include "core/QXGlobaldef.h"
#include "core/QXProxyTimer.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "templates/BossHpAddTemplate.h"
#include "templates/QXMonsterTrialsWaveAddTemplate.h"
#include "templates/QXTollgateTemplate.h"
#include "templates/RegistryLookup.h"

namespace {
// A table number left empty counts as 0 in a formula.
double number(double v) { return std::isnan(v) ? 0 : v; }
using Wave = std::vector<std::shared_ptr<QXBornMonsterPara>>;
}  // namespace

// Starts at most one wave per call: the group at the current batch index, once its wait is over or
// the next wave was called early. It runs onNextBatch, moves the batch index on, then gives each
// row a cursor and a timer that spawn through onBornTimer. An index without rows means that no
// waves are left.
void QXScene::bornMonster(int tick) {
  BattleData& d = sceneData_;
  const std::int32_t n = d.getBatchIndex();
  const BattleData::BornRowList* found = d.getCurrentBatchMonsterBornTemplateList(n);
  if (!found || found->empty()) {
    d.bornMonsterFinished = true;
    return;
  }
  const BattleData::BornRowList rows = *found;  // the group outlives nothing that runs below
  // Milliseconds, like elapsed, and taken from the group's first row alone; the wait_time of its
  // other rows is not read. The first wave starts without waiting.
  const double wait = n == d.firstBatchIndex ? 0 : rows.front()->wait_time;
  const double elapsed = static_cast<double>(tick - d.lastTick) * TICK_MS;
  // Paid once per early call: the flag also gets past the return below, and the same run clears it
  // after onNextBatch.
  if (d.forceNextBatch) compensatePrincessCD(getNextBatchCompensate());
  if (elapsed < wait && !d.forceNextBatch) return;

  // Must run before the first spawn, because spawnOnRoad counts its monsters in the record that
  // this call creates for wave n.
  onNextBatch(n, tick);
  if (disposed_) return;
  d.forceNextBatch = false;
  if (rows.front() != d.firstMonsterBornTemplate) addFightPower(runtime::cutInt32(rows.front()->begin_food.getValue()));
  updateBatchNum();
  // Moved on before any monster is made: the hit point formulas read getBatchIndex() - 1 as the
  // running wave. With n = 3 the index becomes 4 and the formulas see 3.
  d.setBatchIndex(n + 1);
  // Shared by the callbacks of all the wave's timers, so that whichever row ends can see whether
  // the others have ended too. Rows without monsters get no cursor.
  auto wave = std::make_shared<Wave>();
  for (const auto& row : rows) {
    if (row->monsterCount() != 0) wave->push_back(std::make_shared<QXBornMonsterPara>(n, row));
  }
  d.lastTick = tick;

  for (const auto& cursor : *wave) {
    const double interval = cursor->getIntervalTime();
    // Turns milliseconds into timer steps at 25 a second, rounded up so that a monster never comes
    // early: 500 ms gives 12.5, so 13. A negative interval becomes 0.
    const int delay = std::max(0, runtime::cutInt32(std::ceil(interval * 25 / 1000)));
    auto timer = std::make_unique<QXProxyTimer>(QXProxyTimerManager::defaultInstance(), delay);
    // The reference stays good after the move, since only the owning pointer goes into
    // spawnTimers_, not the timer itself.
    QXProxyTimer& handle = *timer;
    spawnTimers_.push_back(std::move(timer));
    handle.setOnTimer([this, cursor, wave](QXProxyTimer& self) {
      const SceneTickDepth depth(inTick_);
      onBornTimer(cursor, wave, self);
    });
    onBornTimer(cursor, wave, handle);  // the row's first monster comes in the start tick
    // A spawn can dispose of the scene; then neither this timer nor the remaining rows may be
    // started.
    if (disposed_) return;
    handle.start();  // a cursor retires its timer only at the firing after its last monster
  }
}

// One firing of a row: it either spawns the row's next monster or, when the cursor has run out,
// ends the timer. bornMonster also calls it directly for the first monster, before the timer has
// been started.
void QXScene::onBornTimer(const std::shared_ptr<QXBornMonsterPara>& cursor, const std::shared_ptr<Wave>& wave,
                          QXProxyTimer& timer) {
  if (cursor->bronedFinish()) {
    for (auto it = spawnTimers_.begin(); it != spawnTimers_.end(); ++it) {
      if (it->get() != &timer) continue;
      // This is the timer whose callback is running, and cursor and wave are references into what
      // that callback captured. The lines below still read them, so the timer has to outlive this
      // call and goes through retire before its slot is erased.
      retire(*it);
      spawnTimers_.erase(it);
      break;
    }
    bool all = true;
    for (const auto& c : *wave) all = all && c->bronedFinish();
    // Written each time a row ends, so the entry can be false first and turn true later. With rows
    // of 3 and 5 monsters at equal intervals, the shorter row writes false and the longer one
    // true.
    sceneData_.monsterBatchFinishedMap[cursor->getBatch()] = all;
    return;
  }
  // Template, hit points and drop are worked out once per firing, so the monsters that one firing
  // puts on several roads are alike.
  const auto monsterRow = cursor->getMonsterTemplate();
  const auto& bornRow = cursor->getMonsterBornTemplate();
  const std::int32_t hp = conputeMonsterMaxHP(*bornRow, *monsterRow);
  const std::int32_t drop = runtime::cutInt32(number(bornRow->monster_food));
  const auto& roads = sceneData_.monsterRoadPathMap;
  // An id above the limit names one start point; any other value sends a monster down every road.
  // waveMonsterTotal makes the same choice and has to change together with this one.
  if (bornRow->key_point_id > QXGrid::FUN_TYPT_START_POINT_MIN_ID) {
    const auto road = roads.find(bornRow->key_point_id);
    if (road == roads.end() || !road->second) {
      runtime::trace(runtime::LogLevel::Error,
                     "[QXScene.bornMonster] no road from start " + std::to_string(bornRow->key_point_id));
      return;
    }
    spawnOnRoad(*cursor, monsterRow, hp, drop, road->second);
    return;
  }
  // Every road, by start function type ascending (the same on every client).
  for (const auto& [start, road] : roads) {
    if (road) spawnOnRoad(*cursor, monsterRow, hp, drop, road);
    if (disposed_) return;
  }
}

// Puts one monster on one road and enters it in its wave's record. A road needs at least two
// cells; a shorter one is logged and gets no monster.
void QXScene::spawnOnRoad(const QXBornMonsterPara& cursor, const std::shared_ptr<QXMonsterTemplate>& row,
                          std::int32_t hp, std::int32_t drop, const std::shared_ptr<const MonsterRoad>& road) {
  if (road->size() < 2) {
    runtime::trace(runtime::LogLevel::Error, "[QXScene.bornMonster] a road of fewer than two cells");
    return;
  }
  auto& bornRow = *cursor.getMonsterBornTemplate();
  const auto* resistances = bornRow.getMonsterResistanceTemplateMap();
  auto monster = createMonster(hp, road, row, drop, 0,
                               resistances ? std::make_shared<const QXMonster::ResistanceMap>(*resistances) : nullptr);
  addMonster(monster);
  monster->batchIndex = cursor.getBatch();
  const auto info = sceneData_.batchMonsterInfos.find(cursor.getBatch());
  if (info != sceneData_.batchMonsterInfos.end() && info->second) {
    info->second->batchMonsters.push_back(monster);
    // onNextBatch subtracts this count from the wave's total to find the monsters that have not
    // yet appeared.
    ++info->second->monsterShowCount;
  }
}

// Counts the monsters a wave will show over all roads. With three roads, a row of 5 for every
// start and a row of 4 for one known start give 5 * 3 + 4 = 19. A named start without a road adds
// 0, as onBornTimer spawns nothing for it.
std::int32_t QXScene::waveMonsterTotal(const BattleData::BornRowList& rows) {
  std::int32_t total = 0;
  const auto& roads = sceneData_.monsterRoadPathMap;
  for (const auto& row : rows) {
    std::int32_t ways = 0;
    if (row->key_point_id > QXGrid::FUN_TYPT_START_POINT_MIN_ID) {
      ways = roads.count(row->key_point_id) ? 1 : 0;
    } else {
      ways = static_cast<std::int32_t>(roads.size());
    }
    total += row->monsterCount() * ways;
  }
  return total;
}

// Opens the record of wave n, pays the bonus, and then tells the server and the guide. bornMonster
// calls it while the batch index is still n.
void QXScene::onNextBatch(std::int32_t n, int tick) {
  BattleData& d = sceneData_;
  d.lastBornMonsterTick = tick;
  auto info = std::make_shared<BatchMonsterInfo>();
  info->batchIndex = n;
  if (const auto* rows = d.getCurrentBatchMonsterBornTemplateList(n)) info->monsterTotalCount = waveMonsterTotal(*rows);
  d.batchMonsterInfos[n] = info;

  // The early-call bonus: what the previous wave has not yet shown, paid by the new wave's interval.
  if (const auto previous = d.batchMonsterInfos.find(n - 1); previous != d.batchMonsterInfos.end() && previous->second) {
    const std::int32_t left = previous->second->monsterTotalCount - previous->second->monsterShowCount;
    const auto* rows = d.getCurrentBatchMonsterBornTemplateList(n);
    // The bonus does not ask whether the wave was called early; a wave that came by its own wait
    // pays it too if monsters are left. With 4 left and an interval of 1500 ms it is 4 * 1500 /
    // 1000 = 6. Only wave n - 1 counts, not older ones.
    if (left > 0 && rows && !rows->empty()) {
      addFightPower(runtime::cutInt32(static_cast<double>(left) * rows->front()->interval_time / 1000));
    }
  }

  if (isTrialsFight() && !QXSession::battleEnd() && !QXSession::isBattleReplay()) {
    sendRequest(QXUpwardProtocol::CLASS_TRIALS_NEXT, runtime::amf::Value::object({{"currentBatch", n}}));
    hideMonsterBornGuidePanel();
  }
  // A new wave takes the call of the next one back on every client: a member
  // may become the leader when the leader leaves, and the permission is part
  // of the state two clients compare. The tutorial hears of it on the leader's.
  enabledNextBatchButton(false);
  isCanDoNextBatch = false;
  if (isOnlineFight() && !isLeader()) return;
  if (n > d.firstBatchIndex) reportBattleGuide(BattleGuideType::BATTLE_GUIDE_TYPE_NEXT_BATCH, true);
  if (n == 2) reportBattleGuide(BattleGuideType::BATTLE_GUIDE_TYPE_GUIDE_PLAYER_HP, true);
}

// Takes the first monster of the first row in batch 1, or null if there is none.
std::shared_ptr<QXMonsterTemplate> QXScene::getBossFightMonsterTempate() {
  const BattleData::BornRowList* rows = sceneData_.getCurrentBatchMonsterBornTemplateList(1);
  if (!rows || rows->empty()) return nullptr;
  const auto& monsters = rows->front()->getMonsterTemplates();
  return monsters.empty() ? nullptr : monsters.front();
}

// Looks up the row of the wave started last, so it depends on bornMonster having already moved the
// index on.
std::shared_ptr<QXMonsterTrialsWaveAddTemplate> QXScene::getCurrentMonsterTrialsWaveAddTemplate() const {
  return tables::lookup(&QXTemplateDataManager::monsterTrialsWaveAddLoader, sceneData_.getBatchIndex() - 1);
}

// Picks the formula by the tollgate's type and feeds it the base value, the row's addition and
// what that type needs. A formula that fails yields 0, which then stands as the result.
std::int32_t QXScene::conputeMonsterMaxHP(const QXTollgateMonsterTemplate& bornRow,
                                          const QXMonsterTemplate& monsterRow) {
  const QXTollgateTemplate* tollgate = sceneData_.currentTollgateTemplate.get();
  const int type = tollgate ? tollgate->type : 0;
  const double baseHP = number(monsterRow.base_hp);
  const double tollgateAdd = tollgate ? number(tollgate->hp_add) : 0;
  const double rowAdd = number(bornRow.hp_add);
  // A random tollgate takes the manor level in place of its own.
  const double level = sceneData_.randomTollagte ? fightInputs_.manorLevel : (tollgate ? tollgate->level : 0);
  double hp = 0;
  if (type == BattleSession::FIGHT_TYPE_ONLINE) {
    hp = formula("team_battle_monster_hp", {{"m_base_hp", baseHP},
                                            {"t_hp_add", tollgateAdd},
                                            {"m_batch_hp_add", rowAdd},
                                            {"battle_difficult", fightInputs_.battleDifficult}});
  } else if (type == BattleSession::FIGHT_TYPE_TRIALS_FIGHT) {
    // A wave past the last row of the table adds nothing.
    const auto waveAdd = getCurrentMonsterTrialsWaveAddTemplate();
    hp = formula("monster_trials_monster_hp", {{"m_base_hp", baseHP},
                                               {"m_batch_hp_add", rowAdd},
                                               {"monster_trials_wave_hp_add", waveAdd ? number(waveAdd->wave_hp_add) : 0}});
  } else if (type == BattleSession::FIGHT_TYPE_BOSS_FIGHT) {
    const auto bossAdd = tables::lookup(&QXTemplateDataManager::bossHpAddLoader, fightInputs_.bossManorLvlAvg);
    const double fightNum = formula("fight_num_hpadd", {{"win_num", fightInputs_.bossBattleCount}});
    // Unlike the other types, the formula gives a factor here, and the base value is multiplied
    // outside it.
    hp = baseHP * formula("boss_battle_hpadd", {{"boss_monster_hpadd", rowAdd},
                                                {"sever_average_hpadd", bossAdd ? number(bossAdd->boss_hp_add) : 0},
                                                {"fight_num_hpadd", fightNum}});
  } else if (type != BattleSession::FIGHT_TYPE_ACTIVITY) {
    hp = formula("monster_hp", {{"m_base_hp", baseHP},
                                {"t_hp_add", tollgateAdd},
                                {"m_batch_hp_add", rowAdd},
                                {"t_lv", level},
                                {"b_num", sceneData_.getBatchIndex() - 1},
                                {"toll_star_lv", sceneData_.tollgateStar},
                                {"random_toll", sceneData_.randomTollagte ? 1 : 0}});
  } else {
    hp = formula("fest_stage_monster_hp",
                 {{"m_base_hp", baseHP}, {"m_batch_hp_add", rowAdd}, {"manor_lv", fightInputs_.manorLevel}, {"fest_stage_num", level}});
  }
  const std::int32_t cut = runtime::cutInt32(hp);
  // Only a negative result is replaced: -5 becomes 2147483647, while 0 stays 0.
  return cut < 0 ? std::numeric_limits<std::int32_t>::max() : cut;  // the INT_MAX of QXGlobaldef
}

// Uses the scene's own formulas_ when set, otherwise the module's. Only exceptions derived from
// std::exception are turned into 0; others pass through to the caller.
double QXScene::formula(std::string_view name, const FormulaArgs& args) const {
  try {
    return formulas_ ? formulas_(name, args) : moduleFormulas()(name, args);
  } catch (const std::exception& e) {
    // A content fault: logged, and the caller goes on with 0.
    runtime::trace(runtime::LogLevel::Error, "[QXScene] formula " + std::string(name) + ": " + e.what());
    return 0;
  }
}
