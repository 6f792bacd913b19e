#pragma once
// What the princess skills share (passive rolls and active casts): the value
// block of the cast, the row's kind and assets id, the cached clips of the
// asset "princess_skill_" + assets id, the skill's own sound and the buffs it
// gives. The skill is the attacker of its damage (QXSkill), so it must be
// owned by a std::shared_ptr before it attacks or hands itself to a buff.
//
// A missing asset or child clip is logged and answered with null: the skill
// then acts without its picture where its kind allows it.
#include <cstdint>
#include <memory>
#include <string>

#include "battle/objects/BitmapClipManager.h"
#include "battle/objects/QXSceneObject.h"
#include "battle/skills/QXSkill.h"
#include "runtime/RecyclingAllocator.h"

class QXFightTerms;
class QXPrincessSkillTemplate;
class QXSkillInfo;
class QXTower;

class QXPrincessSkill : public QXSkill {
 public:
  static inline const std::string PRINCESS_SKILL_SOURCE_NAME = "princess_skill_";

  // tower: the tower whose shot rolled the skill, or null (active skills).
  QXPrincessSkill(std::shared_ptr<const QXPrincessSkillTemplate> row, std::int32_t skillPoint,
                  std::shared_ptr<const QXFightTerms> fightData, QXTower* tower);

  std::shared_ptr<QXSkillInfo> skillInfo;
  std::int32_t type = 0;
  std::int32_t assetsID = 0;

 protected:
  std::string assetName() const { return PRINCESS_SKILL_SOURCE_NAME + std::to_string(assetsID); }
  // The asset's child clip of that instance name, or null.
  std::shared_ptr<BitmapClip> skillClip(const std::string& child);
  // "princess_skill_" + the sound of the tower asset row of the assets id, once, when both exist.
  void playSkillSound() const;
  // The common sound "princess_skill", once.
  static void playCommonSound();
  // A buff of that id on the owner with this skill's user, effect and life (ms).
  template <class Buff>
  std::shared_ptr<Buff> buffOn(QXSceneObject& owner, std::int32_t buffId, double lifeMs, std::int32_t effect,
                               std::shared_ptr<BitmapClip> clip);

 private:
  BitmapClipManager::BucketHandle clips_;
  bool clipsLooked_ = false;
};

template <class Buff>
std::shared_ptr<Buff> QXPrincessSkill::buffOn(QXSceneObject& owner, std::int32_t buffId, double lifeMs,
                                              std::int32_t effect, std::shared_ptr<BitmapClip> clip) {
  auto shared = std::static_pointer_cast<QXSceneObject>(owner.shared_from_this());
  auto buff = runtime::makeRecycledShared<Buff>(buffId, userID, shared, std::move(clip));
  buff->effectValue = effect;
  buff->setLastTime(lifeMs);
  return buff;
}
