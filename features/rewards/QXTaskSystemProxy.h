#pragma once
// The task lines. Every task push (CURRENT_TASK_INFO 30002, {"currentTaskLine":
// [{lineId, nowStep, taskComplete, taskId, value}]}) replaces the account's
// lines: each line is "finish" at -16, otherwise "ing" at the first push and
// "new" later when the stored list lacks its (lineId, nowStep, taskId). The
// main line opens the menu_open_info rows up to its nowStep (the open list
// only grows, by show_index). Keys, in order: "newTaskReceived" for each line
// (not at the first push), "mainMenuOpen" once a run, "oldTaskRemoved" (not
// at the first push; once for each vanished line, or once with null),
// "newLineTaskComplete", "checkPopPanel", and at the first push
// "userTaskInfoChanged" last. An empty push is ignored. A task award is
// asked for with TASK_AWARD 20047 {lineId}; its answer goes to the reward
// sync, and the lines move only with the next push.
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
  static constexpr std::string_view NEW_TASK_RECEIVED = "newTaskReceived";
  static constexpr std::string_view OLD_TASK_REMOVED = "oldTaskRemoved";
  static constexpr std::string_view USER_TASK_INFO_CHANGED = "userTaskInfoChanged";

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
  // The main line (id 1) of the last push that held it, or null.
  std::shared_ptr<QXSingleTaskLineInfo> userMainTask() const { return userMainTask_; }
  // The stored lines (the account's when there is one), or null before the first push.
  std::shared_ptr<QXLineTasksInfo> lines() const;
  void taskAwardRequest(std::int32_t lineId);

  // The push itself (also what the bus key "30002" runs).
  void onTaskPush(const runtime::amf::Value& body);

 private:
  void onTaskAward(const runtime::amf::Value& body);
  void openMenus(std::shared_ptr<QXSingleTaskLineInfo> mainLine);

  QXUserInfo* account_;
  std::shared_ptr<QXLineTasksInfo> lines_;
  std::vector<std::shared_ptr<QXMenuOpenTemplate>> openInfoList_;
  std::shared_ptr<QXSingleTaskLineInfo> userMainTask_;
  bool firstAnnouncement_ = true;
  QXFunctionScope bus_;
};
