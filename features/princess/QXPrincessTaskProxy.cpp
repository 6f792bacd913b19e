/*
 * Sends the princess requests and applies the answers to the account and princess records that
 * other code shares. A request changes nothing locally; the state moves when the answer reaches a
 * handler registered in the constructor. Handlers write the records first and run the bus
 * functions afterwards, so listeners read the new values. Until setServices has supplied the two
 * pointers, the handlers return without effect.
 */
#include "features/princess/QXPrincessTaskProxy.h"

#include <algorithm>
#include <string>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "features/account/QXUserInfo.h"
#include "features/account/hud/DailyAwardRule.h"
#include "features/princess/QXPrincessInfoManager.h"
#include "features/warriors/QXForceValuationSystem.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "platform/QXBasePlatform.h"
#include "platform/QXShareType.h"
#include "runtime/Log.h"
#include "templates/QXDailyTaskTemplate.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXPrincessTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXFadeMsgTip.h"

using runtime::amf::Value;
using Down = QXDownwardProtocol;
using Up = QXUpwardProtocol;

namespace {
// Five separate objects because the registrations are told apart by address; their equal values do
// not matter.
const char kDailyInfo = 0, kDailyAward = 0, kNewPrincess = 0, kSkillUp = 0, kSkillDown = 0;

std::string key(std::int32_t protocolId) { return std::to_string(protocolId); }

// The rows of today's group, in ascending id.
std::vector<std::shared_ptr<const QXDailyTaskTemplate>> groupRows(std::int32_t group) {
  std::vector<std::shared_ptr<const QXDailyTaskTemplate>> rows;
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  // Without the table the group has no rows, so the day's task list stays empty.
  if (registry == nullptr || !registry->dailyTaskLoader) return rows;
  for (const auto& row : registry->dailyTaskLoader->getValues())
    if (row->sort == group) rows.push_back(row);
  // onDailyInfo pairs progress with rows by position, so the ascending id order decides which task
  // gets which progress.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
  return rows;
}
}  // namespace

QXPrincessTaskProxy::QXPrincessTaskProxy() {
  // All five registrations share the same "this", so each needs its own tag. The handler receives
  // the first bus argument as a Value.
  const auto on = [this](std::int32_t id, const char* tag, void (QXPrincessTaskProxy::*handler)(const Value&)) {
    bus_.registerFunction(key(id), QXFunctionId{this, tag},
                          [this, handler](const QXFunctionArgs& args) { (this->*handler)(args.get<Value>(0)); });
  };
  on(Down::CURRENT_DAILY_INFO, &kDailyInfo, &QXPrincessTaskProxy::onDailyInfo);
  on(Down::DAILY_ACTIVITY_AWARD, &kDailyAward, &QXPrincessTaskProxy::onDailyAward);
  on(Down::PRINCESS_NEW_REQUEST, &kNewPrincess, &QXPrincessTaskProxy::onNewPrincess);
  on(Down::PRINCESS_SKILL_UPGRADE, &kSkillUp, &QXPrincessTaskProxy::onSkillUp);
  on(Down::PRINCESS_SKILL_DOWNGRADE, &kSkillDown, &QXPrincessTaskProxy::onSkillDown);
}

// The pointers are kept, not owned, and must stay valid for as long as handlers can run.
void QXPrincessTaskProxy::setServices(QXUserInfo* account, QXPrincessInfoManager* princesses) {
  account_ = account;
  princesses_ = princesses;
}

void QXPrincessTaskProxy::send(std::int32_t protocolId, Value body) const { BattlePanelRequests::send(protocolId, body); }

void QXPrincessTaskProxy::getPrincessRequest() { QXFunctionManager::instance().executeFunction(PRINCESS_LIST_COMPLETE); }

// The ids are princessId values, the key by which onNewPrincess finds the records again. An empty
// vector sends an empty array.
void QXPrincessTaskProxy::newPrincessRequest(const std::vector<std::int32_t>& princessIds) {
  Value ids = Value::array({});
  for (const std::int32_t id : princessIds) ids.push(Value(id));
  send(Up::PRINCESS_NEW_REQUEST, Value::object({{"princessInfo", std::move(ids)}}));
}

