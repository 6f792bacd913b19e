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
const char kPush = 0;
const char kAward = 0;
}  // namespace

QXTaskSystemProxy::QXTaskSystemProxy(QXUserInfo* account) : account_(account) {
  QXContext::current().slot<ProxySlot>().proxy = this;
  bus_.registerFunction(std::to_string(QXDownwardProtocol::CURRENT_TASK_INFO), QXFunctionId{this, &kPush},
                        [this](const QXFunctionArgs& args) { onTaskPush(args.get<Value>(0)); });
  bus_.registerFunction(std::to_string(QXDownwardProtocol::TASK_AWARD), QXFunctionId{this, &kAward},
                        [this](const QXFunctionArgs& args) { onTaskAward(args.get<Value>(0)); });
}

QXTaskSystemProxy::~QXTaskSystemProxy() {
  if (ProxySlot* slot = QXContext::current().findSlot<ProxySlot>(); slot != nullptr && slot->proxy == this)
    slot->proxy = nullptr;
}

QXTaskSystemProxy* QXTaskSystemProxy::instance() {
  ProxySlot* slot = QXContext::current().findSlot<ProxySlot>();
  return slot ? slot->proxy : nullptr;
}

std::shared_ptr<QXSingleTaskLineInfo> QXTaskSystemProxy::userMainTask() const {
  return lines_ ? lines_->line(1) : nullptr;
}

void QXTaskSystemProxy::taskAwardRequest(std::int32_t lineId) {
  BattlePanelRequests::send(QXUpwardProtocol::TASK_AWARD, Value::object({{"lineId", Value(lineId)}}));
}

void QXTaskSystemProxy::onTaskPush(const Value& body) {
  auto lines = std::make_shared<QXLineTasksInfo>();
  const Value& list = body["taskLines"];
  for (std::size_t i = 0; list.isArray() && i < list.size(); ++i)
    lines->taskLines.push_back(QXSingleTaskLineInfo::fromWire(list[i]));
  lines_ = lines;
  if (account_ != nullptr) account_->lineTasksInfo = lines;
  const auto main = lines->line(1);
  const std::int32_t step = main ? main->nowStep : -1;
  openInfoList_.clear();
  if (const QXTemplateDataManager* registry = QXTemplateDataManager::instance(); registry && registry->menuOpenLoader) {
    for (const auto& row : registry->menuOpenLoader->getValues())
      if (row->open_step <= step) openInfoList_.push_back(row);
  }
  std::stable_sort(openInfoList_.begin(), openInfoList_.end(),
                   [](const auto& a, const auto& b) { return a->show_index < b->show_index; });
  QXFunctionManager& bus = QXFunctionManager::instance();
  bus.executeFunction(QXGlobaldef::NEW_LINE_TASK_COMPLETE);
  bus.executeFunction(QXGlobaldef::CHECK_POP_PANEL);
  if (!menuOpened_) {
    menuOpened_ = true;
    bus.executeFunction(MAIN_MENU_OPEN, openInfoList_);
  }
}

void QXTaskSystemProxy::onTaskAward(const Value& body) {
  QXFunctionManager::instance().executeFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, body, true, 0);
}
