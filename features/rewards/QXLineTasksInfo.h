#pragma once
// The player's task lines as the task push (30002) gives them: one entry per
// line in the order of the push, the main line having id 1. The server owns
// the progress; the state is the client's view of a line: "new" until a
// viewer has shown it, "ing" while it runs, "finish" once the server reports
// the task done (-16) and its award waits.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/amf/Value.h"

class QXTaskTemplate;
class QXTaskLineTemplate;

class QXSingleTaskLineInfo {
 public:
  static constexpr std::string_view STATE_NEW = "new";
  static constexpr std::string_view STATE_ING = "ing";
  static constexpr std::string_view STATE_FINISH = "finish";
  // The server's code of a finished task whose award is not yet taken.
  static constexpr std::int32_t TASK_FINISHED = -16;

  std::int32_t lineId = 0;
  std::int32_t nowStep = 0;
  std::int32_t taskComplete = 0;
  std::int32_t taskId = 0;
  std::int32_t value = 0;
  std::string state{STATE_ING};
  // The task_info row of taskId; null when the table lacks it.
  std::shared_ptr<QXTaskTemplate> taskTemplate;

  bool isMainLine() const { return lineId == 1; }
  // The task_line_info row of lineId, or null.
  std::shared_ptr<QXTaskLineTemplate> lineTemplate() const;
  // The task's short title, or "" without a row.
  std::string traceTitle() const;
  // The five wire fields {lineId, nowStep, taskComplete, taskId, value};
  // missing ones read as 0. The state is left "ing".
  static std::shared_ptr<QXSingleTaskLineInfo> fromWire(const runtime::amf::Value& line);
};

class QXLineTasksInfo {
 public:
  using Line = std::shared_ptr<QXSingleTaskLineInfo>;
  std::vector<Line> taskLines;

  std::size_t linesLength() const { return taskLines.size(); }
  // Appends the record unless that same record is listed already.
  void addTaskLine(const Line& line);
  void removeTaskLine(const Line& line);
  // True when a line with the same lineId, nowStep and taskId is listed.
  bool compare(const QXSingleTaskLineInfo& line) const;
  // Removes from the older list every line this list holds (by compare) and
  // returns what is left there: the lines that vanished, in their order.
  // The server moves at most one line between two pushes, but every vanished
  // line is returned so that none goes unannounced.
  std::vector<Line> getRemovedTasks(QXLineTasksInfo& older) const;
  // Looks at the first line only: true when its line id is above lineId, or
  // equal with nowStep + 1 at least step; false without lines.
  bool hasCompleteTask(std::int32_t lineId, std::int32_t step) const;
  // The first line of that id, or null.
  Line line(std::int32_t lineId) const;
};
