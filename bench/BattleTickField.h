#pragma once
// The headless battle field the tick benchmark measures, shared with the
// test that guards its results: 40 towers, 200 walking monsters and 80
// bullets in flight, on a manual clock, formulas answering constants.
// `step` runs one tick (monsters, towers, bullets, in that order);
// `TickDigest` folds the whole observable state after a tick (every
// monster's place, HP and life, every bullet's place, heading and end, every
// tower's target and the generator's draw count) into one 64-bit value, so
// that a faster tick can be proved to give the same bits. The content, road,
// monsters and towers it is made of (loadContent, diagonalRoad, walker,
// placeTower) serve the whole-battle benchmark as well.
#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/objects/BitmapClipManager.h"
#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/objects/QXBullet.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXRecordFormula.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/QXScene.h"
#include "core/QXContext.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "runtime/Loop.h"
#include "runtime/assets/Bundle.h"
#include "runtime/assets/BundleBuilder.h"
#include "runtime/assets/ClassSpace.h"
#include "security/QXRandomSeed.h"
#include "templates/QXTemplateDataManager.h"

namespace battlebench {

constexpr int kTowers = 40;
constexpr int kMonsters = 200;
constexpr int kBullets = 80;
constexpr int kCells = 240;

const char* const kArt = R"({ "classes": [
  { "name": "Wait", "size": [40, 40], "frames": 8, "children": [
    { "name": "mc_gravityPoint", "kind": "point", "x": 20, "y": 30 } ] },
  { "name": "Attack", "size": [40, 40], "frames": 12, "labels": { "frame_shoot_point": 5 }, "children": [
    { "name": "mc_gravityPoint", "kind": "point", "x": 20, "y": 30 },
    { "name": "mc_shootPoint", "kind": "point", "x": 30, "y": 10 } ] },
  { "name": "tower_10001", "size": [40, 40], "children": [
    { "name": "s_br", "class": "Wait" }, { "name": "s_tr", "class": "Wait" },
    { "name": "a_br", "class": "Attack" }, { "name": "a_tr", "class": "Attack" } ] },
  { "name": "Fly", "size": [10, 10], "frames": 2, "children": [
    { "name": "mc_activePoint", "kind": "point", "x": 9, "y": 5 } ] },
  { "name": "bullet_10001", "size": [10, 10], "children": [ { "name": "bullet", "class": "Fly" } ] } ] })";

template <class Row>
void fill(std::shared_ptr<QXTextLoader<Row>>& field, const std::string& text) {
  field = std::make_shared<QXTextLoader<Row>>(tables::TableBytes{text}, [] {}, true);
}

// What a benchmark battle stands on, once its clocks run: the bitmap clips,
// the art above in `space`, warrior 10001 with its one skin, and formulas
// answering constants: a reach of `attackRange`, and intervals of 1000 to
// 1160 ms by the tower's speed effect, so that towers placed together drift
// apart as they would in play.
inline void loadContent(runtime::assets::ClassSpace& space, double attackRange) {
  BitmapClipManager::init();
  space.add(*runtime::assets::readBundle(runtime::assets::bundleToZip(runtime::assets::buildBundle(kArt))).bundle);
  QXSession::fightLoaderContext() = &space;
  QXTemplateDataManager::init();
  auto* registry = QXTemplateDataManager::instance();
  fill(registry->warriorLoader,
       "warrior_id\tname\tskill_id\tskill_probability\tcost\trangle_offset\tbullet_speed\tskill_speed\n"
       "10001\tw\t0\t0\t50\t10\t400\t0\n");
  fill(registry->warriorSkinLoader, "id\tassets_id\ttype_size\twarrior_id\n1\t10001\t1\t10001\n");
  QXRecordFormula::setRunner([attackRange](std::string_view name, std::span<const formula::Arg> args) {
    if (name == "warrior_battle_speed") {
      for (const auto& a : args)
        if (a.key == "speed_add") return 1000.0 + 40 * a.value;
      return 1000.0;
    }
    if (name == "warrior_attack_range") return attackRange;
    if (name == "warrior_critical_strike_trigger") return 0.1;
    return 40.0;
  });
}

// A road of `cells` cells down the map's diagonal, a step right and a step down in turn.
inline std::shared_ptr<MonsterRoad> diagonalRoad(int cells) {
  auto road = std::make_shared<MonsterRoad>();
  for (int i = 0; i < cells; ++i) road->push_back(RoadNode{GridPos{i / 2, (i + 1) / 2}, false});
  return road;
}

// A monster of `maxHP` on `road`, whose cells are laid out on the benchmark's
// diamond grid; it moves itself as it walks.
inline std::shared_ptr<QXMonster> walker(std::shared_ptr<QXMonster::Battle> battle, std::int32_t maxHP,
                                         std::shared_ptr<const MonsterRoad> road, std::shared_ptr<QXMonsterTemplate> row) {
  QXSceneObjectMoveDriver::World world;
  world.layoutPoint = [](GridPos p) {
    return QXSceneObjectMoveDriver::Point{400 + 24.0 * (p.col - p.row), 12.0 * (p.row + p.col)};
  };
  return QXMonster::make(std::move(battle), maxHP, std::move(road), std::move(row), 5, 0, QXMonster::NONE, world);
}

