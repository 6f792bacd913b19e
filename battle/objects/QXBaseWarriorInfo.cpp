/*
 * Computes a warrior's displayed values from its template rows, talents, equipment and account
 * terms. Each displayed value hands a KeptFormula the current revision and a filler that gathers
 * the arguments in key order, then truncates the result. Setters and list changes call touch,
 * which moves the revision on, so a new input written without it may go unnoticed. Talent rows and
 * sums have their own cache, which setTalents drops. The equipment list sits behind a shared
 * pointer and is changed in place, so records sharing it see each other's changes.
 */
#include "battle/objects/QXBaseWarriorInfo.h"

#include <algorithm>

#include "battle/objects/QXWarriorAccountTerms.h"
#include "core/LOGGER.h"
#include "core/QXGlobaldef.h"
#include "enum/TreeAdditionType.h"
#include "enum/WarriorTalentType.h"
#include "runtime/numbers.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXItemSoulInfoTemplate.h"
#include "templates/QXWarriorSkillTemplate.h"
#include "templates/QXWarriorSkinTemplate.h"
#include "templates/QXWarriorTalentTemplate.h"
#include "templates/QXWarriorTemplate.h"
#include "templates/RegistryLookup.h"

// Arguments are passed by position: this order must match the array written by fillHitPoints, so
// change both together.
const FormulaKeys<5> QXBaseWarriorInfo::HIT_POINT_ADD{
    "warrior_hit_point_vaule_add",
    {"equipment_hit_point_value", "warrior_hit_point_vaule", "warrior_lv", "warrior_hit_point_potential",
     "soul_hit_point_effect"}};
// Built from HIT_POINT_ADD.keys, so it must stay below that definition: objects in one source file
// are initialised from top to bottom.
const FormulaKeys<5> QXBaseWarriorInfo::HIT_POINT_TOTAL{"warrior_hit_point_vaule_total", HIT_POINT_ADD.keys};
const FormulaKeys<5> QXBaseWarriorInfo::DEFENCE_ADD{
    "warrior_defence_value_add",
    {"equipment_defence_value", "warrior_defence_vaule", "warrior_lv", "warrior_defence_potential",
     "soul_defence_effect"}};
const FormulaKeys<5> QXBaseWarriorInfo::DEFENCE_TOTAL{"warrior_defence_value_total", DEFENCE_ADD.keys};
// The thirteen keys follow the order of fillSkill, where the soul sum is passed under two of them.
const FormulaKeys<13> QXBaseWarriorInfo::SKILL_ADD{
    "warrior_skill_value_add",
    {"equip_skill_intensity", "equipment_skill_value", "appellation_skill", "soul_skill_effect", "tree_skill",
     "tower_effect", "fix_value", "base_attack_speed", "range_factor", "soul_warrior_skill_effect",
     "warrior_skill_value", "warrior_lv", "warrior_skill_potential"}};
const FormulaKeys<13> QXBaseWarriorInfo::SKILL_TOTAL{"warrior_skill_value_total", SKILL_ADD.keys};
const FormulaKeys<5> QXBaseWarriorInfo::ATTACK_RANGE{
    "warrior_attack_range",
    {"warrior_base_range", "equipment_attack_range", "soul_warrior_range_effect", "tree_range", "range_add"}};

