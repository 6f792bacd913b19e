#pragma once
// The morph a monster's skill starts: the monster is halted and keeps
// debuffs off while the transform clip (the whole class "monster_summons_" +
// the monster's asset id) plays once on it; the scene shakes for 1500 ms.
// On the clip's "frame_effect" frame the old monster turns invisible; at its
// last frame the scene makes the new monster (row `morphMonsterTemplateID`,
// the old monster's maximum hit points, road, drop and resistances, no life
// limit, full hit points, road index = the old one + 2 at most the road's
// last), adds it, and releases the old monster, which releases this morph
// from its summons slot. Everything ends exactly once: a monster released
// during the transform takes the morph with it and no replacement is made.
// The transform clip is shared by all morphs of one asset and evicted from
// the clip cache when the last of them ends.
#include <cstdint>
#include <memory>
#include <string>

#include "battle/objects/QXSceneObject.h"

class QXMonster;

class QXMorph : public QXSceneObject {
 public:
  static inline const std::string FRAME_EFFECT = "frame_effect";
  static constexpr double SHAKE_MS = 1500;

  QXMorph(std::string asset, std::shared_ptr<QXMonster> monster, std::int32_t morphMonsterTemplateID);

  void endCreate();
  std::int32_t morphMonsterTemplateID() const { return morphMonsterTemplateID_; }

  const runtime::display::Point& getGravityPoint(bool global = false) override;
  void dispose() override;

 private:
  void replace();

  std::string asset_;
  std::weak_ptr<QXMonster> monster_;
  std::int32_t morphMonsterTemplateID_ = 0;
  std::shared_ptr<BaseAnimation> transform_;
  runtime::display::Point ownGravity_;
  bool holdsClip_ = false;
  bool released_ = false;
};
