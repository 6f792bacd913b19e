/*
 * Turns each task push into a fresh list, compares it with the stored one and announces the
 * differences on the bus. The order matters: the line states and the removed lines need the old
 * list, so the new one is stored only after both are worked out. The announcements that follow the
 * storing let listeners read the new lines. Menu rows opened by the main line gather in a list
 * that lasts across pushes.
 */
#include "features/rewards/QXTaskSystemProxy.h"

#include <algorithm>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXContext.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "features/account/QXUserInfo.h"
#include "features/rewards/QXLineTasksInfo.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "templates/QXMenuOpenTemplate.h"
#include "templates/QXTemplateDataManager.h"

using runtime::amf::Value;

namespace {
struct ProxySlot {
  QXTaskSystemProxy* proxy = nullptr;
};
// The two constants serve by address only, giving the two registrations of one proxy distinct ids.
const char kTaskPush = 0;
const char kAward = 0;
}  // namespace

QXTaskSystemProxy::QXTaskSystemProxy(QXUserInfo* account) : account_(account) {
  QXContext::current().slot<ProxySlot>().proxy = this;
  bus_.registerFunction(std::to_string(QXDownwardProtocol::CURRENT_TASK_INFO), QXFunctionId{this, &kTaskPush},
                        [this](const QXFunctionArgs& args) { onTaskPush(args.get<Value>(0)); });
  bus_.registerFunction(std::to_string(QXDownwardProtocol::TASK_AWARD), QXFunctionId{this, &kAward},
                        [this](const QXFunctionArgs& args) { onTaskAward(args.get<Value>(0)); });
}

QXTaskSystemProxy::~QXTaskSystemProxy() {
  // The slot is cleared only if it still names this proxy, so destroying an old one does not
  // unregister a newer one.
  if (ProxySlot* slot = QXContext::current().findSlot<ProxySlot>(); slot != nullptr && slot->proxy == this)
    slot->proxy = nullptr;
}

QXTaskSystemProxy* QXTaskSystemProxy::instance() {
  ProxySlot* slot = QXContext::current().findSlot<ProxySlot>();
  return slot ? slot->proxy : nullptr;
}

std::shared_ptr<QXLineTasksInfo> QXTaskSystemProxy::lines() const {
  // With an account its list decides even when null, so the next push after switching to an
  // account without lines counts as a first push.
  return account_ != nullptr ? account_->lineTasksInfo : lines_;
}

void QXTaskSystemProxy::taskAwardRequest(std::int32_t lineId) {
  BattlePanelRequests::send(QXUpwardProtocol::TASK_AWARD, Value::object({{"lineId", Value(lineId)}}));
}

void QXTaskSystemProxy::onTaskPush(const Value& body) {
  const Value& list = body["currentTaskLine"];
  if (!list.isArray() || list.size() == 0) return;
  const std::shared_ptr<QXLineTasksInfo> stored = lines();
  const bool first = !stored;
  QXFunctionManager& bus = QXFunctionManager::instance();
  auto fresh = std::make_shared<QXLineTasksInfo>();
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto line = QXSingleTaskLineInfo::fromWire(list[i]);
    // The finished code wins over the comparison. Otherwise a line at taskComplete 0 whose step
    // went from 3 to 4 is not in the stored list and becomes new; one with other progress stays
    // "ing".
    if (line->taskComplete == QXSingleTaskLineInfo::TASK_FINISHED)
      line->state = QXSingleTaskLineInfo::STATE_FINISH;
    else if (!first && line->taskComplete == 0 && !stored->compare(*line))
      line->state = QXSingleTaskLineInfo::STATE_NEW;
    fresh->taskLines.push_back(line);
    // Sent while the old list is still stored, so a listener calling lines() here does not yet see
    // this push.
    if (!first) bus.executeFunction(NEW_TASK_RECEIVED, line);
  }
  if (auto main = fresh->line(1)) openMenus(std::move(main));
  // Comes after openMenus so that the one announcement already carries the rows opened by this
  // push.
  if (firstAnnouncement_) {
    firstAnnouncement_ = false;
    bus.executeFunction(MAIN_MENU_OPEN, openInfoList_);
  }
  if (!first) {
    // getRemovedTasks erases from its argument, so it gets a copy of the list; the line records
    // themselves are shared.
    QXLineTasksInfo older = *stored;
    const auto removed = fresh->getRemovedTasks(older);
    if (removed.empty()) bus.executeFunction(OLD_TASK_REMOVED, std::shared_ptr<QXSingleTaskLineInfo>());
    for (const auto& line : removed) bus.executeFunction(OLD_TASK_REMOVED, line);
  }
  lines_ = fresh;
  if (account_ != nullptr) account_->lineTasksInfo = fresh;
  bus.executeFunction(QXGlobaldef::NEW_LINE_TASK_COMPLETE);
  bus.executeFunction(QXGlobaldef::CHECK_POP_PANEL);
  if (first) bus.executeFunction(USER_TASK_INFO_CHANGED);
}

void QXTaskSystemProxy::openMenus(std::shared_ptr<QXSingleTaskLineInfo> mainLine) {
  userMainTask_ = std::move(mainLine);
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  if (!registry || !registry->menuOpenLoader) return;
  // Rows are told apart by pointer. At nowStep 5 a row with open_step 5 is added, one with 6 waits
  // for a later push.
  for (const auto& row : registry->menuOpenLoader->getValues())
    if (row->open_step <= userMainTask_->nowStep && std::find(openInfoList_.begin(), openInfoList_.end(), row) == openInfoList_.end())
      openInfoList_.push_back(row);
  std::stable_sort(openInfoList_.begin(), openInfoList_.end(),
                   [](const auto& a, const auto& b) { return a->show_index < b->show_index; });
}

void QXTaskSystemProxy::onTaskAward(const Value& body) {
  QXFunctionManager::instance().executeFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, body, true, 0);
}
