#pragma once
// The common base of every warrior record: the player's own warriors and
// other players' (QXWarriorInfo) and the battle copies (QXBattleWarriorInfo).
// It holds a warrior's identity, level, skin, four talent slots, four
// potentials and its equipment, finds the warrior's rows, and computes the
// equipment, soul and talent sums and the displayed hit points, defence and
// skill through named formulas.
//
// Fields are read by their names and written through setters, which count as
// a change of the records' inputs (RecordRevision): a displayed value calls
// its formula again only after some argument of it changed. The talent rows
// and talent sums are kept from their first use until setTalents changes the
// talents (a talent answer on the warrior screen). The equipment list is held by pointer, so that a
// copy tower can share its caster's list. A formula that fails throws
// FormulaError naming it (QXRecordFormula).
#include <cstdint>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/objects/QXEquipmentInfo.h"
#include "battle/objects/QXRecordFormula.h"
#include "battle/objects/RecordField.h"
#include "battle/objects/RecordRevision.h"

class QXWarriorAccountTerms;
class QXWarriorTemplate;
class QXWarriorSkillTemplate;
class QXWarriorSkinTemplate;
class QXWarriorTalentTemplate;

class QXBaseWarriorInfo {
 public:
  using EquipList = std::vector<std::shared_ptr<QXEquipmentInfo>>;

  QXBaseWarriorInfo();
  virtual ~QXBaseWarriorInfo() = default;
  QXBaseWarriorInfo(const QXBaseWarriorInfo&) = delete;
  QXBaseWarriorInfo& operator=(const QXBaseWarriorInfo&) = delete;

  // The warrior's own name; screens show the row's name when there is none.
  const std::optional<std::string>& warriorName() const { return warriorName_; }
  void setWarriorName(std::optional<std::string> name) { warriorName_ = std::move(name); }

  QX_RECORD_FIELD(std::int32_t, warriorID, setWarriorID, 0)
  QX_RECORD_FIELD(std::int32_t, totalHP, setTotalHP, 0)
  QX_RECORD_FIELD(std::int32_t, userWarriorID, setUserWarriorID, 0)
  QX_RECORD_FIELD(std::int32_t, lvl, setLvl, 0)
  // The skin row's id; 0 or less means the warrior's default skin.
  QX_RECORD_FIELD(std::int32_t, currentSkinId, setCurrentSkinId, 0)
  QX_RECORD_FIELD(std::int32_t, talent1, setTalent1, 0)
  QX_RECORD_FIELD(std::int32_t, talent2, setTalent2, 0)
  QX_RECORD_FIELD(std::int32_t, talent3, setTalent3, 0)
  QX_RECORD_FIELD(std::int32_t, talent4, setTalent4, 0)
  QX_RECORD_FIELD(std::int32_t, attackGrowthValue, setAttackGrowthValue, 0)
  QX_RECORD_FIELD(std::int32_t, skillGrowthValue, setSkillGrowthValue, 0)
  QX_RECORD_FIELD(std::int32_t, defenseGrowthValue, setDefenseGrowthValue, 0)
  QX_RECORD_FIELD(std::int32_t, hpGrowthValue, setHpGrowthValue, 0)
  QX_RECORD_FIELD(std::int32_t, cacheAttackRate, setCacheAttackRate, 0)
  QX_RECORD_FIELD(std::int32_t, cacheSkillRate, setCacheSkillRate, 0)
  QX_RECORD_FIELD(std::int32_t, cachedefenseRate, setCachedefenseRate, 0)
  QX_RECORD_FIELD(std::int32_t, cacheHpRate, setCacheHpRate, 0)

 public:
  // Rows and skin. getTemplate is the warrior row of warriorID (`template`).
  std::shared_ptr<QXWarriorTemplate> getTemplate() const;
  std::shared_ptr<QXWarriorSkillTemplate> skillTemplate() const;
  std::int32_t currentSkinNumber() const { return currentSkinNumber_; }
  // Stores n and takes the warrior's skin row of that number as currentSkinId;
  // a number without a row falls back to DEFAULT_WARRIOR_SKIN_NUMBER (logged).
  void setCurrentSkinNumber(std::int32_t n);
  std::shared_ptr<QXWarriorSkinTemplate> getCurrentSkinTemplate() const;
  std::int32_t getAssetsID() const;

