/*
 * Builds warrior records from server objects and derives from them what the screens show: recruit
 * state, full experience, count-downs, attack, speed and range. The shown figures share one path:
 * an app getter asks its kept formula for the value under the current revision, and a fill method
 * gathers the inputs from the template row, the record and the local player's account terms. A
 * record without a template row still answers, with 0 in place of the row's columns. The
 * count-downs refer back to the record weakly, so it has to be owned by a shared_ptr.
 */
#include "features/warriors/QXWarriorInfo.h"

#include <climits>

#include "battle/objects/QXWarriorAccountTerms.h"
#include "core/IUserInfoSource.h"
#include "core/QXDeviceClock.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "runtime/numbers.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXWarriorTemplate.h"

// The keys are matched to values by position: fillAttack must list its twelve values in exactly
// this order.
const FormulaKeys<12> QXWarriorInfo::ATTACK_TOTAL{
    "warrior_attack_value_total",
    {"warrior_attack_value", "warrior_lv", "warrior_attack_potential", "equip_intensity", "equipment_attack_value",
     "warrior_handbook_attack", "warrior_base_skill", "base_attack_speed", "range_factor", "soul_attack_effect",
     "tree_attack", "talent_effect"}};
// Takes over the keys of ATTACK_TOTAL, so one fill method serves both formulas. It has to stay
// below that definition, as objects in one source file are initialised in the order they are
// defined.
const FormulaKeys<12> QXWarriorInfo::ATTACK_ADD{"warrior_attack_value_add", ATTACK_TOTAL.keys};
const FormulaKeys<8> QXWarriorInfo::SPEED_TOTAL{
    "warrior_base_speed_total",
    {"warrior_speed_intensity", "equip_speed_intensity", "base_attack_speed", "soul_speed_effect", "tree_speed",
     "equipment_attack_speed", "talent_effect", "speed_add"}};
const FormulaKeys<8> QXWarriorInfo::SPEED_ADD{"warrior_attack_speed_add", SPEED_TOTAL.keys};
const FormulaKeys<5> QXWarriorInfo::RANGE_ADD{"warrior_attack_range_add", ATTACK_RANGE.keys};

namespace {

void fillIdentity(QXWarriorInfo& w, const runtime::amf::Value& o) {
  w.setLvl(o["lvl"].toInt());
  w.setUserWarriorID(o["userWarriorId"].toInt());
  // A name that is not a string is skipped and the record keeps the name it was made with.
  if (o["warriorName"].isString()) w.setWarriorName(std::string(o["warriorName"].text()));
  // The skin number is resolved among the skins of the warrior kind, so the kind comes first.
  w.setWarriorID(o["warriorId"].toInt());
  w.setTalent1(o["talent1"].toInt());
  w.setTalent2(o["talent2"].toInt());
  w.setTalent3(o["talent3"].toInt());
  w.setTalent4(o["talent4"].toInt());
}

}  // namespace

std::shared_ptr<QXWarriorInfo> QXWarriorInfo::createWarriorInfo(const runtime::amf::Value& o) {
  auto w = std::make_shared<QXWarriorInfo>();
  fillIdentity(*w, o);
  w->setExp(o["exp"].toInt());
  w->setIsReady(o["isReady"].toBool());
  w->setImpression(o["impression"].toInt());
  // Only noted here; the count-down itself begins when startTimer is called.
  w->initTrainTime = o["trainingCountDown"].toInt();
  // Relies on fillIdentity having set the warrior kind already.
  w->setCurrentSkinNumber(o["currentSkin"].toInt());
  w->skin1 = o["skin1"].toBool();
  w->skin2 = o["skin2"].toBool();
  w->skin3 = o["skin3"].toBool();
  w->skin4 = o["skin4"].toBool();
  w->skin5 = o["skin5"].toBool();
  w->setAttackGrowthValue(o["attackPotential"].toInt());
  w->setSkillGrowthValue(o["skillPotential"].toInt());
  w->setHpGrowthValue(o["hitPointPotential"].toInt());
  w->setDefenseGrowthValue(o["defencePotential"].toInt());
  w->setCacheAttackRate(o["lastAttackPot"].toInt());
  w->setCacheSkillRate(o["lastSkillPot"].toInt());
  w->setCacheHpRate(o["lastHpPot"].toInt());
  w->setCachedefenseRate(o["lastDefencePot"].toInt());
  w->silverGiftCount = o["silverCount"].toInt();
  w->goldGiftCount = o["goldCount"].toInt();
  return w;
}

