#pragma once
// The state of the one battle in progress: the scene, the fight's seeded
// generator and every per-battle value that must start fresh with each
// battle (the hit blinks in progress, the energy counter's roll, the
// catnip and barricade ticks, the fire-circle flag, the combo counters, the
// battle-end and replay flags).
//
// `open` makes it when the scene is built and sets QXSession::currentScene
// and fightRandomSeed; `close` destroys it at the scene's dispose and clears
// both. While no battle lives, `current()` throws std::logic_error and
// `find()` gives null, so battle code used outside a battle shows at once.
// It lives in a QXContext slot, so a test's fresh context starts without one.
#include <cstdint>
#include <memory>
#include <vector>

class NumberRollEffect;
class QXRandomSeed;
class QXScene;
class QXSceneObject;
class QXSceneObjectBitmapColorChange;

class BattleContext {
 public:
  BattleContext(std::shared_ptr<QXScene> scene, std::shared_ptr<QXRandomSeed> seed);
  ~BattleContext();
  BattleContext(const BattleContext&) = delete;
  BattleContext& operator=(const BattleContext&) = delete;

  static BattleContext& open(std::shared_ptr<QXScene> scene, std::shared_ptr<QXRandomSeed> seed);
  static void close();
  static BattleContext& current();
  static BattleContext* find();

  const std::shared_ptr<QXScene>& scene() const { return scene_; }
  QXRandomSeed& fightRandomSeed() const { return *seed_; }
  const std::shared_ptr<QXRandomSeed>& seed() const { return seed_; }

  // The objects blinking now, one blink each, in the order the blinks began.
  std::vector<std::shared_ptr<QXSceneObjectBitmapColorChange>>& blinks() { return blinks_; }
  // Ended blinks, off the clock, kept to serve the next hits.
  std::vector<std::shared_ptr<QXSceneObjectBitmapColorChange>>& spareBlinks() { return spareBlinks_; }
  // The one rolling energy counter (made on first use).
  std::shared_ptr<NumberRollEffect>& rollEffect() { return rollEffect_; }

  // The summoned objects between their start and their end (they may stand
  // on no layer); dropped with the battle.
  std::vector<std::shared_ptr<QXSceneObject>> summons;
  // The tick of the battle's last catnip; far in the past at first.
  std::int32_t catnipTick = -10000;
  // Whether a catnip draws the monsters to the centre now. One flag for all:
  // the first of two overlapping catnips to end releases the monsters while
  // the second still stands, as every client of a fight does.
  bool monsterMoveToCenter = false;
  // The tick of the battle's last barricade talent; far in the past at first.
  std::int32_t barricadeTick = -10000;
  bool fireCircle = false;
  // The hit-combo meter's counters (WarriorAttackEffect): critical hits and
  // the hits of the current window.
  std::int32_t comboCount = 0;
  std::int32_t attackCount = 0;
  std::int32_t comboTick = 0;
  // ...hits of the window before, the running combo and its best, the
  // judged windows, and the lives the scene last reported.
  std::int32_t lastAttackCount = 0;
  std::int32_t accumulateAttackCount = 0;
  std::int32_t maxAccumulateAttackCount = 0;
  std::int32_t perfectCount = 0;
  std::int32_t coolCount = 0;
  std::int32_t leftLife = 0;
  std::int32_t maxLife = 0;
  bool battleEnd = false;
  bool isBattleReplay = false;

 private:
  std::shared_ptr<QXScene> scene_;
  std::shared_ptr<QXRandomSeed> seed_;
  std::vector<std::shared_ptr<QXSceneObjectBitmapColorChange>> blinks_;
  std::vector<std::shared_ptr<QXSceneObjectBitmapColorChange>> spareBlinks_;
  std::shared_ptr<NumberRollEffect> rollEffect_;
};
