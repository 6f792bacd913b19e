/*
 * Applies the gift part of a server answer to the player's records and then shows what was won.
 * Both entries come over the function bus: one takes a whole answer, the other a single gift row.
 * An answer first has its counters copied, then its gifts are shown either as one fading tip per
 * award or collected into a single reward list panel. Tip amounts are worked out in one place,
 * from the stage, the salary or the repeat count.
 */
#include "features/account/QXGiftInfoManager.h"

#include <cmath>

#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "data/QXFormulaUtil.h"
#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "features/adventure/QXClassInfoManager.h"
#include "features/items/QXVowPoolAwardInfoManager.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "templates/QXGiftTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXAwardUtil.h"
#include "ui/QXFadeMsgTip.h"

using runtime::amf::Value;

namespace {
// Their addresses tell the two registrations of one object apart; the values are irrelevant.
const char kSync = 0, kTips = 0;

// Returns null for an unknown id after logging it, so callers must check before using the row.
std::shared_ptr<QXGiftTemplate> giftRow(std::int32_t id) {
  auto row = tables::lookup(&QXTemplateDataManager::giftLoader, id);
  if (!row) runtime::trace(runtime::LogLevel::Warn, "[QXGiftInfoManager]no gift row " + std::to_string(id) + "; skipped");
  return row;
}

// The answer's counter as an int32 when it carries one.
template <class Set>
void copyInt(const Value& answer, std::string_view key, Set&& set) {
  // A missing or null key leaves the record's value alone, whereas a 0 in the answer is written.
  if (answer.has(key) && !answer[key].isNull()) set(answer[key].toInt());
}

Value listEntry(const QXAwardItem& item, double count) {
  return Value::object({{"type", item.type}, {"count", count}, {"source", item.source}});
}
}  // namespace

QXGiftInfoManager::QXGiftInfoManager(Records records) : records_(std::move(records)) {
  bus_.registerFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, QXFunctionId{this, &kSync}, [this](const QXFunctionArgs& args) {
    // Tips are shown unless the caller passes an explicit false; a missing argument counts as
    // true.
    const bool showTips = !args.holds<bool>(1) || args.get<bool>(1);
    std::string mode;
    // The bus keeps the argument's own type, so each string form a caller may pass is tested in
    // turn. With none of them the mode stays empty.
    if (args.holds<std::string>(2)) mode = args.get<std::string>(2);
    else if (args.holds<std::string_view>(2)) mode = std::string(args.get<std::string_view>(2));
    else if (args.holds<const char*>(2)) mode = args.get<const char*>(2);
    syncGiftAwardUserInfo(args.get<Value>(0), showTips, mode);
  });
  bus_.registerFunction(SHOW_GIFT_AWARD_TIPS, QXFunctionId{this, &kTips}, [this](const QXFunctionArgs& args) {
    const auto& row = args.get<std::shared_ptr<QXGiftTemplate>>(0);
    if (!row) return;
    // Stage, salary and count are optional. Their defaults 0, null and 1 make awardAmount() take
    // its last branch and show the row's plain amount.
    const std::int32_t stage = args.holds<std::int32_t>(1) ? args.get<std::int32_t>(1) : 0;
    const Value salary = args.holds<Value>(2) ? args.get<Value>(2) : Value::null();
    const std::int32_t count = args.holds<std::int32_t>(3) ? args.get<std::int32_t>(3) : 1;
    showGiftAwardTips(*row, stage, salary, count);
  });
}

void QXGiftInfoManager::copyCounters(const Value& answer) {
  // The records are optional: without an account its counters are skipped and the rest of the
  // answer is still handled.
  if (QXUserInfo* account = records_.account) {
    copyInt(answer, "energy", [&](std::int32_t v) { account->energy = v; });
    copyInt(answer, "energyRecoveryTime", [&](std::int32_t v) { account->setEnergyRecoveryTime(v); });
    copyInt(answer, "gold", [&](std::int32_t v) { account->setGold(v); });
    copyInt(answer, "silver", [&](std::int32_t v) { account->setSilver(v); });
    copyInt(answer, "crystalExp", [&](std::int32_t v) { account->crystalExp = v; });
    copyInt(answer, "equipmentFragment", [&](std::int32_t v) { account->equipmentFragment = v; });
  }
  if (answer.has("honourPoint") && !answer["honourPoint"].isNull()) {
    if (records_.classInfo) records_.classInfo->honourPoint = answer["honourPoint"].toInt();
    // Sent whenever the answer carries the value, after it is stored, and also when there is no
    // classInfo to store it in.
    QXFunctionManager::instance().executeFunction(HONOUR_POINT_CHANGED);
  }
  if (QXVowPoolAwardInfo* vow = records_.vowPool) {
    copyInt(answer, "wishGoldenCount", [&](std::int32_t v) { vow->vowGold = v; });
    copyInt(answer, "wishsilveryCount", [&](std::int32_t v) { vow->vowSilver = v; });
  }
  // Pairs each answer key with the address of the callback that takes its rows. Both pairs must
  // have the same type for the braced list to compile.
  for (const auto& [key, sink] : {std::pair{"updateItems", &records_.updateItems}, std::pair{"updateLoots", &records_.addLoots}}) {
    const Value& rows = answer[key];
    // An absent key or one that is not an array is passed over silently; only rows that arrive
    // without a callback are logged.
    if (!rows.isArray()) continue;
    if (*sink) (*sink)(rows);
    else runtime::trace(runtime::LogLevel::Warn, "[QXGiftInfoManager]" + std::to_string(rows.size()) + " rows of " + key +
                                                     " with nobody to keep them");
  }
}

