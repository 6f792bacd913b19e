#pragma once
// The dev server's task lines. Each account keeps its lines in its state
// ({lineId, nowStep, taskComplete, taskId, value} each, as CURRENT_TASK_INFO
// 30002 sends them). A running task finishes (taskComplete -16) when what the
// server sees meets its objective: a won tollgate for kind 4 (complete_a
// names it), levies for kind 5 (value counts them up to complete_a). The
// award TASK_AWARD 20047 {lineId} of a finished task grants its gift's
// gold, silver and energy (the reward-sync fields and "gifts") and moves the
// line to the next task of its task_line_info context, or ends the line
// after its last; an unfinished or unknown line is refused. Every change is
// followed by a 30002 push.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "tools/devserver/HandlerTable.h"

namespace tasks {

// What the task answers read of the content; empty without one.
struct TaskBook {
  struct Task {
    std::int32_t type = 0, completeA = 0, giftId = 0;
  };
  struct Gift {
    std::int32_t gold = 0, silver = 0, energy = 0;
  };
  std::map<std::int32_t, Task> tasks;                       // task id -> row
  std::map<std::int32_t, std::vector<std::int32_t>> lines;  // line id -> its tasks in order
  std::map<std::int32_t, Gift> gifts;                       // gift id -> counters

  // The content's base data tables; throws std::runtime_error when one cannot be read.
  static TaskBook fromContent(const std::filesystem::path& content);
};

// What the server saw the player do.
struct Deed {
  enum Kind : std::int32_t { TOLLGATE_WON = 4, LEVY = 5 };
  Kind kind;
  std::int32_t value = 0;  // the tollgate won; unused for a levy
};

void addHandlers(HandlerTable& table, std::shared_ptr<const TaskBook> book);
// CURRENT_TASK_INFO of the account's task lines.
runtime::amf::Value taskPush(const AccountState& state);
// The push to send when the deed moved a running task, else none.
std::optional<runtime::amf::Value> afterDeed(AccountState& state, const TaskBook& book, const Deed& deed);

constexpr std::int32_t TASK_FINISHED = -16;
constexpr std::int32_t TASK_NOT_FINISHED = 2301;

}  // namespace tasks
