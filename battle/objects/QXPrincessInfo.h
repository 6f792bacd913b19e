#pragma once
// One princess owned by a player: which princess, her level and impression,
// whether she goes into battle, and the points in her four passive slots.
// Finds her rows and computes the skill points left to spend and whether a
// further slot may open, through named formulas (kept until an input
// changes, as for the warrior records). Filled from the player's princess
// objects (createPrincessInfo) or a fight participant's (createBattlePrincessInfo).
#include <cstdint>
#include <memory>
#include <string>

#include "battle/objects/QXRecordFormula.h"
#include "battle/objects/RecordField.h"
#include "battle/objects/RecordRevision.h"
#include "runtime/amf/Value.h"

class QXPrincessTemplate;
class QXPrincessSkillTemplate;

class QXPrincessInfo {
 public:
  QXPrincessInfo();
  QXPrincessInfo(const QXPrincessInfo&) = delete;
  QXPrincessInfo& operator=(const QXPrincessInfo&) = delete;

  // A player's princess (login list, meeting push): "skill4Point" read, isReady left to the manager.
  static std::shared_ptr<QXPrincessInfo> createPrincessInfo(const runtime::amf::Value& object);
  // A battle participant's princess: "isReady" read, no talent-skill points.
  static std::shared_ptr<QXPrincessInfo> createBattlePrincessInfo(const runtime::amf::Value& object);

  QX_RECORD_FIELD(std::int32_t, princessId, setPrincessId, 0)
  QX_RECORD_FIELD(std::int32_t, userPrincessId, setUserPrincessId, 0)
  QX_RECORD_FIELD(std::int32_t, lvl, setLvl, 0)
  QX_RECORD_FIELD(std::int32_t, impression, setImpression, 0)
  QX_RECORD_FIELD(bool, isReady, setIsReady, false)
  QX_RECORD_FIELD(std::int32_t, skill1Point, setSkill1Point, 0)
  QX_RECORD_FIELD(std::int32_t, skill2Point, setSkill2Point, 0)
  QX_RECORD_FIELD(std::int32_t, haloSkillPoint, setHaloSkillPoint, 0)
  QX_RECORD_FIELD(std::int32_t, talentSkillPoint, setTalentSkillPoint, 0)

 public:
  // The screens' editable copy of isReady; no formula reads it.
  bool tempReady = false;
  // "QXPrincessInfo"; "fake" for a screen's placeholder of an unmet princess.
  std::string type = "QXPrincessInfo";

  std::shared_ptr<QXPrincessTemplate> getTemplate() const;  // `template`
  std::shared_ptr<QXPrincessSkillTemplate> activeSkill() const;
  std::shared_ptr<QXPrincessSkillTemplate> passiveSkill1() const;
  std::shared_ptr<QXPrincessSkillTemplate> passiveSkill2() const;
  std::shared_ptr<QXPrincessSkillTemplate> haloSkill() const;
  std::shared_ptr<QXPrincessSkillTemplate> talentSkill() const;

  bool skill1Open() const { return skill1Point_ > 0; }
  bool skill2Open() const { return skill2Point_ > 0; }
  bool haloSkillOpen() const { return haloSkillPoint_ > 0; }
  bool talentSkillOpen() const { return talentSkillPoint_ > 0; }
  std::int32_t openSkillLength() const;
  std::int32_t lastPoints() const;
  bool canAddNewSkill() const;

  static const FormulaKeys<1> SKILL_POINT;
  static const FormulaKeys<2> SKILL_ADD;

 private:
  void touch() { revision_->touch(); }
  std::shared_ptr<QXPrincessSkillTemplate> skillOf(std::int32_t QXPrincessTemplate::*column) const;

  std::shared_ptr<RecordRevision> revision_;
  mutable KeptFormula<1> skillPoint_{SKILL_POINT};
  mutable KeptFormula<2> skillAdd_{SKILL_ADD};
};