void QXPrincessTaskProxy::awardToPrincess(std::int32_t dailyAwardId, std::int32_t userPrincessId) {
  send(Up::DAILY_ACTIVITY_AWARD, Value::object({{"dailyAwardId", dailyAwardId}, {"userPrincessId", userPrincessId}}));
}

void QXPrincessTaskProxy::princessSkillUpgrade(std::int32_t userPrincessId, std::int32_t skillId) {
  send(Up::PRINCESS_SKILL_UPGRADE, Value::object({{"userPrincessId", userPrincessId}, {"skillId", skillId}}));
}

void QXPrincessTaskProxy::princessSkillDownLvl(std::int32_t userPrincessId, std::int32_t skillId) {
  send(Up::PRINCESS_SKILL_DOWNGRADE, Value::object({{"userPrincessId", userPrincessId}, {"skillId", skillId}}));
}

// Bits are read from the highest down: the byte 0xA0 (1010 0000) sets flags 0 and 2. The result
// has eight flags per byte, so it can be longer than the number of boxes; anything but a byte
// array gives no flags.
std::vector<bool> QXPrincessTaskProxy::awardFlags(const Value& bytes) {
  std::vector<bool> flags;
  if (!bytes.isByteArray()) return flags;
  for (const std::uint8_t byte : bytes.bytes())
    for (int bit = 7; bit >= 0; --bit) flags.push_back(((byte >> bit) & 1) != 0);
  return flags;
}

void QXPrincessTaskProxy::onDailyInfo(const Value& push) {
  if (account_ == nullptr) return;
  const Value& task = push["currentDailyTask"];
  std::vector<std::int32_t> progress;
  std::int32_t group = 0;
  // The first byte is the group, the rest are progress values. Bytes 3, 2, 255 mean group 3 with
  // progress 2 and -1. If the array is empty or absent, progress stays empty and the old tasks are
  // still cleared below.
  if (task.isByteArray() && !task.bytes().empty()) {
    group = task.bytes().front();
    // The signed cast is what turns the byte 255 into -1, the mark of a finished task.
    for (std::size_t i = 1; i < task.bytes().size(); ++i)
      progress.push_back(static_cast<std::int8_t>(task.bytes()[i]));
  }
  // Keeps each progress value, also those for which no table row exists; dailyInfoList below holds
  // matched pairs only.
  account_->dailyTasks = progress;
  account_->dailyInfoList.clear();
  const auto rows = groupRows(group);
  // A progress entry without a row of its group has no task to show.
  for (std::size_t i = 0; i < progress.size() && i < rows.size(); ++i)
    account_->dailyInfoList.push_back({static_cast<std::int32_t>(i + 1), progress[i], rows[i]});
  account_->dailyAward = awardFlags(push["currentDailyAward"]);
  account_->taskActivity = push["currentDailyActivity"].toInt();
  // Reads both the flags and the activity, so it must follow the two assignments above.
  account_->canDailyAward = canTakeDailyAward(account_->dailyAward, account_->taskActivity);
  QXFunctionManager& bus = QXFunctionManager::instance();
  bus.executeFunction(PRINCESS_TASK_STATE, account_->canDailyAward);
  bus.executeFunction(CURRENT_DAILY_INFO_COMPLETE);
}