  // Talents: the rows of talent1 to talent4 in slot order (empty slots and
  // unknown ids skipped), and the sum of value_a over the rows whose type
  // feeds the effect kind.
  const std::vector<std::shared_ptr<QXWarriorTalentTemplate>>& getTalentTemplateList() const;
  // The four talent ids at once; the talent rows and sums are built again at their next use.
  void setTalents(std::int32_t t1, std::int32_t t2, std::int32_t t3, std::int32_t t4);
  std::int32_t getTalentAttackEffect(std::int32_t effectKind) const;

  // Equipment. equipList sorts the list in place by equipType and returns it.
  EquipList& equipList() const;
  void setEquipList(std::shared_ptr<EquipList> list);
  const std::shared_ptr<EquipList>& sharedEquipList() const { return equipments_; }
  void clearEquips();
  // Replaces the first piece with the same userEquipmentId (true) or appends it (false).
  bool updateEquip(std::shared_ptr<QXEquipmentInfo> piece);
  std::vector<std::shared_ptr<QXItemSoulInfoTemplate>> allSoulList() const;
  double getSoulEffectValue(std::int32_t effectKind) const;

  // Sums over the pieces in their stored order.
  double equipAttack() const;
  double equipAttackRange() const;
  std::int32_t equipAttackSpeed() const;
  double equipDefense() const;
  std::int32_t equipHp() const;
  double equipSkill() const;
  double equipSoulAttak() const;
  double equipSoulSpeed() const;
  double equipSoulAttackRange() const;
  double equipSoulHp() const;
  double equipSoulDefense() const;
  double equipSoulSkill() const;

  // The account-wide terms: the local player's (QXWarriorAccountTerms), unless
  // the maker of a record of another player's warrior gives that player's.
  const QXWarriorAccountTerms& accountTerms() const;
  void setAccountTerms(std::shared_ptr<const QXWarriorAccountTerms> terms);
  std::int32_t truthTreeAttack() const;
  std::int32_t truthTreeSkill() const;
  double truthTreeRange() const;
  double truthTreeSpeed() const;
  std::int32_t handbookAttak() const;
  std::int32_t appellationSkill() const;

  std::int32_t growthHP() const;
  std::int32_t growthDefense() const;
  std::int32_t growthSkill() const;

  // Displayed values: the formulas' results truncated toward zero.
  std::int32_t appHp() const;
  std::int32_t appBaseHp() const;
  std::int32_t appDefense() const;
  std::int32_t appBaseDefense() const;
  std::int32_t appSkill() const;
  std::int32_t appBaseSkill() const;

  static const FormulaKeys<5> HIT_POINT_ADD, HIT_POINT_TOTAL, DEFENCE_ADD, DEFENCE_TOTAL;
  static const FormulaKeys<13> SKILL_ADD, SKILL_TOTAL;
  // The range shown and the range in battle are one formula.
  static const FormulaKeys<5> ATTACK_RANGE;

 protected:
  void touch() { revision_->touch(); }
  std::uint64_t revision() const { return revision_->value(); }

 private:
  template <class Field>
  double sumOver(Field field) const;
  void fillHitPoints(std::array<double, 5>& v) const;
  void fillDefence(std::array<double, 5>& v) const;
  void fillSkill(std::array<double, 13>& v) const;
  void buildTalents() const;

  std::shared_ptr<RecordRevision> revision_;
  std::shared_ptr<const QXWarriorAccountTerms> ownTerms_;
  std::optional<std::string> warriorName_;
  std::int32_t currentSkinNumber_ = 1;
  std::shared_ptr<EquipList> equipments_ = std::make_shared<EquipList>();

  mutable bool talentsBuilt_ = false;
  mutable std::vector<std::shared_ptr<QXWarriorTalentTemplate>> talentRows_;
  mutable std::map<std::int32_t, std::int32_t> talentEffects_;

  mutable KeptFormula<5> hpAdd_{HIT_POINT_ADD}, hpTotal_{HIT_POINT_TOTAL};
  mutable KeptFormula<5> defenceAdd_{DEFENCE_ADD}, defenceTotal_{DEFENCE_TOTAL};
  mutable KeptFormula<13> skillAdd_{SKILL_ADD}, skillTotal_{SKILL_TOTAL};
};