namespace {

// The effect kind that a talent type feeds; 0 for none.
std::int32_t effectKindOfTalent(std::int32_t type) {
  using T = WarriorTalentType;
  // Several talent types feed one kind, so their values add up. The default of 0 tells
  // buildTalents to leave the row out of the sums.
  switch (type) {
    case T::WARRIOR_TALENT_TYPE_YONG_QI:
    case T::WARRIOR_TALENT_TYPE_KUANG_BAO:
    case T::WARRIOR_TALENT_TYPE_PO_JUN:
    case T::WARRIOR_TALENT_TYPE_ZHONG_CHUANG:
      return QXGlobaldef::WARRIOR_ATTACK_EFFECT;
    case T::WARRIOR_TALENT_TYPE_ZHI_HUI:
    case T::WARRIOR_TALENT_TYPE_ZHI_SHANG:
    case T::WARRIOR_TALENT_TYPE_TIAO_XIN:
      return QXGlobaldef::WARRIOR_SPEED_EFFECT;
    case T::WARRIOR_TALENT_TYPE_AI_XIN:
    case T::WARRIOR_TALENT_TYPE_WU_WEI:
    case T::WARRIOR_TALENT_TYPE_WU_YAN:
      return QXGlobaldef::PRINCESS_SKILL_PROBABILITY_EFFECT;
    case T::WARRIOR_TALENT_TYPE_ZHU_FU:
    case T::WARRIOR_TALENT_TYPE_YI_JIE:
      return QXGlobaldef::WARRIOR_ADD_ENERGY_EFFECT;
    default:
      return 0;
  }
}

}  // namespace

// The record holds on to the revision that is current now; touch and revision both go through it
// for the record's whole life.
QXBaseWarriorInfo::QXBaseWarriorInfo() : revision_(RecordRevision::current()) {}

std::shared_ptr<QXWarriorTemplate> QXBaseWarriorInfo::getTemplate() const {
  return tables::lookup(&QXTemplateDataManager::warriorLoader, warriorID_);
}

// Goes through the warrior row to its skill_id, so an unknown warrior gives null before the skill
// table is asked.
std::shared_ptr<QXWarriorSkillTemplate> QXBaseWarriorInfo::skillTemplate() const {
  const auto row = getTemplate();
  return row ? tables::lookup(&QXTemplateDataManager::warriorSkillLoader, row->skill_id) : nullptr;
}

// The skin is looked up under warriorID_, so the warrior id has to be set before this is called. A
// later change of the id does not choose the skin again.
void QXBaseWarriorInfo::setCurrentSkinNumber(std::int32_t n) {
  currentSkinNumber_ = n;
  auto skin = QXGlobalFunction::getWarriorSkinIdBySkinNumber(warriorID_, n);
  if (!skin) {
    LOGGER_WARN("[QXBaseWarriorInfo.currentSkinNumber] WarriorInfo skinNumber wrong value ! Replace it by default value !");
    currentSkinNumber_ = QXGlobaldef::DEFAULT_WARRIOR_SKIN_NUMBER;
    skin = QXGlobalFunction::getDefaultWarriorSkinTemplate(warriorID_);
  }
  // A warrior without even a default skin row keeps the default look (id 0).
  currentSkinId_ = skin ? skin->id : 0;
  // The skin fields are written directly above rather than through a setter, so the change has to
  // be announced here.
  touch();
}

// Falls back to the default skin just for ids of 0 or less; a positive id is looked up as it
// stands.
std::shared_ptr<QXWarriorSkinTemplate> QXBaseWarriorInfo::getCurrentSkinTemplate() const {
  if (currentSkinId_ <= 0) return QXGlobalFunction::getDefaultWarriorSkinTemplate(warriorID_);
  return tables::lookup(&QXTemplateDataManager::warriorSkinLoader, currentSkinId_);
}

std::int32_t QXBaseWarriorInfo::getAssetsID() const {
  const auto skin = getCurrentSkinTemplate();
  return skin ? skin->assets_id : 0;
}

// Fills the row list and the sums in one pass. Two talents that feed the same kind with value_a 5
// and 8 leave 13 under that kind.
void QXBaseWarriorInfo::buildTalents() const {
  if (talentsBuilt_) return;
  // Set before the loop and whatever it finds, so ids without a row are not searched again on each
  // read.
  talentsBuilt_ = true;
  for (const std::int32_t id : {talent1_, talent2_, talent3_, talent4_}) {
    if (id == 0) continue;
    auto row = tables::lookup(&QXTemplateDataManager::talentSkillLoader, id);
    if (!row) continue;
    // A row whose type feeds no kind adds nothing here but still joins the list below.
    if (const std::int32_t kind = effectKindOfTalent(row->type)) talentEffects_[kind] += row->value_a;
    talentRows_.push_back(std::move(row));
  }
}