void QXPrincessTaskProxy::onDailyAward(const Value& answer) {
  if (account_ == nullptr) return;
  // This answer's activity is not read; the flag below is worked out from the activity of the last
  // daily-info push.
  account_->dailyAward = awardFlags(answer["currentDailyAward"]);
  account_->canDailyAward = canTakeDailyAward(account_->dailyAward, account_->taskActivity);
  QXFunctionManager& bus = QXFunctionManager::instance();
  bus.executeFunction(PRINCESS_TASK_STATE, account_->canDailyAward);
  bus.executeFunction(CURRENT_DAILY_INFO_COMPLETE);
  // Runs before the princess is looked up, so the box flags and the listeners are updated even
  // when the princess is not found.
  bus.executeFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, answer);
  const auto princess = princesses_ ? princesses_->getUserPrincessById(answer["userPrincessId"].toInt()) : nullptr;
  if (!princess) return;
  const Value& upgrade = answer["upgrade"];
  // "exp" and "lvl" are stored as the new totals, not added. Both must be set before the notice
  // below, which reads them back from the record.
  princess->setImpression(upgrade["exp"].toInt());
  princess->setLvl(upgrade["lvl"].toInt());
  const auto row = princess->getTemplate();
  const std::string name = row ? row->name.value_or("") : std::string();
  // A gift that raises the impression within the same level offers nothing to share.
  if (upgrade["deltaLevel"].toInt() != 0)
    if (const auto& platform = QXSession::currentPlatform())
      platform->putShare(QXShareType::PRINCESS_LVL_UP, {std::any(name)});
  // The notice's picture is a gif, as on the princess screens.
  const std::string picture =
      row ? QXGlobalFunction::getDirectoryVersion(QXGlobaldef::PRINCESS_ASSETS_ID, static_cast<double>(row->assets_id),
                                                  QXGlobaldef::ASSET_TYPE_GIF)
          : std::string();
  // The text shows the amount gained; the two numbers are the new impression and the experience
  // that belongs to the new level.
  QXFadeMsgTip::princessImpressionUp(picture,
                                     name + QXCoreServices::localMessage("goodFeelValue") + answer["add"].toText(),
                                     princess->impression(), QXGlobalFunction::getPrincessLvlUpExp(princess->lvl()));
}

void QXPrincessTaskProxy::onNewPrincess(const Value& answer) {
  if (princesses_ == nullptr || !answer["princessInfo"].isArray()) return;
  // Each element is a pair of princessId and ready flag, such as [7, true]. Princesses not named
  // in the answer keep their state, and short or malformed pairs are passed over.
  for (const auto& pair : answer["princessInfo"].elements()) {
    if (!pair.isArray() || pair.size() < 2) continue;
    if (const auto princess = princesses_->getPrincessById(pair[0].toInt())) princess->setIsReady(pair[1].toBool());
  }
}

std::shared_ptr<QXPrincessInfo> QXPrincessTaskProxy::takeSkillInfo(const Value& answer) const {
  const auto princess = princesses_ ? princesses_->getUserPrincessById(answer["userPrincessId"].toInt()) : nullptr;
  const Value& points = answer["skillInfo"];
  // Everything is checked before the first write, so a record gets all four points or none. The
  // order in skillInfo is fixed: first skill, second skill, halo, talent.
  if (!princess || !points.isArray() || points.size() < 4) return nullptr;
  princess->setSkill1Point(points[0].toInt());
  princess->setSkill2Point(points[1].toInt());
  princess->setHaloSkillPoint(points[2].toInt());
  princess->setTalentSkillPoint(points[3].toInt());
  return princess;
}

void QXPrincessTaskProxy::onSkillUp(const Value& answer) {
  const auto princess = takeSkillInfo(answer);
  if (!princess) return;
  // Listeners get the updated record itself, not just its id.
  QXFunctionManager::instance().executeFunction(PRINCESS_SKILL_UP_COMPLETE, princess);
  QXForceValuationSystem::showDeltaForceValue();
}

void QXPrincessTaskProxy::onSkillDown(const Value& answer) {
  // Ownership is checked ahead of the gold, so an answer for an unknown princess leaves the
  // account alone.
  const auto owned = princesses_ ? princesses_->getUserPrincessById(answer["userPrincessId"].toInt()) : nullptr;
  if (!owned) return;
  // The gold is the new balance, not a refund to add. It is written before skillInfo is checked,
  // so it is kept even if the points turn out unusable; an answer without the field leaves the
  // gold as it was.
  if (account_ != nullptr && answer.has("gold")) account_->setGold(answer["gold"].toInt());
  const auto princess = takeSkillInfo(answer);
  if (!princess) return;
  QXFunctionManager::instance().executeFunction(PRINCESS_SKILL_DOWN_COMPLETE, princess);
  QXForceValuationSystem::showDeltaForceValue();
}
