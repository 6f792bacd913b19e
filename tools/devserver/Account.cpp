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


// A gift of the content's gift table with the counters it grants; an award
// answer carries the new totals and the gift for the tips.
struct AwardGift {
  std::int32_t id, gold, silver, energy;
};
constexpr AwardGift kTaskGift{1001, 10, 500, 5};  // "新手礼包"
constexpr AwardGift kBossGift{1002, 0, 40, 0};     // "成长礼包"

void grant(AccountState& state, const AwardGift& gift, amf::Value& answer) {
  state.set("gold", state.getInt("gold") + gift.gold);
  state.set("silver", state.getInt("silver") + gift.silver);
  state.set("energy", state.getInt("energy") + gift.energy);
  answer.set("gold", state.getInt("gold"));
  answer.set("silver", state.getInt("silver"));
  answer.set("energy", state.getInt("energy"));
  answer.set("gifts", amf::Value::array({gift.id}));
}

// The line's task is finished: the next task of the line, one step on.
HandlerAnswer taskAward(AccountState& state, const amf::Value& request) {
  const std::int32_t lineId = request["lineId"].toInt();
  for (auto& line : state.taskLines) {
    if (line.value("lineId", 0) != lineId) continue;
    if (line.value("state", "") != "finish") return HandlerAnswer::refusal(TASK_NOT_FINISHED, "the task is not finished");
    line["taskId"] = line.value("taskId", 0) + 1;
    line["nowStep"] = line.value("nowStep", 0) + 1;
    line["state"] = "new";
    amf::Value body = ok(amf::Value::object({{"lineId", lineId}}));
    grant(state, kTaskGift, body);
    HandlerAnswer out = HandlerAnswer::answer(std::move(body));
    out.pushes.emplace_back(QXDownwardProtocol::CURRENT_TASK_INFO, taskPush(state));
    return out;
  }
  return HandlerAnswer::refusal(TASK_NOT_FINISHED, "no task line " + std::to_string(lineId));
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
  table[Up::SHOW_RANK_PANEL] = [](AccountState&, const amf::Value& request) {
    return HandlerAnswer::answer(ok(amf::Value::object({{"type", request["type"].toInt()}, {"rankList", amf::Value::array({})}})));
  };
  table[Up::SHOW_USER_MAIL_INFO] = [](AccountState&, const amf::Value&) {
    return HandlerAnswer::answer(ok(amf::Value::object({{"mails", amf::Value::array({})}})));
  };
  table[Up::SPORTS_SHOW] = [](AccountState& state, const amf::Value&) {
    return HandlerAnswer::answer(ok(amf::Value::object({{"myRank", state.getInt("myRank")}, {"defyCount", state.getInt("sportsCount")}})));
  };
  // An award waits only where the login says so ("bossAwardState" 0).
  table[Up::BOSS_FIGHT_AWARD] = [](AccountState& state, const amf::Value&) {
    if (!state.get("bossAwardState").is_number() || state.getInt("bossAwardState") != 0)
      return HandlerAnswer::refusal(NO_AWARD, "no boss award waits");
    state.set("bossAwardState", 1);
    amf::Value body = ok(amf::Value::object({{"bossAwardState", 1}}));
    grant(state, kBossGift, body);
    return HandlerAnswer::answer(std::move(body));
  };
}

}  // namespace account