void QXBaseWarriorInfo::setTalents(std::int32_t t1, std::int32_t t2, std::int32_t t3, std::int32_t t4) {
  setTalent1(t1);
  setTalent2(t2);
  setTalent3(t3);
  setTalent4(t4);
  // Dropping the flag alone would not do: buildTalents appends rows and adds to the sums, so old
  // entries would be counted again.
  talentsBuilt_ = false;
  talentRows_.clear();
  talentEffects_.clear();
}

// Returns the cached vector itself; a later setTalents empties it under a caller that still holds
// the reference.
const std::vector<std::shared_ptr<QXWarriorTalentTemplate>>& QXBaseWarriorInfo::getTalentTemplateList() const {
  buildTalents();
  return talentRows_;
}

std::int32_t QXBaseWarriorInfo::getTalentAttackEffect(std::int32_t effectKind) const {
  buildTalents();
  const auto found = talentEffects_.find(effectKind);
  return found == talentEffects_.end() ? 0 : found->second;
}

// Const for the record, yet it may reorder the list for everyone sharing it. Pieces with equal
// equipType keep their relative order. The comparison dereferences the pieces, so the list must
// hold no null.
QXBaseWarriorInfo::EquipList& QXBaseWarriorInfo::equipList() const {
  const auto bySlot = [](const auto& a, const auto& b) { return a->equipType < b->equipType; };
  // Read on every hit (the souls' effects): a list in order is left as it is, without the sort's buffer.
  if (!std::is_sorted(equipments_->begin(), equipments_->end(), bySlot))
    std::stable_sort(equipments_->begin(), equipments_->end(), bySlot);
  return *equipments_;
}

void QXBaseWarriorInfo::setEquipList(std::shared_ptr<EquipList> list) {
  // A null list becomes an empty one, which keeps equipments_ non-null; the methods here
  // dereference it without a check.
  equipments_ = list ? std::move(list) : std::make_shared<EquipList>();
  touch();
}

// Empties the list in place, so records that share it lose their pieces too. To detach this record
// alone, give it a new list through setEquipList.
void QXBaseWarriorInfo::clearEquips() {
  equipments_->clear();
  touch();
}

bool QXBaseWarriorInfo::updateEquip(std::shared_ptr<QXEquipmentInfo> piece) {
  touch();
  for (auto& held : *equipments_) {
    if (held->userEquipmentId == piece->userEquipmentId) {
      // The new piece takes over the old one's position, so the stored order does not change.
      held = std::move(piece);
      return true;
    }
  }
  equipments_->push_back(std::move(piece));
  return false;
}

std::vector<std::shared_ptr<QXItemSoulInfoTemplate>> QXBaseWarriorInfo::allSoulList() const {
  std::vector<std::shared_ptr<QXItemSoulInfoTemplate>> souls;
  for (const auto& piece : equipList()) souls.insert(souls.end(), piece->soulList.begin(), piece->soulList.end());
  return souls;
}

double QXBaseWarriorInfo::getSoulEffectValue(std::int32_t effectKind) const {
  // allSoulList's order, without making the list.
  double sum = 0;
  for (const auto& piece : equipList())
    for (const auto& soul : piece->soulList) sum += soul->getEffectValue(effectKind);
  return sum;
}

// Adds one member, given as a pointer to member, over the pieces without sorting them first; an
// empty list gives 0.
template <class Field>
double QXBaseWarriorInfo::sumOver(Field field) const {
  double sum = 0;
  for (const auto& piece : *equipments_) sum += (*piece).*field;
  return sum;
}