void QXGiftInfoManager::syncGiftAwardUserInfo(const Value& answer, bool showTips, const std::string& mode) {
  // Comes before the showTips test, so a silent sync still updates the records.
  copyCounters(answer);
  if (!showTips) return;
  const Value& gifts = answer["gifts"];
  const std::size_t n = gifts.isArray() ? gifts.size() : 0;
  const bool listMode = mode == SHOW_REWARD_TYPE_PANEL;
  const std::int32_t stageNum = answer["stageNum"].toInt();
  const Value& salary = answer["salaryArray"];
  Value collected = Value::array({});
  // With isSame set, only the first id is looked up and the number of ids becomes the repeat
  // count. Gifts 7, 7, 7 load row 7 once with n = 3, so an award of 50 is shown as 150 when
  // neither stage nor salary applies.
  if (answer["isSame"].toBool()) {
    // The test of n keeps an empty or missing gift list from being indexed; it ends the method
    // just as an unknown row does.
    const auto row = n > 0 ? giftRow(gifts[0].toInt()) : nullptr;
    if (!row) return;
    if (!listMode) {
      showGiftAwardTips(*row, stageNum, salary, static_cast<std::int32_t>(n));
      return;
    }
    // A repeated gift in list mode is listed once with its amounts times the repeats.
    for (const QXAwardItem& item : QXAwardUtil::getAwardContent(*row))
      collected.push(listEntry(item, item.count * static_cast<double>(n)));
  } else {
    for (std::size_t i = 0; i < n; ++i) {
      const auto row = giftRow(gifts[i].toInt());
      // An unknown row drops only this gift; the others are still shown.
      if (!row) continue;
      if (!listMode) {
        showGiftAwardTips(*row, stageNum, salary, 1);
        continue;
      }
      for (const QXAwardItem& item : QXAwardUtil::getAwardContent(*row))
        if (item.count != 0) collected.push(listEntry(item, item.count));
    }
  }
  // An empty panel is never opened. In tip mode nothing was collected and the tips are already
  // out.
  if (listMode && collected.size() > 0)
    QXCoreServices::ui().openComponent(ComponentType::COMPONENT_REWARD_LIST, "QXRewardListComponent",
                                       Value::array({collected}), true, "parent");
}

// Picks the first rule that applies: stage, then salary, then repeat count. The count therefore
// has no effect on a stage or salary amount.
std::string QXGiftInfoManager::awardAmount(const QXAwardItem& entry, std::int32_t stageNum, const Value& salaryArray,
                                           std::int32_t count) {
  // The stage and salary rules scale the whole part only: 10.9 with a factor of 2 gives 20, not
  // 21.8.
  const double whole = std::trunc(entry.count);
  if (stageNum != 0) {
    const double factor = QXFormulaUtil::runFormula("arena_award_type", {{"type", stageNum}});
    return runtime::numberToText(whole * factor);
  }
  // The formula needs manor level, guild level and position in this order; a shorter array falls
  // through to the plain amount.
  if (salaryArray.isArray() && salaryArray.size() >= 3) {
    const double factor = QXFormulaUtil::runFormula("guild_salary", {{"manor_lv", salaryArray[0].toInt()},
                                                                     {"guild_lv", salaryArray[1].toInt()},
                                                                     {"guild_position", salaryArray[2].toInt()}});
    return std::to_string(runtime::cutInt32(whole * factor));
  }
  // Uses the untruncated amount, so a fraction in the row survives the multiplication.
  return runtime::numberToText(entry.count * count);
}

void QXGiftInfoManager::showGiftAwardTips(const QXGiftTemplate& gift, std::int32_t stageNum, const Value& salaryArray,
                                          std::int32_t count) {
  // One tip for each award in the gift; the row's own type text is joined to the computed amount.
  for (const QXAwardItem& entry : QXAwardUtil::getAwardContent(gift)) {
    const std::string amount = awardAmount(entry, stageNum, salaryArray, count);
    runtime::trace(runtime::LogLevel::Info, "[ui]award tip " + entry.type + "×" + amount);
    QXFadeMsgTip::normalAwardMsg(entry.source, entry.style, entry.type + "×" + amount);
  }
}
