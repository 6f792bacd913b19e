#pragma once
// A horse standing on its tower (warrior skill 29). Every 500 ms, the first
// time at `endCreate`, it gives the monsters it slowed last time their horse
// slow back (0), then hits every active monster within `range` of the
// tower's gravity point with `attack` through its attacker, slows each by
// -`monsterSpeedEffect` (one slot per monster), keeps them as the slowed
// list and offers the hit to the tower's attack talents with the target
// kept from its creation. `attack` is the sum of the running add-ons
// (QXHorseTask); each `addTask` also sets the life to end ceil(ms / 40)
// ticks after that call. The horse sits in its tower's summons slot: a later
// cast of the skill only adds a task, and a tower that leaves disposes it.
// Its pictures are the direction clips "mc_horse_tr" and "mc_horse_br" on
// the scene's above- or below-objects layer, by the clip's
// "mc_logic_abovePoint"; the horse object itself stands on no layer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/summons/QXSummons.h"

class QXHorseTask;
class QXMonster;
class QXTower;

class QXHorse : public QXSummons {
 public:
  static inline const std::string MC_HORSE_TR = "mc_horse_tr";
  static inline const std::string MC_HORSE_BR = "mc_horse_br";

  QXHorse(std::string userID, const std::string& assetName);
  ~QXHorse() override;

  void setRange(std::int32_t range) { range_ = range; }
  void setMonsterSpeedEffect(std::int32_t effect) { monsterSpeedEffect_ = effect; }
  void setTargetShootMonster(std::shared_ptr<QXMonster> monster) { target_ = std::move(monster); }
  void setTower(std::shared_ptr<QXTower> tower) { tower_ = std::move(tower); }
  void addAttack(std::int32_t amount) { attack_ += amount; }
  void addTask(std::int32_t attack, std::int32_t ms);

  void endCreate() override;
  void dispose() override;

  std::int32_t getAttack() const { return attack_; }
  const std::string& directionClip() const { return directionName_; }
  int directionFlip() const { return directionFlip_; }

 protected:
  void onSettlementTimer() override;

 private:
  void chooseClip();
  void releaseSlowed();

  std::shared_ptr<QXTower> tower_;
  std::shared_ptr<QXMonster> target_;
  std::int32_t range_ = 0;
  std::int32_t monsterSpeedEffect_ = 0;
  std::int32_t attack_ = 0;
  std::int32_t createTick_ = 0;
  std::vector<std::unique_ptr<QXHorseTask>> tasks_;
  SceneObjectList slowed_;
  std::vector<std::shared_ptr<BaseAnimation>> clips_;
  std::string directionName_ = MC_HORSE_TR;
  int directionFlip_ = 0;
};