double QXBaseWarriorInfo::equipAttack() const { return sumOver(&QXEquipmentInfo::attack); }
double QXBaseWarriorInfo::equipAttackRange() const { return sumOver(&QXEquipmentInfo::range); }
std::int32_t QXBaseWarriorInfo::equipAttackSpeed() const {
  std::int32_t sum = 0;
  // Truncates after each piece, not once at the end: speeds of 1.6 and 1.6 run 1, then 2.6 cut to
  // 2, where a plain sum of 3.2 would give 3. equipHp works the same way.
  for (const auto& piece : *equipments_) sum = runtime::cutInt32(static_cast<double>(sum) + piece->speed);
  return sum;
}
double QXBaseWarriorInfo::equipDefense() const { return sumOver(&QXEquipmentInfo::defense); }
std::int32_t QXBaseWarriorInfo::equipHp() const {
  std::int32_t sum = 0;
  for (const auto& piece : *equipments_) sum = runtime::cutInt32(static_cast<double>(sum) + piece->hp);
  return sum;
}
double QXBaseWarriorInfo::equipSkill() const { return sumOver(&QXEquipmentInfo::skill); }
double QXBaseWarriorInfo::equipSoulAttak() const { return sumOver(&QXEquipmentInfo::soulAttackAdd); }
double QXBaseWarriorInfo::equipSoulSpeed() const { return sumOver(&QXEquipmentInfo::soulSpeedAdd); }
double QXBaseWarriorInfo::equipSoulAttackRange() const { return sumOver(&QXEquipmentInfo::soulRangeAdd); }
double QXBaseWarriorInfo::equipSoulHp() const { return sumOver(&QXEquipmentInfo::soulHpAdd); }
double QXBaseWarriorInfo::equipSoulDefense() const { return sumOver(&QXEquipmentInfo::soulDefenseAdd); }
double QXBaseWarriorInfo::equipSoulSkill() const { return sumOver(&QXEquipmentInfo::soulSkillAdd); }

const QXWarriorAccountTerms& QXBaseWarriorInfo::accountTerms() const {
  return ownTerms_ ? *ownTerms_ : QXWarriorAccountTerms::current();
}

// Passing null returns the record to the local player's terms.
void QXBaseWarriorInfo::setAccountTerms(std::shared_ptr<const QXWarriorAccountTerms> terms) {
  ownTerms_ = std::move(terms);
  touch();
}

// Attack and skill drop the fraction of the tree's value, so 12.9 counts as 12, while range and
// speed below keep it.
std::int32_t QXBaseWarriorInfo::truthTreeAttack() const {
  return runtime::cutInt32(accountTerms().truthTreeProperty(TreeAdditionType::TREE_ATTACK_STRENGTH));
}
std::int32_t QXBaseWarriorInfo::truthTreeSkill() const {
  return runtime::cutInt32(
      accountTerms().truthTreeProperty(TreeAdditionType::TREE_WARRRIOR_SKILL_STRENGTH));
}
double QXBaseWarriorInfo::truthTreeRange() const {
  return accountTerms().truthTreeProperty(TreeAdditionType::TREE_ATTACK_RANGE);
}
double QXBaseWarriorInfo::truthTreeSpeed() const {
  return accountTerms().truthTreeProperty(TreeAdditionType::TREE_ATTACK_SPEED);
}
std::int32_t QXBaseWarriorInfo::handbookAttak() const {
  return accountTerms().handbookAttack(warriorID_);
}
std::int32_t QXBaseWarriorInfo::appellationSkill() const { return accountTerms().appellationSkill(); }

