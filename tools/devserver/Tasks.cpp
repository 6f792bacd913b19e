/*
 * Moves an account's task lines forward and pays the gifts of finished tasks. afterDeed holds a
 * deed against the running tasks and marks those it completes; award, behind TASK_AWARD, asks for
 * that mark, pays the gift and puts the line on its next task. Both change state.taskLines in
 * place and build their push with taskPush afterwards, so the push shows the lines as they are
 * after the change. The TaskBook is the shared, read-only side of this.
 */
#include "tools/devserver/Tasks.h"

#include <algorithm>
#include <string>
#include <utility>

#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tools/devserver/ContentTable.h"
#include "tools/devserver/Scenario.h"

namespace amf = runtime::amf;
using contenttable::number;
using nlohmann::json;

namespace tasks {

namespace {

// Splits at commas and skips empty parts: "11,,12," gives 11 and 12, and an empty text gives no
// ids. std::stoi throws on a part that does not start with a number.
std::vector<std::int32_t> idsOf(const std::string& text) {
  std::vector<std::int32_t> ids;
  std::size_t from = 0;
  while (from <= text.size()) {
    // After the last comma find gives npos, which min turns into the text's end; from then passes
    // the end and the loop stops. For "11,12" from runs 0, 3, 6.
    const std::size_t comma = std::min(text.find(',', from), text.size());
    const std::string part = text.substr(from, comma - from);
    if (!part.empty()) ids.push_back(std::stoi(part));
    from = comma + 1;
  }
  return ids;
}

// A missing key counts as 0, so a line without "taskComplete" is still running and one without
// "value" has no levies yet.
std::int32_t field(const json& line, const char* key) { return line.value(key, 0); }

// The task after taskId on its line; 0 when it was the last or the line is unknown.
std::int32_t nextTask(const TaskBook& book, std::int32_t lineId, std::int32_t taskId) {
  const auto line = book.lines.find(lineId);
  if (line == book.lines.end()) return 0;
  const auto at = std::find(line->second.begin(), line->second.end(), taskId);
  // With 11, 12 and 13 on the line, 12 gives 13, while 13 or a task not listed gives 0.
  return at == line->second.end() || at + 1 == line->second.end() ? 0 : *(at + 1);
}

HandlerAnswer award(AccountState& state, const TaskBook& book, const amf::Value& request) {
  const std::int32_t lineId = request["lineId"].toInt();
  json& lines = state.taskLines;
  const auto line = std::find_if(lines.begin(), lines.end(), [&](const json& l) { return field(l, "lineId") == lineId; });
  if (line == lines.end()) return HandlerAnswer::refusal(TASK_NOT_FINISHED, "no task line " + std::to_string(lineId));
  if (field(*line, "taskComplete") != TASK_FINISHED)
    return HandlerAnswer::refusal(TASK_NOT_FINISHED, "the task is not finished");
  const std::int32_t taskId = field(*line, "taskId");
  const auto task = book.tasks.find(taskId);
  const std::int32_t giftId = task == book.tasks.end() ? 0 : task->second.giftId;
  const auto gift = book.gifts.find(giftId);
  // A task or gift without a row leaves a Gift of zeros: the award then pays nothing, but the line
  // still moves on.
  const TaskBook::Gift grant = gift == book.gifts.end() ? TaskBook::Gift{} : gift->second;
  state.set("gold", state.getInt("gold") + grant.gold);
  state.set("silver", state.getInt("silver") + grant.silver);
  state.set("energy", state.getInt("energy") + grant.energy);
  if (const std::int32_t next = nextTask(book, lineId, taskId); next != 0) {
    *line = {{"lineId", lineId}, {"nowStep", field(*line, "nowStep") + 1}, {"taskComplete", 0}, {"taskId", next}, {"value", 0}};
  } else {
    lines.erase(line);
  }
  amf::Value body = amf::Value::object({{"result", 888},
                                        {"lineId", lineId},
                                        {"gold", state.getInt("gold")},
                                        {"silver", state.getInt("silver")},
                                        {"energy", state.getInt("energy")}});
  body.set("gifts", giftId != 0 ? amf::Value::array({giftId}) : amf::Value::array({}));
  HandlerAnswer out = HandlerAnswer::answer(std::move(body));
  out.pushes.emplace_back(QXDownwardProtocol::CURRENT_TASK_INFO, taskPush(state));
  return out;
}

}  // namespace

TaskBook TaskBook::fromContent(const std::filesystem::path& content) {
  const std::filesystem::path base = content / "rsc/settings/base_data";
  TaskBook book;
  for (const auto& row : contenttable::readTable(base / "task_info.txt"))
    book.tasks[number(row, "task_id")] = {number(row, "type"), number(row, "complete_a"), number(row, "gift_id")};
  for (const auto& row : contenttable::readTable(base / "task_line_info.txt"))
    book.lines[number(row, "task_line_id")] = idsOf(contenttable::cell(row, "context"));
  for (const auto& row : contenttable::readTable(base / "gift_info.txt"))
    book.gifts[number(row, "id")] = {number(row, "award_gift_gold"), number(row, "award_silver"), number(row, "energy")};
  return book;
}

void addHandlers(HandlerTable& table, std::shared_ptr<const TaskBook> book) {
  // The lambda holds its own shared_ptr, so the book lives as long as the handler does.
  table[QXUpwardProtocol::TASK_AWARD] = [book](AccountState& state, const amf::Value& request) {
    return award(state, *book, request);
  };
}

amf::Value taskPush(const AccountState& state) {
  return amf::Value::object({{"result", 888}, {"currentTaskLine", scenarioValue(state.taskLines, 0)}});
}

// One deed can move several lines, and a single push then covers them all.
std::optional<amf::Value> afterDeed(AccountState& state, const TaskBook& book, const Deed& deed) {
  bool moved = false;
  for (json& line : state.taskLines) {
    // A finished task waits for its award; further levies do not count for it.
    if (field(line, "taskComplete") == TASK_FINISHED) continue;
    const auto task = book.tasks.find(field(line, "taskId"));
    if (task == book.tasks.end() || task->second.type != deed.kind) continue;
    if (deed.kind == Deed::TOLLGATE_WON && deed.value == task->second.completeA) {
      line["taskComplete"] = TASK_FINISHED;
      moved = true;
    } else if (deed.kind == Deed::LEVY) {
      // With a completeA of 3, a stored value of 2 becomes 3 and this same levy finishes the task.
      line["value"] = field(line, "value") + 1;
      if (field(line, "value") >= task->second.completeA) line["taskComplete"] = TASK_FINISHED;
      moved = true;
    }
  }
  if (!moved) return std::nullopt;
  return taskPush(state);
}

}  // namespace tasks
