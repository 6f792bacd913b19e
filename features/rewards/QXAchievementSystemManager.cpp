/*
 * Keeps the player's achievement progress, compares it with one other player's and answers
 * questions about both lists. Server pushes arrive through the function bus: progress merges into
 * the list that ownList picks, and a title answer updates the account and the session before
 * listeners run. The queries start from the open table rows and look each row's value up by id, so
 * a list may be shorter or longer than the table. The comparison queries need onOtherPlayer or
 * setOtherPlayer to have run first; until then the other player counts as having finished nothing.
 */
#include "features/rewards/QXAchievementSystemManager.h"

#include <algorithm>

#include "battle/module/BattlePanelRequests.h"
#include "battle/module/QXFightData.h"
#include "core/QXByteBlob.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "features/account/QXPlayerDetailInfo.h"
#include "features/account/QXUserInfo.h"
#include "features/social/QXAddUserInfo.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "templates/QXAchievementTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXFadeMsgTip.h"

using runtime::amf::Value;

namespace {

struct ManagerSlot {
  QXAchievementSystemManager* manager = nullptr;
};
// Only the addresses of these three count: each, paired with the manager's own, gives one
// registration its distinct id, so they must stay separate variables.
const char kPush = 0;
const char kTitle = 0;
const char kOther = 0;
constexpr std::int32_t FINISH = QXGlobaldef::ACHIEVEMENT_FINISH;

// The list's value of the row; beyond its end 0.
std::int32_t valueOf(const QXAchievementSystemManager::Progress& list, std::int32_t id) {
  // Widened before the subtraction so that the smallest id cannot overflow. With three values
  // stored, id 3 reads element 2, while id 0 (index -1) and id 4 (index 3) both read 0.
  const std::int64_t index = std::int64_t(id) - 1;
  return index >= 0 && index < std::int64_t(list.size()) ? list[std::size_t(index)] : 0;
}

// A list that has not arrived yet counts as finishing nothing.
bool finishedIn(const std::optional<QXAchievementSystemManager::Progress>& list, std::int32_t id) {
  return list && valueOf(*list, id) == FINISH;
}

// The member pointer picks which bonus column is summed, so the three title bonuses share one
// path.
std::int32_t bonusSum(const Value& achievementData, std::int32_t QXAchievementTemplate::*column) {
  std::optional<QXByteBlob> blob = QXByteBlob::fromValue(achievementData);
  return blob ? QXFightData::appellationSumOf(*blob, column) : 0;
}

}  // namespace

QXAchievementSystemManager::QXAchievementSystemManager() {
  // The newest manager of a context takes the slot over from an earlier one.
  QXContext::current().slot<ManagerSlot>().manager = this;
  bus_.registerFunction(std::to_string(QXDownwardProtocol::UPDATE_ACHIEVEMENT_INFO), QXFunctionId{this, &kPush},
                        [this](const QXFunctionArgs& args) { onProgressPush(args.get<Value>(0)); });
  bus_.registerFunction(std::to_string(QXDownwardProtocol::ACHIEVEMENT_TITLE_SETTING), QXFunctionId{this, &kTitle},
                        [this](const QXFunctionArgs& args) { onTitleSetting(args.get<Value>(0)); });
  bus_.registerFunction(QXGlobaldef::UPDATE_PLAYER_ACHIEVEMENT_INFO, QXFunctionId{this, &kOther},
                        [this](const QXFunctionArgs& args) { onOtherPlayer(args); });
}

QXAchievementSystemManager::~QXAchievementSystemManager() {
  // The slot is cleared only while it still points here; otherwise destroying an older manager
  // would unregister the newer one that replaced it.
  if (ManagerSlot* slot = QXContext::current().findSlot<ManagerSlot>(); slot != nullptr && slot->manager == this)
    slot->manager = nullptr;
}

QXAchievementSystemManager* QXAchievementSystemManager::current() {
  ManagerSlot* slot = QXContext::current().findSlot<ManagerSlot>();
  return slot ? slot->manager : nullptr;
}

QXAchievementSystemManager::Row QXAchievementSystemManager::getAchievementTempById(std::int32_t id) {
  return tables::lookup(&QXTemplateDataManager::achievementLoader, id);
}

QXAchievementSystemManager::Rows QXAchievementSystemManager::getAchievementList() {
  Rows open;
  for (const Row& row : tables::allRows(&QXTemplateDataManager::achievementLoader))
    if (row->is_open == 1) open.push_back(row);
  // Sorting here gives every list filtered from this one its ascending id order, since erase_if
  // keeps the order of what remains.
  std::stable_sort(open.begin(), open.end(), [](const Row& a, const Row& b) { return a->id < b->id; });
  return open;
}

QXAchievementSystemManager::Rows QXAchievementSystemManager::getAchievementListBySort(std::int32_t sort) {
  Rows rows = getAchievementList();
  std::erase_if(rows, [sort](const Row& row) { return row->sort != sort; });
  return rows;
}