std::int32_t QXBaseWarriorInfo::growthHP() const {
  const auto row = getTemplate();
  // Level 1 adds nothing: base 100, growth 5 and level 11 give 100 + 10 * 5 = 150. The 1.0 makes
  // the product a double, so large values do not overflow an integer. At the initial level 0 one
  // growth step is taken off.
  return runtime::cutInt32((row ? row->hit_point : 0) + (lvl_ - 1.0) * hpGrowthValue_);
}
std::int32_t QXBaseWarriorInfo::growthDefense() const {
  const auto row = getTemplate();
  return runtime::cutInt32((row ? row->defence_value : 0) + (lvl_ - 1.0) * defenseGrowthValue_);
}
std::int32_t QXBaseWarriorInfo::growthSkill() const {
  const auto row = getTemplate();
  return runtime::cutInt32((row ? row->skill_value : 0) + (lvl_ - 1.0) * skillGrowthValue_);
}

// Serves both the add and the total formula, which share their keys. Without a warrior row the
// base value is 0 and the other arguments still count.
void QXBaseWarriorInfo::fillHitPoints(std::array<double, 5>& v) const {
  const auto row = getTemplate();
  v = {static_cast<double>(equipHp()), row ? static_cast<double>(row->hit_point) : 0.0, static_cast<double>(lvl_),
       static_cast<double>(hpGrowthValue_), equipSoulHp()};
}

void QXBaseWarriorInfo::fillDefence(std::array<double, 5>& v) const {
  const auto row = getTemplate();
  v = {equipDefense(), row ? static_cast<double>(row->defence_value) : 0.0, static_cast<double>(lvl_),
       static_cast<double>(defenseGrowthValue_), equipSoulDefense()};
}

void QXBaseWarriorInfo::fillSkill(std::array<double, 13>& v) const {
  // A warrior without a skill row passes the default fix value.
  constexpr double DEFAULT_FIX_VALUE = 1.07;
  const auto row = getTemplate();
  const auto skill = skillTemplate();
  double fix = skill ? static_cast<double>(skill->fix_value) : 0.0;
  // The default replaces 0, whether it comes from the row or from having none, and also 100; other
  // values pass unchanged.
  if (fix == 0 || fix == 100) fix = DEFAULT_FIX_VALUE;
  const double souls = equipSoulSkill();
  v = {static_cast<double>(runtime::cutInt32(accountTerms().lootAdd().equipSkillStrength)),
       equipSkill(),
       static_cast<double>(appellationSkill()),
       souls,
       static_cast<double>(truthTreeSkill()),
       0.0,
       fix,
       row ? row->base_attack_speed : 0.0,
       row ? row->range_factor : 0.0,
       souls,
       row ? static_cast<double>(row->skill_value) : 0.0,
       static_cast<double>(lvl_),
       static_cast<double>(skillGrowthValue_)};
}

// The total and the add formula take the same arguments but have separate KeptFormula objects, so
// alternating between appHp and appBaseHp does not make one displace the other's result.
std::int32_t QXBaseWarriorInfo::appHp() const {
  return runtime::cutInt32(hpTotal_.get(revision(), [this](auto& v) { fillHitPoints(v); }));
}
std::int32_t QXBaseWarriorInfo::appBaseHp() const {
  return runtime::cutInt32(hpAdd_.get(revision(), [this](auto& v) { fillHitPoints(v); }));
}
std::int32_t QXBaseWarriorInfo::appDefense() const {
  return runtime::cutInt32(defenceTotal_.get(revision(), [this](auto& v) { fillDefence(v); }));
}
std::int32_t QXBaseWarriorInfo::appBaseDefense() const {
  return runtime::cutInt32(defenceAdd_.get(revision(), [this](auto& v) { fillDefence(v); }));
}
std::int32_t QXBaseWarriorInfo::appSkill() const {
  return runtime::cutInt32(skillTotal_.get(revision(), [this](auto& v) { fillSkill(v); }));
}
std::int32_t QXBaseWarriorInfo::appBaseSkill() const {
  return runtime::cutInt32(skillAdd_.get(revision(), [this](auto& v) { fillSkill(v); }));
}
