#pragma once
// The base of every skill of a battle (warrior skills and talents, princess
// and monster skills). A skill is itself the attacker of the damage it deals,
// so the bullets, debuffs and summoned objects it makes report their hits
// through it and the object hit knows who hit it (a warrior skill's damage
// and kills are credited to its tower).
//
// Attacks: `attackSceneObjectList` hands the list to the battle's attack
// routine (QXGlobalFunction::attackMonsterList) with this skill as attacker,
// the skill's user id and no critical hit: each live object of the list in
// order counts one combo hit, is hurt, then gets the hit callback whatever
// the hurt did. `attackSceneObject` does nothing for an inactive object, and
// otherwise goes through `attackSceneObjectList` on this skill, so a derived
// skill's override (the warrior skill's critical roll) applies to it too.
// A skill whose user id is not set yet attacks nobody (logged).
//
// Skills are owned by std::shared_ptr (buffs hold their attacker strongly).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/objects/QXAttacker.h"

class BaseAnimation;
class BitmapClip;
class QXSceneObject;

class QXSkill : public QXAttacker, public std::enable_shared_from_this<QXSkill> {
 public:
  using SceneObjectList = std::vector<std::shared_ptr<QXSceneObject>>;
  using OnHit = std::function<void(QXSceneObject&)>;

  ~QXSkill() override = default;

  // The player whose tower or princess casts the skill.
  std::string userID;

  void attackSceneObjectList(const SceneObjectList& objects, double attack, std::int32_t armorIgnore) final {
    attackSceneObjectList(objects, attack, armorIgnore, OnHit{});
  }
  virtual void attackSceneObjectList(const SceneObjectList& objects, double attack, std::int32_t armorIgnore,
                                     const OnHit& onHit);
  void attackSceneObject(QXSceneObject& object, double attack, std::int32_t armorIgnore) override;

  // This skill as the attacker a buff or a summoned object holds.
  std::shared_ptr<QXAttacker> sharedAttacker() { return shared_from_this(); }

  // Plays the clip once as a child above a live object's body, its gravity
  // point on the object's head, centre or gravity point (by the clip's logic
  // points, the centre by default), removed after its last frame. Nothing
  // for a missing clip or an inactive object.
  static void playObjectEffect(QXSceneObject& object, const std::shared_ptr<BitmapClip>& clip);
  // Plays a placed animation once; after its last frame it leaves its parent and is released.
  static void playOnceAndRelease(const std::shared_ptr<BaseAnimation>& animation);
  // What that last frame does: the animation leaves its parent, is disposed
  // and released at the end of the event (it ends inside its own tick).
  static void leaveAndRelease(BaseAnimation& played);
  // The battle's cached clip of a class, or null (logged) when the battle's
  // assets have none: a skill without its picture still acts.
  static std::shared_ptr<BitmapClip> battleClip(const std::string& className);
};
