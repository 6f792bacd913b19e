#include "tools/devserver/Account.h"

#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tools/devserver/Scenario.h"

namespace amf = runtime::amf;
using Up = QXUpwardProtocol;

namespace account {

namespace {

amf::Value ok(amf::Value body = amf::Value::object({})) {
  body.set("result", amf::Value(888));
  return body;
}

HandlerAnswer answered(amf::Value body) { return {std::move(body), 0, {}, {}}; }

// The line's task is finished: the next task of the line, one step on.
HandlerAnswer taskAward(AccountState& state, const amf::Value& request) {
  const std::int32_t lineId = request["lineId"].toInt();
  for (auto& line : state.taskLines) {
    if (line.value("lineId", 0) != lineId) continue;
    if (line.value("state", "") != "finish") return {std::nullopt, TASK_NOT_FINISHED, "the task is not finished", {}};
    line["taskId"] = line.value("taskId", 0) + 1;
    line["nowStep"] = line.value("nowStep", 0) + 1;
    line["state"] = "new";
    HandlerAnswer out = answered(ok(amf::Value::object({{"lineId", lineId}})));
    out.pushes.emplace_back(QXDownwardProtocol::CURRENT_TASK_INFO, taskPush(state));
    return out;
  }
  return {std::nullopt, TASK_NOT_FINISHED, "no task line " + std::to_string(lineId), {}};
}

}  // namespace

amf::Value taskPush(const AccountState& state) {
  return ok(amf::Value::object({{"taskLines", scenarioValue(state.taskLines, 0)}}));
}

void takeTotals(AccountState& state, const amf::Value& answer) {
  for (const auto& [wire, login] : {std::pair<const char*, const char*>{"gold", "gold"}, {"silver", "silver"},
                                    {"exp", "exp"}, {"manor_lv", "manorLvl"}, {"energy", "energy"},
                                    {"equipmentFragment", "equipmentFragment"}}) {
    if (answer[wire].isNumber()) state.set(login, answer[wire].toInt());
  }
}

void addHandlers(HandlerTable& table) {
  table[Up::TASK_AWARD] = taskAward;
  table[Up::MEETTING_WARRIOR] = [](AccountState&, const amf::Value&) { return answered(ok()); };
  table[Up::SHOW_RANK_PANEL] = [](AccountState&, const amf::Value& request) {
    return answered(ok(amf::Value::object({{"type", request["type"].toInt()}, {"rankList", amf::Value::array({})}})));
  };
  table[Up::SHOW_USER_MAIL_INFO] = [](AccountState&, const amf::Value&) {
    return answered(ok(amf::Value::object({{"mails", amf::Value::array({})}})));
  };
  table[Up::SPORTS_SHOW] = [](AccountState& state, const amf::Value&) {
    return answered(ok(amf::Value::object({{"myRank", state.getInt("myRank")}, {"defyCount", state.getInt("sportsCount")}})));
  };
  table[Up::BOSS_FIGHT_AWARD] = [](AccountState&, const amf::Value&) {
    return HandlerAnswer{std::nullopt, NO_AWARD, "no boss award waits", {}};
  };
}

}  // namespace account
