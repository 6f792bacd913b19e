#pragma once
// The main-line task icon of the left menu, over the manor child
// "mc_task_tip" (which stays where it is drawn): the running main-line
// task's title, a press that opens the task screen (running) or asks for the
// finished task's award, and on every task push the relay that lets the
// bottom menu grow ("mainMenuAdded" with the open list). Before any main
// line was shown a press does nothing: there is no task to claim for.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/QXFunctionScope.h"
#include "runtime/Subscription.h"
#include "runtime/display/Clip.h"

class QXSingleTaskLineInfo;
class QXUserInfo;

class TaskSystemIcon {
 public:
  enum ViewState : std::int32_t { NONE = 0, AWARD_WAITING = 1, RUNNING = 2 };

  TaskSystemIcon(std::shared_ptr<runtime::display::Clip> clip, QXUserInfo& account);
  void setTasks(const std::vector<std::shared_ptr<QXSingleTaskLineInfo>>& lines);
  void onPress();
  void dispose();

  std::int32_t viewState() const { return viewState_; }
  std::string text() const;

 private:
  void onNewTaskReceived();

  std::shared_ptr<runtime::display::Clip> mc_;
  QXUserInfo* account_;
  std::shared_ptr<runtime::display::Clip> ani_;
  std::int32_t viewState_ = NONE;
  std::shared_ptr<QXSingleTaskLineInfo> currentTask_;
  QXFunctionScope bus_;
  runtime::Subscription press_;
};