std::string QXAchievementSystemManager::getAchievementType(std::int32_t sort) {
  switch (sort) {
    case QXGlobaldef::ACHIEVENMENT_PRINCESS: return QXCoreServices::localMessage("achievementPrincess");
    case QXGlobaldef::ACHIEVENMENT_WARRIOR: return QXCoreServices::localMessage("achievementWarrior");
    case QXGlobaldef::ACHIEVENMENT_GROW: return QXCoreServices::localMessage("achievementGrow");
    case QXGlobaldef::ACHIEVENMENT_OTHER: return QXCoreServices::localMessage("achievmentOther");
    default: return "";
  }
}

// Gives the list itself, not a copy, so a merge writes straight into the account's record. Setting
// an account later does not carry over what detached_ has gathered.
std::optional<QXAchievementSystemManager::Progress>& QXAchievementSystemManager::ownList() {
  return account_ != nullptr ? account_->achievementList : detached_;
}

const std::optional<QXAchievementSystemManager::Progress>& QXAchievementSystemManager::progress() const {
  return account_ != nullptr ? account_->achievementList : detached_;
}

QXAchievementSystemManager::Progress QXAchievementSystemManager::readProgress(const Value& achievementData) {
  std::optional<QXByteBlob> blob = QXByteBlob::fromValue(achievementData);
  return blob ? QXGlobalFunction::readShortOnBytes(&*blob) : Progress{};
}

// Walks the rows rather than the list, so a -1 stored for a closed or unknown id is not counted.
QXAchievementSystemManager::Rows QXAchievementSystemManager::finishedRows(const Progress& list) {
  Rows rows = getAchievementList();
  std::erase_if(rows, [&list](const Row& row) { return valueOf(list, row->id) != FINISH; });
  return rows;
}

std::int32_t QXAchievementSystemManager::finishedCount(const Progress& list, std::int32_t sort) {
  // Sorts outside the known range count as 0 before any row is looked at.
  if (sort < QXGlobaldef::ACHIEVENMENT_ALL || sort > QXGlobaldef::ACHIEVENMENT_OTHER) return 0;
  const Rows rows = finishedRows(list);
  return static_cast<std::int32_t>(std::count_if(rows.begin(), rows.end(), [sort](const Row& row) {
    return sort == QXGlobaldef::ACHIEVENMENT_ALL || row->sort == sort;
  }));
}

QXAchievementSystemManager::Rows QXAchievementSystemManager::getMyAllAchievement() const {
  return progress() ? finishedRows(*progress()) : Rows{};
}

std::int32_t QXAchievementSystemManager::getAlreadyAchievementCountBySort(std::int32_t sort) const {
  return progress() ? finishedCount(*progress(), sort) : 0;
}

std::int32_t QXAchievementSystemManager::getAchievementFinishPercentById(std::int32_t id) const {
  return progress() ? valueOf(*progress(), id) : 0;
}

// With titled rows 1 to 4, title 3 worn and 2 and 4 finished, the order is 3, 2, 4, 1. The worn
// title leads even if it is not finished, but is left out when its row is closed or has no open
// title.
QXAchievementSystemManager::Rows QXAchievementSystemManager::getAllAchievementNameList() const {
  const std::int32_t worn = QXSession::currentAchievementId();
  Rows titled = getAchievementList();
  std::erase_if(titled, [](const Row& row) { return row->appellation_is_open == 0; });
  Rows ordered;
  for (const Row& row : titled)
    if (row->id == worn) ordered.push_back(row);
  // Two passes over the same sorted rows keep ascending ids within the finished and the unfinished
  // group.
  for (const bool finished : {true, false})
    for (const Row& row : titled)
      if (row->id != worn && finishedIn(progress(), row->id) == finished) ordered.push_back(row);
  return ordered;
}

QXAchievementSystemManager::Rows QXAchievementSystemManager::getTaAllAchievement() const {
  return other_ ? finishedRows(*other_) : Rows{};
}

std::int32_t QXAchievementSystemManager::getFriendAchievmentBySort(std::int32_t sort) const {
  return other_ ? finishedCount(*other_, sort) : 0;
}

// Looks only at the other player's list: true means that player has not finished the id, not that
// this one has. getMyHaveAchievementList therefore starts from the player's own finished rows and
// uses this to drop the shared ones. isTaAchievement is the mirror image.
bool QXAchievementSystemManager::isMyAchievement(std::int32_t id) const { return !finishedIn(other_, id); }

bool QXAchievementSystemManager::isTaAchievement(std::int32_t id) const { return !finishedIn(progress(), id); }

QXAchievementSystemManager::Rows QXAchievementSystemManager::getMyHaveAchievementList() const {
  Rows mine = getMyAllAchievement();
  std::erase_if(mine, [this](const Row& row) { return !isMyAchievement(row->id); });
  return mine;
}

QXAchievementSystemManager::Rows QXAchievementSystemManager::getTaHaveAchievementList() const {
  Rows theirs = getTaAllAchievement();
  std::erase_if(theirs, [this](const Row& row) { return !isTaAchievement(row->id); });
  return theirs;
}

