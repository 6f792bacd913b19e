/*
 * Shows the state of one task line and decides from it what a press does. A task push first relays
 * the open list, then marks new tasks as running in the account's own records and redraws from
 * them; the redraw stores the state that the next press reads. Without a clip the relay and the
 * state keep working, and only the drawing is skipped. The handlers hold this object's address, so
 * it must stay in place until disposal.
 */
#include "features/account/hud/TaskSystemIcon.h"

#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "features/account/QXUserInfo.h"
#include "features/account/hud/HudMenu.h"
#include "features/rewards/QXLineTasksInfo.h"
#include "features/rewards/QXTaskSystemProxy.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextBox.h"

using runtime::display::TextBox;

namespace {
// Only its address counts: together with the object's own it forms the id of the registration.
const char kNewTask = 0;
}

TaskSystemIcon::TaskSystemIcon(std::shared_ptr<runtime::display::Clip> clip, QXUserInfo& account)
    : mc_(std::move(clip)), account_(&account) {
  if (mc_) {
    ani_ = HudMenu::clipIn(*mc_, "mc_anim");
    if (ani_) ani_->setMouseEnabled(false);
    if (auto* text = dynamic_cast<TextBox*>(mc_->childByName("txt_task"))) text->setMouseEnabled(false);
    mc_->setHandCursor(true);
    press_ = mc_->on(runtime::display::EventType::Click, [this](runtime::display::Event&) { onPress(); });
  }
  bus_.registerFunction(QXGlobaldef::NEW_LINE_TASK_COMPLETE, QXFunctionId{this, &kNewTask},
                        [this](const QXFunctionArgs&) { onNewTaskReceived(); });
}

std::string TaskSystemIcon::text() const {
  auto* box = mc_ ? dynamic_cast<TextBox*>(mc_->childByName("txt_task")) : nullptr;
  return box ? box->text() : std::string();
}

void TaskSystemIcon::setTasks(const std::vector<std::shared_ptr<QXSingleTaskLineInfo>>& lines) {
  auto* box = mc_ ? dynamic_cast<TextBox*>(mc_->childByName("txt_task")) : nullptr;
  if (box) box->setHtmlText("");
  std::shared_ptr<QXSingleTaskLineInfo> main;
  for (const auto& line : lines)
    if (line->lineId == 1) {
      main = line;
      break;
    }
  if (!main) return;
  currentTask_ = main;
  // Any state but STATE_FINISH, a new task included, counts as running.
  const bool finished = main->state == QXSingleTaskLineInfo::STATE_FINISH;
  const std::string html = finished ? "<font color=\"#FFFF00\">领取奖励：</font><font color=\"#FF9900\">" + main->traceTitle() + "</font>"
                                    : "<font color=\"#FFFF00\">主线：</font><font color=\"#58FB22\">" + main->traceTitle() + "</font>";
  if (box) box->setHtmlText(html);
  if (ani_) ani_->gotoAndStop(finished ? "frame_guide_finish" : "frame_ing");
  viewState_ = finished ? AWARD_WAITING : RUNNING;
}

void TaskSystemIcon::onPress() {
  if (viewState_ == RUNNING) {
    HudMenu::openScreen("componentTask", "TaskComponent");
  } else if (viewState_ == AWARD_WAITING && currentTask_) {
    if (QXTaskSystemProxy* proxy = QXTaskSystemProxy::instance()) proxy->taskAwardRequest(currentTask_->lineId);
  }
}

void TaskSystemIcon::onNewTaskReceived() {
  QXTaskSystemProxy* proxy = QXTaskSystemProxy::instance();
  if (proxy != nullptr) QXFunctionManager::instance().executeFunction(QXGlobaldef::MAIN_MENU_ADDED, proxy->openInfoList());
  if (!account_->lineTasksInfo) return;
  // The lines are shared with the account, so the change from new to running stays in its records
  // after this call.
  for (const auto& line : account_->lineTasksInfo->taskLines)
    if (line->state == QXSingleTaskLineInfo::STATE_NEW) line->state = QXSingleTaskLineInfo::STATE_ING;
  setTasks(account_->lineTasksInfo->taskLines);
}

void TaskSystemIcon::dispose() {
  bus_.close();
  press_.reset();
}