// A built tower of warrior 10001 at (x, y) in the scene, with `speedEffect`.
inline std::shared_ptr<QXTower> placeTower(QXScene& scene, std::shared_ptr<QXTowerBattle> hooks, double x, double y,
                                           int speedEffect) {
  auto record = std::make_shared<QXBattleWarriorInfo>();
  record->setWarriorID(10001);
  record->setCurrentSkinId(1);
  auto t = std::make_shared<QXTower>(std::move(hooks), "1", nullptr, record, nullptr);
  t->setPosition(x, y);
  scene.addSceneObject(t);
  t->initTower();
  t->addSpeedEffect(speedEffect);
  t->stopCreatingAnimation();
  return t;
}

struct Field {
  Field() {
    QXProxyTimerManager::init(loop);
    loadContent(space, 100);
    BattleContext::open(scene, std::make_shared<QXRandomSeed>(4242));

    hooks->addBullet = [this](const std::shared_ptr<QXBullet>& b) {
      bullets.push_back(b);
      ++bulletsMade;
    };
    monsterHooks->hasScene = true;
    monsterHooks->currentTick = [this] { return tick; };

    auto road = diagonalRoad(kCells);
    auto row = std::make_shared<QXMonsterTemplate>();
    row->speed = 1;
    for (int i = 0; i < kMonsters; ++i) {
      auto m = walker(monsterHooks, 2'000'000'000, road, row);
      m->setRoadPathIndex(20 + i * 90 / kMonsters);
      m->getSceneObjectMoveDriver()->setSpeed(26 + i % 7 * 4);
      m->getSceneObjectMoveDriver()->step(0);
      scene->addSceneObject(m, 240 + 6.0 * i);
      scene->monsterList().push_back(m);
      monsters.push_back(m);
    }
    for (int i = 0; i < kTowers; ++i)
      towers.push_back(placeTower(*scene, hooks, i % 2 ? 330 : 450, 200 + 29.0 * (i / 2) * 2, i % 5));
  }

  void topUpBullets() {
    for (std::size_t i = 0; bullets.size() < kBullets; ++i) {
      auto& target = monsters[(tick * 7 + i * 13) % monsters.size()];
      auto b = QXBullet::make(hooks, towers[i % towers.size()].get(), "bullet_", 10001, target, 60);
      b->shoot("1", 40, {target->x() - 80, target->y()});
    }
  }

  // One tick; the time of each phase is added to `phases` (monsters, towers, bullets).
  void step(double* phases, long& aimed) {
    using Clock = std::chrono::steady_clock;
    ++tick;
    auto t0 = Clock::now();
    for (auto& m : monsters) {
      m->getSceneObjectMoveDriver()->step(tick);
      m->update(tick);
    }
    auto t1 = Clock::now();
    for (auto& t : towers) t->update(tick);
    auto t2 = Clock::now();
    for (auto& b : bullets) b->update(tick);
    std::erase_if(bullets, [](const auto& b) { return b->isEnded(); });
    auto t3 = Clock::now();
    phases[0] += std::chrono::duration<double, std::micro>(t1 - t0).count();
    phases[1] += std::chrono::duration<double, std::micro>(t2 - t1).count();
    phases[2] += std::chrono::duration<double, std::micro>(t3 - t2).count();
    for (const auto& t : towers) aimed += t->getCurrentAimMonster() != nullptr;
  }

  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  QXContext context;
  QXContext::Scope scope{context};
  runtime::assets::ClassSpace space;
  std::shared_ptr<QXScene> scene = std::make_shared<QXScene>();
  std::shared_ptr<QXTowerBattle> hooks = std::make_shared<QXTowerBattle>();
  std::shared_ptr<QXMonster::Battle> monsterHooks = std::make_shared<QXMonster::Battle>();
  std::vector<std::shared_ptr<QXMonster>> monsters;
  std::vector<std::shared_ptr<QXTower>> towers;
  std::vector<std::shared_ptr<QXBullet>> bullets;
  int tick = 0;
  long bulletsMade = 0;  // shot by the towers or topped up

  ~Field() {
    BattleContext::close();
    scene->dispose();
    BitmapClipManager::instance()->dispose();
  }
};

// FNV-1a over 64-bit words: the exact bits of every number folded in.
class TickDigest {
 public:
  void add(std::uint64_t word) {
    for (int i = 0; i < 8; ++i) {
      value_ ^= (word >> (8 * i)) & 0xFF;
      value_ *= 0x100000001B3ULL;
    }
  }
  void add(double v) { add(std::bit_cast<std::uint64_t>(v)); }
  void add(std::int64_t v) { add(static_cast<std::uint64_t>(v)); }

  // The field's state after its current tick.
  void add(const Field& field) {
    add(static_cast<std::int64_t>(field.tick));
    for (const auto& m : field.monsters) {
      add(m->x());
      add(m->y());
      add(m->getCurrentHP());
      add(static_cast<std::int64_t>(m->activity()));
    }
    add(static_cast<std::int64_t>(field.bullets.size()));
    for (const auto& b : field.bullets) {
      add(b->x());
      add(b->y());
      add(b->rotation());
      add(static_cast<std::int64_t>(b->isEnded()));
    }
    for (const auto& t : field.towers) {
      const auto aim = t->getCurrentAimMonster();
      std::int64_t index = -1;
      for (std::size_t i = 0; i < field.monsters.size() && aim; ++i)
        if (field.monsters[i] == aim) index = static_cast<std::int64_t>(i);
      add(index);
    }
    add(static_cast<std::int64_t>(BattleContext::current().fightRandomSeed().getCount()));
  }

  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 0xCBF29CE484222325ULL;
};

}  // namespace battlebench
