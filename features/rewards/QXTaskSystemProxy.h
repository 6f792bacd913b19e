#pragma once
// The task lines as far as the main scene needs them. Every task push
// (CURRENT_TASK_INFO 30002, {"taskLines": [{lineId, taskId, nowStep, state}]})
// replaces the account's line tasks and the open list (the menu_open_info
// rows whose open_step is at most the main line's nowStep, by show_index),
// then executes "newLineTaskComplete" and "checkPopPanel"; after the first
// push also "mainMenuOpen" once, with the open list. A task award is asked
// for with TASK_AWARD 20047 {lineId}; its answer goes to the reward sync.
//
// The registry makes one per context; the main scene finds it through
// instance().
#include <cstdint>
#include <memory>
#include <vector>

#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"

class QXLineTasksInfo;
class QXMenuOpenTemplate;
class QXSingleTaskLineInfo;
class QXUserInfo;

class QXTaskSystemProxy {
 public:
  static constexpr std::string_view MAIN_MENU_OPEN = "mainMenuOpen";

  // Listens to the task push and the award answer; the account record is
  // where the line tasks go (none: they are kept here only).
  explicit QXTaskSystemProxy(QXUserInfo* account = nullptr);
  ~QXTaskSystemProxy();
  QXTaskSystemProxy(const QXTaskSystemProxy&) = delete;
  QXTaskSystemProxy& operator=(const QXTaskSystemProxy&) = delete;

  // The one of the current context, or null.
  static QXTaskSystemProxy* instance();

  void setAccount(QXUserInfo* account) { account_ = account; }
  const std::vector<std::shared_ptr<QXMenuOpenTemplate>>& openInfoList() const { return openInfoList_; }
  // The main line (id 1) of the last push, or null.
  std::shared_ptr<QXSingleTaskLineInfo> userMainTask() const;
  void taskAwardRequest(std::int32_t lineId);

  // The push itself (also what the bus key "30002" runs).
  void onTaskPush(const runtime::amf::Value& body);

 private:
  void onTaskAward(const runtime::amf::Value& body);

  QXUserInfo* account_;
  std::shared_ptr<QXLineTasksInfo> lines_;
  std::vector<std::shared_ptr<QXMenuOpenTemplate>> openInfoList_;
  bool menuOpened_ = false;
  QXFunctionScope bus_;
};