std::shared_ptr<QXWarriorInfo> QXWarriorInfo::createPKWarriorInfo(const runtime::amf::Value& o) {
  auto w = std::make_shared<QXWarriorInfo>();
  fillIdentity(*w, o);
  w->setTotalHP(o["totalHP"].toInt());
  w->setCurrentSkinNumber(o["current_skin"].toInt());
  return w;
}

std::int32_t QXWarriorInfo::warriorTempId() const {
  const auto row = getTemplate();
  return row ? row->warrior_id : 0;
}
std::int32_t QXWarriorInfo::recruit_type() const {
  const auto row = getTemplate();
  return row ? row->recruit_type : 0;
}
std::int32_t QXWarriorInfo::recruit_id() const {
  const auto row = getTemplate();
  return row ? row->recruit_id : 0;
}
std::int32_t QXWarriorInfo::recruit_value() const {
  const auto row = getTemplate();
  return row ? row->recruit_value : 0;
}

// Readiness is tested first, so a warrior in the battle list counts as recruited whatever its
// impression. Otherwise the threshold itself is enough: with a threshold of 50, an impression of
// 49 gives CANNOT_RECRUIT and 50 gives CAN_RECRUIT. Without a row the threshold is 0.
std::int32_t QXWarriorInfo::state() const {
  if (isReady()) return RECRUIT;
  const auto row = getTemplate();
  if (impression() < (row ? row->impression_threshold : 0)) return CANNOT_RECRUIT;
  return CAN_RECRUIT;
}

// True when the warrior's level equals the manor level and its experience stands one point below
// the next level. If the level-up needs 100, that is at exp 99. Without a current account the
// manor level is taken as 0.
bool QXWarriorInfo::expFull() const {
  const IUserInfoSource* account = IUserInfoSource::current();
  const std::int32_t manorLvl = account != nullptr ? account->manorLvl() : 0;
  const std::int32_t need = QXGlobalFunction::getWarriorLvlUpExp(lvl());
  // A need of 0 or less never counts as full; without this test a need of 0 would match an exp of
  // -1.
  return need > 0 && manorLvl == lvl() && exp() == need - 1;
}

// The record owns the timer, so the callback holds it weakly: a shared pointer there would form a
// cycle and keep both alive. If the record is gone when the time is up, nothing is executed. A
// further call replaces the timer held in countDownTimer.
void QXWarriorInfo::startTimer(int seconds) {
  countDownTimer = QXCountDownTimer::create(
      seconds, INT_MAX, true, [weak = weak_from_this()](const std::any&) {
        if (auto self = weak.lock()) QXFunctionManager::instance().executeFunction(COOL_COMPLETE, self);
      });
}

void QXWarriorInfo::startFestTimer() {
  const auto row = getTemplate();
  // The null test comes first because the other two read the row. Any early return here leaves an
  // existing festTimer as it is.
  if (!row || row->type != QXWarriorTemplate::FEST_WARRIOR || !row->isActive()) return;
  const auto end = row->endTime();
  if (!end) return;
  // Whether the festival runs is judged on server time, its length on the device clock.
  const double seconds = (*end - static_cast<double>(QXDeviceClock::get().wallMs())) / 1000;
  // Both times are in milliseconds, so 90000 ms left start a count-down of 90 seconds. The record
  // is held weakly for the same reason as in startTimer.
  festTimer = QXCountDownTimer::create(
      runtime::cutInt32(seconds), INT_MAX, true, [weak = weak_from_this()](const std::any&) {
        if (auto self = weak.lock()) QXFunctionManager::instance().executeFunction(FEST_TIMER_COMPLETE, self);
      });
}

