/*
 * Computes the player's combat power and keeps the account's stored figure in step with it.
 * install puts the warrior manager and the account into a slot of the current context, and the
 * power methods fetch them from there, so it has to run first. getCurrentForceValue turns the
 * ready warriors into 24 formula arguments. initForceValue stores the result as the baseline, and
 * showDeltaForceValue later reports the distance from that baseline and moves it.
 */
#include "features/warriors/QXForceValuationSystem.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/QXContext.h"
#include "features/account/QXUserInfo.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "templates/QXGlobalFunction.h"
#include "templates/RegistryLookup.h"
#include "ui/QXFadeMsgTip.h"

namespace {

// Plain pointers without ownership: the objects given to install must live as long as this context
// is asked for the power.
struct ValuationSlot {
  const QXWarriorInfoManager* warriors = nullptr;
  QXUserInfo* account = nullptr;
};

// Callers may dereference both pointers unchecked, because a slot with either one missing ends in
// a logic_error here.
ValuationSlot& installed() {
  ValuationSlot& slot = QXContext::current().slot<ValuationSlot>();
  if (slot.warriors == nullptr || slot.account == nullptr)
    throw std::logic_error("QXForceValuationSystem: no warrior manager installed");
  return slot;
}

// Three keys for each warrior, in the order attack, speed, skill. getCurrentForceValue fills its
// values by the same layout, so a change of order here has to be made there too.
constexpr std::array<std::string_view, 24> effectivenessKeys() {
  return {"warrior_1_attack_value_total", "warrior_1_base_speed_total", "warrior_1_skill_value_total",
          "warrior_2_attack_value_total", "warrior_2_base_speed_total", "warrior_2_skill_value_total",
          "warrior_3_attack_value_total", "warrior_3_base_speed_total", "warrior_3_skill_value_total",
          "warrior_4_attack_value_total", "warrior_4_base_speed_total", "warrior_4_skill_value_total",
          "warrior_5_attack_value_total", "warrior_5_base_speed_total", "warrior_5_skill_value_total",
          "warrior_6_attack_value_total", "warrior_6_base_speed_total", "warrior_6_skill_value_total",
          "warrior_7_attack_value_total", "warrior_7_base_speed_total", "warrior_7_skill_value_total",
          "warrior_8_attack_value_total", "warrior_8_base_speed_total", "warrior_8_skill_value_total"};
}

}  // namespace

const FormulaKeys<24> QXForceValuationSystem::BATTLE_EFFECTIVENESS{"battle_effectiveness", effectivenessKeys()};

void QXForceValuationSystem::install(const QXWarriorInfoManager& warriors, QXUserInfo& account) {
  ValuationSlot& slot = QXContext::current().slot<ValuationSlot>();
  slot.warriors = &warriors;
  slot.account = &account;
}

QXLootAdd QXForceValuationSystem::getLootAdd(std::span<const QXLootStrengths> loots) {
  QXLootAdd sums;
  for (const auto& loot : loots) {
    // An entry with pos -1 or lower adds nothing: attack strengths 5, 7 and 9 at pos 0, 2 and -1
    // add 12 to equipStrength.
    if (loot.pos <= -1) continue;
    sums.equipStrength += loot.attackStrength;
    sums.equipSpeedStrength += loot.speedStrength;
    sums.equipSkillStrength += loot.skillStrength;
    sums.equipPrincessTriggerStrength += loot.princessSkillRate;
    sums.equipEnergyGainStrength += loot.energyGain;
  }
  return sums;
}

std::int32_t QXForceValuationSystem::getCurrentForceValue() {
  // Starts as zeros, so the places of absent warriors go into the formula as 0 and it receives its
  // 24 arguments even for an empty list.
  std::array<double, 24> values{};
  std::size_t n = 0;
  for (const auto& warrior : installed().warriors->activeWarriorList()) {
    if (!warrior->isReady()) continue;
    // Tested after the ready check, so warriors that are not ready use up no place. It also keeps
    // the writes below inside the array, whose last index is 23.
    if (n == MAX_COUNTED_WARRIORS) break;
    // The third ready warrior has n = 2 and fills 6, 7 and 8, the places of the warrior_3 keys.
    values[3 * n] = warrior->appAttack();
    values[3 * n + 1] = warrior->appAttackSpeed();
    values[3 * n + 2] = warrior->appSkill();
    ++n;
  }
  std::vector<formula::Arg> args;
  args.reserve(values.size());
  for (std::size_t k = 0; k < values.size(); ++k) args.emplace_back(BATTLE_EFFECTIVENESS.keys[k], values[k]);
  return runtime::cutInt32(QXRecordFormula::run(BATTLE_EFFECTIVENESS.name, args));
}

std::string QXForceValuationSystem::deltaText(std::int32_t delta) {
  // to_string writes the minus itself, so 5 ends in "+5" and -5 in "-5".
  return QXGlobalFunction::getLocalMessage("soulfighting") + (delta > 0 ? "+" : "") + std::to_string(delta);
}

void QXForceValuationSystem::showDeltaForceValue() {
  QXUserInfo& account = *installed().account;
  const std::int32_t now = getCurrentForceValue();
  // Subtracted as double, since the difference of two int32 values can leave the int32 range.
  const std::int32_t delta = runtime::cutInt32(double(now) - account.fightCapability());
  if (delta == 0) return;
  QXFadeMsgTip::normMsg(deltaText(delta));
  runtime::trace(runtime::LogLevel::Info, "[ui]combat power " + std::to_string(account.fightCapability()) + " -> " +
                                              std::to_string(now));
  // Stored last, because the notice and the log line above still need the old figure. With 1200
  // stored and 1350 computed the notice shows +150; a second call then finds a delta of 0 and
  // stays silent.
  account.setFightCapability(now);
}

void QXForceValuationSystem::showCurrentForceValue() {
  const std::int32_t now = getCurrentForceValue();
  const auto row = tables::lookup(&QXTemplateDataManager::localMessageLoader, std::string_view("currentAttack"));
  // Without a message row the key itself is shown. The account's stored figure is not touched, so
  // a pending change is still reported by showDeltaForceValue.
  QXFadeMsgTip::normMsg(row ? row->setValue(0, now).value().value_or("") : "currentAttack");
}

void QXForceValuationSystem::initForceValue() {
  QXUserInfo& account = *installed().account;
  if (!QXRecordFormula::available()) {
    // The game loads the module before it logs in; a login without one (a
    // harness of the login alone) keeps the stored power rather than ending
    // the hand-over of the login reply halfway.
    runtime::trace(runtime::LogLevel::Warn, "[QXForceValuationSystem.initForceValue]no formula module");
    return;
  }
  account.setFightCapability(getCurrentForceValue());
  runtime::trace(runtime::LogLevel::Info,
                 "[QXForceValuationSystem.initForceValue]fightCapability = " + std::to_string(account.fightCapability()));
}