// Changes nothing locally; the worn title moves only when the answer reaches onTitleSetting.
void QXAchievementSystemManager::sendUseAchievementInfoToService(std::int32_t id) {
  BattlePanelRequests::send(QXUpwardProtocol::ACHIEVEMENT_TITLE_SETTING, Value::object({{"id", Value(id)}}));
}

std::int32_t QXAchievementSystemManager::getAppellationAttack(const Value& achievementData) {
  return bonusSum(achievementData, &QXAchievementTemplate::appellation_attck);
}

std::int32_t QXAchievementSystemManager::getAppellationSkill(const Value& achievementData) {
  return bonusSum(achievementData, &QXAchievementTemplate::appellation_skill);
}

std::int32_t QXAchievementSystemManager::getAppellationPrincess(const Value& achievementData) {
  return bonusSum(achievementData, &QXAchievementTemplate::appellation_princess);
}

// Sums over the player's kept list, unlike the three bonuses above, which read a buffer given by
// the caller.
std::int32_t QXAchievementSystemManager::getAppellationTrain() const {
  std::int32_t sum = 0;
  for (const Row& row : getMyAllAchievement()) sum += row->appellation_train;
  return sum;
}

void QXAchievementSystemManager::onProgressPush(const Value& body) {
  Progress fresh = readProgress(body["achievementData"]);
  std::optional<Progress>& list = ownList();
  // Tests whether a list exists, not whether it has values: a first push without a readable buffer
  // stores an empty list, and the next push is then merged and announced.
  if (!list) {
    runtime::trace(runtime::LogLevel::Info,
                   "[ui]achievement first progress, " + std::to_string(finishedCount(fresh, 0)) + " finished");
    list = std::move(fresh);
    return;
  }
  for (const Row& row : getAchievementList()) {
    const std::int32_t stored = valueOf(*list, row->id);
    // With 5 stored, a fresh 7 or 3 is copied, a fresh 5 or 0 is skipped, and a fresh -1 is copied
    // and announced. Rows beyond the end of the fresh list read 0 and so keep their stored value.
    const std::int32_t now = valueOf(fresh, row->id);
    // A finished achievement stays finished: progress never replaces a stored -1.
    if (stored == FINISH || (now != FINISH && (now <= 0 || now == stored))) continue;
    // The id is at least 1 here, because valueOf gives 0 for lower ids and the test above skips 0,
    // so the index cannot wrap. A list of four values meeting row 7 grows to seven, with zeros
    // between.
    const auto index = std::size_t(row->id - 1);
    if (list->size() <= index) list->resize(index + 1, 0);
    (*list)[index] = now;
    // Plain progress is stored silently; only a row that has just become finished goes on to the
    // notice.
    if (now != FINISH) continue;
    runtime::trace(runtime::LogLevel::Info, "[ui]achievement finished " + std::to_string(row->id) + " " +
                                                row->name.value_or(""));
    QXFadeMsgTip::normalAwardMsg(QXGlobalFunction::getDirectoryVersion(QXGlobaldef::ACHIEVEMENT_ASSETS_ID,
                                                                       row->achievement1_icon.value_or(""),
                                                                       QXGlobaldef::ASSET_TYPE_GIF),
                                 row->name.value_or(""), row->description.value_or(""));
  }
}

void QXAchievementSystemManager::onTitleSetting(const Value& body) {
  const std::int32_t id = body["achievementTitleId"].toInt();
  if (account_ != nullptr) account_->achievementTitleId = id;
  // Set before the bus key runs, so a listener that asks for getAllAchievementNameList already
  // gets the new title first.
  QXSession::currentAchievementId() = id;
  runtime::trace(runtime::LogLevel::Info, "[ui]achievement title worn " + std::to_string(id));
  QXFunctionManager::instance().executeFunction(QXGlobaldef::UPDATE_USE_ACHIEVEMENT_BTN);
}

void QXAchievementSystemManager::onOtherPlayer(const QXFunctionArgs& args) {
  // Three records carry another player's list: a friend row, a friend's details, a player card.
  if (args.holds<QXAddUserInfo>(0)) {
    other_ = args.get<QXAddUserInfo>(0).achievementList;
  } else if (args.holds<QXUserInfo*>(0)) {
    const QXUserInfo* record = args.get<QXUserInfo*>(0);
    // A null record or one without a list still replaces the previous player, with an empty list,
    // so the comparison never shows the earlier player's results under the new one.
    other_ = record && record->achievementList ? *record->achievementList : Progress{};
  } else if (args.holds<std::shared_ptr<QXPlayerDetailInfo>>(0)) {
    const auto& card = args.get<std::shared_ptr<QXPlayerDetailInfo>>(0);
    other_ = card ? card->achievementList : Progress{};
  } else {
    // An unknown argument leaves the previous player's list in place.
    runtime::trace(runtime::LogLevel::Warn, "[ui]achievement comparison without a player record");
    return;
  }
  runtime::trace(runtime::LogLevel::Info,
                 "[ui]achievement compare with " + std::to_string(finishedCount(*other_, 0)) + " finished");
}
