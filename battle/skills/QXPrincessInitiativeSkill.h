#pragma once
// A princess active skill cast by a player (operation 4, on every client of
// the fight). It draws nothing from the fight's generator.
//
// `active`: the scene's input goes off, an overlay goes on the layer above
// the HUD with a darkened backdrop on the scene. Kinds 1 and 3 to 7 play the
// cut-scene "mc_cutscenes" (vector) and then the hurt animation
// "mc_hurtAnimation", whose every labelled frame applies the kind's effect
// (kind 6 only on "frame_end"); at its end the input comes back, the overlay
// goes and the end callback runs. Kind 2 plays "mc_around" and four bombs
// together: bomb i goes to the monster at index i mod count of the (up to
// four) active monsters nearest the end, stops it while it plays and hurts
// it on each labelled frame; the around clip's end brings the input back, the
// first bomb's end runs the end callback, the fourth removes the overlay.
// The end callback runs at most once. Everything plays on the battle clock.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/QXPrincessSkill.h"
#include "runtime/display/Group.h"

class BaseAnimation;
class QXClipPlayer;
class QXMonster;
class QXProxyTimer;

class QXPrincessInitiativeSkill final : public QXPrincessSkill {
 public:
  static constexpr std::int32_t PRINCESS_SKILL_TYPE_LIUXINGYU = 1;
  static constexpr std::int32_t PRINCESS_SKILL_TYPE_MIESHA = 2;
  static constexpr std::int32_t PRINCESS_SKILL_TYPE_GANGZHENDIYU = 3;
  static constexpr std::int32_t PRINCESS_SKILL_TYPE_GUANGYAOTIANTANG = 4;
  static constexpr std::int32_t PRINCESS_SKILL_TYPE_SHUIJINGXIEDEJIANTA = 5;
  static constexpr std::int32_t PRINCESS_SKILL_TYPE_RENYUZHIGE = 6;
  static constexpr std::int32_t PRINCESS_SKILL_TYPE_BIAN_XING_YAO_JI = 7;
  static constexpr int BOMB_COUNT = 4;

  QXPrincessInitiativeSkill(std::shared_ptr<const QXPrincessSkillTemplate> row,
                            std::shared_ptr<const QXFightTerms> fightData);
  ~QXPrincessInitiativeSkill() override;

  void setSkillFun(std::function<void()> fn) { skillEndFun_ = std::move(fn); }
  void active(const std::string& caster);

  // The effect of one shown frame of the hurt animation (or of a bomb on its monster).
  void onEnterSkillEffectFrame(const std::string& label, QXMonster* bombMonster = nullptr);

 private:
  void playCutScene();
  void playHurtAnimation();
  void playBombs();
  void finish();
  void giveFieldBack();
  // Whatever is still playing holds the skill only weakly: the scene owns it
  // from its launch until its overlay is gone and its timers have fired.
  std::weak_ptr<QXPrincessInitiativeSkill> weakFromThis() {
    return std::static_pointer_cast<QXPrincessInitiativeSkill>(shared_from_this());
  }
  void overlayGone();
  void checkDone();
  void runEnd();
  void addBackGround();
  void removeBackGround();

  std::shared_ptr<runtime::display::Group> overlay_;
  std::shared_ptr<runtime::display::Node> backdrop_;
  std::shared_ptr<BitmapClip> buffClip_;
  std::unique_ptr<QXClipPlayer> cutScene_, around_;
  std::shared_ptr<BaseAnimation> hurt_;
  std::vector<std::shared_ptr<QXProxyTimer>> timers_;
  std::function<void()> skillEndFun_;
  int bombsEnded_ = 0;
  bool overlayGone_ = false;
};