// Level 1 gives the plain template value and each further level adds the growth once: 100 at level
// 5 with a growth of 12 is 100 + 4 * 12 = 148. Equipment, loot and talents play no part.
std::int32_t QXWarriorInfo::growthAttack() const {
  const auto row = getTemplate();
  return runtime::cutInt32((row ? double(row->attack_value) : 0.0) + (lvl() - 1.0) * attackGrowthValue());
}

void QXWarriorInfo::fillAttack(std::array<double, 12>& v) const {
  const auto row = getTemplate();
  const QXLootAdd loot = accountTerms().lootAdd();
  // Positions follow ATTACK_TOTAL.keys; a value put in another place would silently reach the
  // formula under the wrong name. The loot strength is converted to int32 before it goes in.
  v = {row ? double(row->attack_value) : 0.0,
       double(lvl()),
       double(attackGrowthValue()),
       double(runtime::cutInt32(loot.equipStrength)),
       equipAttack(),
       double(handbookAttak()),
       row ? double(row->skill_probability) : 0.0,
       row ? row->base_attack_speed : 0.0,
       row ? row->range_factor : 0.0,
       equipSoulAttak(),
       double(truthTreeAttack()),
       double(getTalentAttackEffect(QXGlobaldef::WARRIOR_ATTACK_EFFECT))};
}

void QXWarriorInfo::fillSpeed(std::array<double, 8>& v) const {
  const auto row = getTemplate();
  const QXLootAdd loot = accountTerms().lootAdd();
  // Positions follow SPEED_TOTAL.keys, where the tree's speed stands before the equipment's. The
  // last place, speed_add, is passed as 0.
  v = {row ? double(row->attack_speed_intensity) : 0.0,
       double(runtime::cutInt32(loot.equipSpeedStrength)),
       row ? row->base_attack_speed : 0.0,
       equipSoulSpeed(),
       truthTreeSpeed(),
       double(equipAttackSpeed()),
       double(getTalentAttackEffect(QXGlobaldef::WARRIOR_SPEED_EFFECT)),
       0.0};
}

// Positions follow ATTACK_RANGE.keys, which RANGE_ADD shares, so this fill serves both range
// formulas; the fifth input is passed as 0.
void QXWarriorInfo::fillRange(std::array<double, 5>& v) const {
  const auto row = getTemplate();
  v = {row ? double(row->attack_range) : 0.0, equipAttackRange(), equipSoulAttackRange(), truthTreeRange(), 0.0};
}

// The revision tells the kept formula whether its result still holds, and the lambda supplies the
// inputs when it has to be worked out again. The result is converted to int32 after the formula,
// so fractions of the inputs still count inside it.
std::int32_t QXWarriorInfo::appAttack() const {
  return runtime::cutInt32(attackTotal_.get(revision(), [this](auto& v) { fillAttack(v); }));
}
// Uses the same inputs as appAttack but the "add" formula, with a kept result of its own.
std::int32_t QXWarriorInfo::appBaseAttack() const {
  return runtime::cutInt32(attackAdd_.get(revision(), [this](auto& v) { fillAttack(v); }));
}
// Returned as the formula gives it, without the int32 conversion that attack and range go through,
// so getCurrentForceValue receives the fraction as well.
double QXWarriorInfo::appAttackSpeed() const {
  return speedTotal_.get(revision(), [this](auto& v) { fillSpeed(v); });
}
double QXWarriorInfo::appBaseAttackSpeed() const {
  return speedAdd_.get(revision(), [this](auto& v) { fillSpeed(v); });
}
std::int32_t QXWarriorInfo::appAttackRange() const {
  return runtime::cutInt32(rangeTotal_.get(revision(), [this](auto& v) { fillRange(v); }));
}
std::int32_t QXWarriorInfo::appBaseAttackRange() const {
  return runtime::cutInt32(rangeAdd_.get(revision(), [this](auto& v) { fillRange(v); }));
}
