#pragma once
// The hypnosis pollen one monster skill cast sends to one tower. While it
// plays, its monster is halted, hidden and keeps debuffs off; it stands at
// the monster's place in the depth strips and is a task of the battle clock.
// Its clip is "attack_" + the direction suffix of the monster's road (see
// MonsterSkillObjects), its first frame drawn at `endCreate`, then one per
// tick. On the frame labelled "fram_key" (spelt so in the art) the debuff
// goes to the tower, while the tower is active; once the frame reached after
// drawing is the clip's last index (after the second-to-last frame) the
// pollen is disposed and gives the monster back. A clip without the label
// gives no debuff; a missing clip gives the monster back at once. The
// monster does not hold the pollen: it plays to its end whatever becomes of
// the monster. All pollens of one cast end on the same tick.
#include <memory>
#include <string>

#include "battle/objects/QXSceneObject.h"

class QXMonster;
class QXTower;

class QXHypnosisPollen : public QXSceneObject {
 public:
  static inline const std::string FRAME_KEY = "fram_key";

  QXHypnosisPollen(std::string asset, std::shared_ptr<QXMonster> monster, std::shared_ptr<QXTower> tower);

  void setBuff(std::shared_ptr<QXBaseBuff> buff) { buff_ = std::move(buff); }
  void endCreate();
  void update(int tick) override;
  void dispose() override;

 protected:
  const std::shared_ptr<BitmapClip>& getCurrentMovie() override;

 private:
  // Draws the next frame and acts on it.
  void step(int tick);

  std::weak_ptr<QXMonster> monster_;
  std::weak_ptr<QXTower> tower_;
  std::shared_ptr<QXBaseBuff> buff_;
  std::string clipName_;
  std::shared_ptr<BitmapClip> clip_;
  int flip_ = TYPE_NONE;
  bool onClock_ = false;
  bool released_ = false;
};
