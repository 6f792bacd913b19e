#pragma once
// The figure of a princess in her HUD button: the clips of
// "princess_image_" + asset id, looping "mc_stand", playing "mc_initiativeSkill"
// or "mc_passiveSkill" once and then standing again from the next tick.
// Whenever it starts to play (and when it returns to standing) it puts the
// gravity point of the clip now shown on `locatePoint`, so clips with other
// gravity points stand on the same spot. A skill clip asked for while it
// plays goes on from its current frame. The HUD button owns it and names it.
// A clip without "mc_gravityPoint" logs an error and answers the last
// point found (global) or the clip's middle (local).
#include <cstdint>
#include <memory>
#include <string>

#include "battle/objects/QXSceneObject.h"

class QXPrincessUI;

class QXPrincess final : public QXSceneObject {
 public:
  static inline const std::string SOURCE_NAME_PRINCESS = "princess_image_";
  static inline const std::string ANIMATION_NAME_STAND = "mc_stand";
  static inline const std::string ANIMATION_NAME_INITIATIVE_SKILL = "mc_initiativeSkill";
  static inline const std::string ANIMATION_NAME_PASSIVE_SKILL = "mc_passiveSkill";

  QXPrincess(std::int32_t assetId, double x, double y);
  ~QXPrincess() override;

  void play();
  void stop();
  void playStandAnimation() { switchTo(ANIMATION_NAME_STAND); }
  void playInitiativeSkillAnimation() { switchTo(ANIMATION_NAME_INITIATIVE_SKILL); }
  void playPassiveSkillAnimation() { switchTo(ANIMATION_NAME_PASSIVE_SKILL); }
  void update(int tick) override;
  const runtime::display::Point& getGravityPoint(bool global = false) override;

  const std::string& movieName() const { return movieName_; }
  bool played() const { return played_; }
  std::int32_t sourceID() const { return sourceID_; }
  std::shared_ptr<QXPrincessUI> princessUI() const { return princessUI_.lock(); }
  void setPrincessUI(const std::shared_ptr<QXPrincessUI>& ui) { princessUI_ = ui; }

  bool canSkill = true;
  runtime::display::Point locatePoint;

 protected:
  BitmapClip* currentMovie() { return getMovie(movieName_).get(); }
  const std::shared_ptr<BitmapClip>& getCurrentMovie() override {
    shownClip_ = getMovie(movieName_);
    return shownClip_;
  }
  void enterFrameFun(const std::string& name, int index) override;

 private:
  void switchTo(const std::string& name);
  void place();

  std::int32_t sourceID_;
  std::string movieName_ = ANIMATION_NAME_STAND;
  bool played_ = false;
  bool backToStand_ = false;
  std::weak_ptr<QXPrincessUI> princessUI_;  // the HUD button that owns this figure
  std::shared_ptr<BitmapClip> shownClip_;
  runtime::display::Point standGravity_, standGlobalGravity_;
};
