#pragma once
// A princess passive skill that fired on a tower's shot. The scene's roll
// (QXScene::activeAllPrincessPassiveSkill) makes one for every slot that
// hits and calls `active` at once; nothing keeps it afterwards but the clips
// and objects that use it.
//
// `active` stores the owner, plays the skill's sound and picks the kind's
// target: nearest the end (which leaves the scene's monster list sorted),
// least HP, random (one more draw of the fight's generator) or the shot's
// monster. The clip kinds (8, 11, 14, 15, 17, 18, 20) play the asset's child
// "skill" once on the target's gravity point above the scene and apply their
// effect at its last frame, on a target that is still active (kind 18's
// petrify excepted); kinds 8, 11 and 17 then play a follow-up clip below the
// objects. The kinds that leave an object on the map (9, 12, 21, 23, 24, 26,
// 27) hand themselves to the scene's `princessPassiveSummon` hook with their
// target. No target, an inactive one or a missing clip makes the kind do
// nothing more (a missing clip applies the effect at once, logged).
#include <cstdint>
#include <memory>
#include <string>

#include "battle/skills/QXPrincessSkill.h"

class QXMonster;

class QXPrincessPassiveSkill final : public QXPrincessSkill {
 public:
  static constexpr std::int32_t PRINCESS_SKILL_TYPE_JUJI = 8;
  static constexpr std::int32_t PRINCESS_SKILL_TYPE_RANSHAODAN = 9;
  static constexpr std::int32_t PRINCESS_SKILL_TYPE_ZHINENGFEIDAO = 11;
  static constexpr std::int32_t PRINCESS_SKILL_TYPE_LIANHUANFEIDAO = 12;
  static constexpr std::int32_t PRINCESS_SKILL_TYPE_DIYUZHIKU = 14;
  static constexpr std::int32_t PRINCESS_SKILL_TYPE_FENGYINGZHEN = 15;
  static constexpr std::int32_t PRINCESS_SKILL_TYPE_YUJIA = 17;
  static constexpr std::int32_t PRINCESS_SKILL_TYPE_LIEHUOHONGCHUN = 18;
  static constexpr std::int32_t PRINCESS_SKILL_TYPE_NANGUADENG = 20;
  static constexpr std::int32_t PRINCESS_SKILL_TYPE_SAOZHOUXUANFENG = 21;
  static constexpr std::int32_t PRINCESS_SKILL_TYPE_JIANSUPAOMO = 23;
  static constexpr std::int32_t PRINCESS_SKILL_TYPE_ZHENZHUTANZHU = 24;
  static constexpr std::int32_t PRINCESS_SKILL_TYPE_MAO_CAO = 26;
  static constexpr std::int32_t PRINCESS_SKILL_TYPE_MAO_SHA = 27;

  QXPrincessPassiveSkill(std::shared_ptr<const QXPrincessSkillTemplate> row, std::int32_t skillPoint,
                         std::shared_ptr<QXMonster> monster, std::shared_ptr<const QXFightTerms> fightData,
                         QXTower* tower);

  void active(const std::string& owner);

  // The monster of the shot that rolled the skill.
  std::weak_ptr<QXMonster> currentShootMonster;

 private:
  // The kind's target (drawing for the random kinds); null for none.
  std::shared_ptr<QXMonster> target();
  // Plays "skill" on the target; at its last frame `effect` runs and the clip leaves.
  void playSkillClip(const std::shared_ptr<QXMonster>& target, bool qualityScaled);
  void effect(QXMonster& target);
  void playFollowUpClip(QXMonster& target, const std::string& child);
  bool summons(const std::shared_ptr<QXMonster>& target);
};
