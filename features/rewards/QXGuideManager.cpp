#include "features/rewards/QXGuideManager.h"

#include "core/QXGlobaldef.h"
#include "features/account/QXUserInfo.h"
#include "features/rewards/QXLineTasksInfo.h"
#include "runtime/Log.h"

namespace {
const char kCheck = 0;
}

void QXGuideManager::init(const QXUserInfo& account, ModalCount modalCount) {
  account_ = &account;
  modalCount_ = std::move(modalCount);
  bus_.registerFunction(QXGlobaldef::CHECK_POP_PANEL, QXFunctionId{this, &kCheck},
                        [this](const QXFunctionArgs&) { onCheckPopPanel(); });
}

void QXGuideManager::remove() {
  bus_.close();
  account_ = nullptr;
  modalCount_ = nullptr;
}

void QXGuideManager::onCheckPopPanel() {
  if (account_ == nullptr || (modalCount_ && modalCount_() > 0) || !account_->lineTasksInfo) return;
  const auto main = account_->lineTasksInfo->line(1);
  if (!main || main->state == "finish") return;
  guidedTask_ = main->taskId;
  runtime::trace(runtime::LogLevel::Info, "[ui]guide task " + std::to_string(guidedTask_));
}
