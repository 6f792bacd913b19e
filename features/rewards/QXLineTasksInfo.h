#pragma once
// The player's task lines as the task push (30002) gives them: one entry per
// line, the main line having id 1. Each entry names its running task, whose
// row gives the short title the HUD shows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/amf/Value.h"

class QXTaskTemplate;

class QXSingleTaskLineInfo {
 public:
  static constexpr std::string_view STATE_NEW = "new";
  static constexpr std::string_view STATE_ING = "ing";
  static constexpr std::string_view STATE_FINISH = "finish";

  std::int32_t lineId = 0;
  std::int32_t taskId = 0;
  std::int32_t nowStep = 0;
  std::string state;
  // The task_info row of taskId; null when the table lacks it.
  std::shared_ptr<QXTaskTemplate> taskTemplate;

  // The task's short title, or "" without a row.
  std::string traceTitle() const;
  // {"lineId", "taskId", "nowStep", "state"}; missing keys read as 0 and "".
  static std::shared_ptr<QXSingleTaskLineInfo> fromWire(const runtime::amf::Value& line);
};

class QXLineTasksInfo {
 public:
  std::vector<std::shared_ptr<QXSingleTaskLineInfo>> taskLines;

  // Looks at the first line only: true when its line id is above lineId, or
  // equal with nowStep + 1 at least step; false without lines.
  bool hasCompleteTask(std::int32_t lineId, std::int32_t step) const;
  // The first line of that id, or null.
  std::shared_ptr<QXSingleTaskLineInfo> line(std::int32_t lineId) const;
};
