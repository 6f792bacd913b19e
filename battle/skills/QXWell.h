#pragma once
// The boss stage's well: a scene object on a map cell from which the player,
// once it is ready, draws water and pours it on a monster whose angry bear is
// charging, which calms the bear (QXWellWaterTarget). The battle module's
// pointer handlers drive it; nothing in the battle makes it ready (`active`),
// so in play it stands idle and plays its end clip each time a bear ends
// (`disActive`), and every other call finds it not ready and does nothing.
//
// States: idle -> ready (`active`) -> carrying (`startCarryWater`, until the
// carry clip ends) -> full (the cask follows the pointer) -> watering
// (`startWatering`, until its clip ends) -> ready; `disActive` goes from any
// state to idle. Clips come from the clip set by child name: "skill_normal"
// (idle body and gravity point), "skill_prepare", "skill_body" (named
// "wellAnimationNameSkillBody", by which the module knows pointer events on
// the ready well), "skill_end", the pointer clips "empty_cask",
// "carry_water", "full_cask", "watering" (hidden, no pointer input, on the
// scene's top layer, their gravity point on the pointer) and "buff" (given
// to the bear). Pointer positions are in scene coordinates. A clip the set
// lacks is skipped; the states run the same without it.
//
// The cask and the pointer clips are the pouring player's own; what the
// water does to the bear goes through the scene (`waterMonsterByPlayer`):
// at once offline, online as an operation every client runs at the server's
// tick, where it ends in `calmBear`.
#include <cstdint>
#include <memory>
#include <string>

#include "battle/objects/QXSceneObject.h"

class BitmapClip;
class QXMonster;
class QXScene;

class QXWell final : public QXSceneObject {
 public:
  static inline const std::string WELL_ANIMATION_NAME_SKILL_BODY = "wellAnimationNameSkillBody";

  // The pointer clips join the current battle's scene at once.
  QXWell(std::int32_t row, std::int32_t col, const std::string& clipSet);
  ~QXWell() override;

  // Places the gravity point on the cell's screen point lowered by 12,
  // files the well among the scene objects and plays the idle clip.
  void endCreate();
  void active();
  void disActive();
  void playEmptyCaskAnimation(runtime::display::Point pointer);
  void stopEmptyCaskAnimation();
  void startCarryWater(runtime::display::Point pointer);
  void moveCask(runtime::display::Point pointer);
  void startWatering(runtime::display::Point pointer);
  void pourWaterIntoMonster(QXMonster& monster);
  // The water reaches the monster: while the well is ready and the monster
  // alive, its angry bear plays the buff clip and leaves without harm.
  void calmBear(QXMonster& monster);

  const runtime::display::Point& getGravityPoint(bool global = false) override;
  void dispose() override;

  std::int32_t row() const { return row_; }
  std::int32_t col() const { return col_; }
  bool canPlayEmptyCaskAnimation() const { return canPlayEmptyCaskAnimation_; }
  bool hawWater() const { return hawWater_; }
  // The clips by child name, for the module's pointer tests and for tests (null when absent).
  BaseAnimation* clip(const std::string& name) const;

 private:
  // The body clips are made on first use, their gravity point on the idle clip's.
  BaseAnimation* bodyClip(std::shared_ptr<BaseAnimation>& slot, const std::string& name);

  std::int32_t row_, col_;
  BitmapClipManager::BucketHandle clips_;
  std::weak_ptr<QXScene> scene_;
  std::shared_ptr<BaseAnimation> normal_, prepare_, body_, end_;
  std::shared_ptr<BaseAnimation> emptyCask_, carryWater_, fullCask_, watering_, buff_;
  runtime::display::Point pointer_;
  runtime::display::Point gravity_;
  bool canPlayEmptyCaskAnimation_ = true;
  bool hawWater_ = false;
};
