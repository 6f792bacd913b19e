/*
 * Plays out the endless trials on the account alone: a start opens a run and fixes its first wave,
 * wave reports raise the run's highest wave, and the end pays for the waves passed and closes it.
 * Reports and ends are refused until a start has set the running flag, and an end pays nothing
 * beyond the reported waves, so reports have to come before it. Gifts stand apart from runs and
 * depend on the best wave alone.
 */
#include "tools/devserver/Trials.h"

#include <algorithm>

#include "network/ProtocolErrorCode.h"
#include "network/QXUpwardProtocol.h"

namespace amf = runtime::amf;
using Up = QXUpwardProtocol;
using E = ProtocolErrorCode;

namespace trials {

namespace {

// Answers a wave report from the account as it stands, so gold spent on buying a run shows here;
// the start's own answer doesn't carry it.
amf::Value counters(const AccountState& state) {
  return amf::Value::object({{"result", 888},
                             {"gold", state.getInt("gold")},
                             {"todayBuyTrialsCount", state.getInt("todayBuyTrialsCount")},
                             {"trialsCount", state.getInt("trialsCount")}});
}

}  // namespace

// The first run bought in a day costs 20 gold, the third 20 * (2 + 1) = 60.
std::int32_t runPrice(std::int32_t boughtToday) { return 20 * (boughtToday + 1); }

void addHandlers(HandlerTable& table) {
  table[Up::CLASS_TRIALS_START] = [](AccountState& state, const amf::Value&) {
    const std::int32_t left = state.getInt("trialsCount");
    if (left > 0) {
      state.set("trialsCount", left - 1);
    } else {
      const std::int32_t bought = state.getInt("todayBuyTrialsCount");
      // VIP level 2 with 2 bought leaves 0 and is refused; at level 0 none can be bought.
      if (state.getInt("gameVipLevel") - bought <= 0)
        return HandlerAnswer::refusal(E::SERVER_ERROR, "no trials run left and none to buy");
      const std::int32_t gold = state.getInt("gold");
      // Both refusals come before the first write, so a refused start leaves the account as it
      // was.
      if (gold < runPrice(bought)) return HandlerAnswer::refusal(E::GOLD_ERROR, "gold " + std::to_string(gold));
      state.set("gold", gold - runPrice(bought));
      // A bought run is used up by this start, so trialsCount stays at 0.
      state.set("todayBuyTrialsCount", bought + 1);
    }
    // A best wave of 12 starts at 7; a best of 3 would give -2 and is raised to 1.
    const std::int32_t start = std::max(1, state.getInt("trialsMaxBatch") - TRIALS_PUNISH);
    state.trialsRunning = true;
    state.trialsStartBatch = start;
    // Forgets the previous run's reports; otherwise this run's end could be paid for waves
    // reported in that one.
    state.trialsReportedBatch = 0;
    return HandlerAnswer::answer(amf::Value::object({{"result", 888}, {"startBatch", start}, {"tollgateId", TRIALS_TOLLGATE}}));
  };
  table[Up::CLASS_TRIALS_NEXT] = [](AccountState& state, const amf::Value& request) {
    if (!state.trialsRunning) return HandlerAnswer::refusal(E::SERVER_ERROR, "no trials run started");
    // A late or repeated lower report doesn't pull the mark back: 9 followed by 8 stays 9.
    state.trialsReportedBatch = std::max(state.trialsReportedBatch, request["currentBatch"].toInt());
    return HandlerAnswer::answer(counters(state));
  };
  table[Up::CLASS_TRIALS_END] = [](AccountState& state, const amf::Value& request) {
    if (!state.trialsRunning) return HandlerAnswer::refusal(E::SERVER_ERROR, "no trials run started");
    // Cleared before paying, so a second end for the same run is refused and the waves are paid
    // once.
    state.trialsRunning = false;
    // A client claims its own wave; the dev server holds it to the waves the run reported.
    const std::int32_t reached = std::clamp(request["currentBatch"].toInt(), 0, state.trialsReportedBatch);
    // Counts the start wave itself. Start 7, reported 12, claimed 15: reached is 12, passed is 6,
    // which pays 600 silver and 60 honour. An end below the start wave gives 0, not a negative
    // reward.
    const std::int32_t passed = std::max(0, reached - state.trialsStartBatch + 1);
    const std::int32_t addSilver = 100 * passed, addHonour = 10 * passed;
    state.set("silver", state.getInt("silver") + addSilver);
    state.set("honourPoint", state.getInt("honourPoint") + addHonour);
    state.set("trialsScore", state.getInt("trialsScore") + 10 * passed);
    // A run starts below the best wave and may end there too, so a shorter run must not lower it.
    state.set("trialsMaxBatch", std::max(state.getInt("trialsMaxBatch"), reached));
    return HandlerAnswer::answer(amf::Value::object({{"result", 888},
                                                     {"trialsScore", state.getInt("trialsScore")},
                                                     {"honourPoint", state.getInt("honourPoint")},
                                                     {"addHonourPoint", addHonour},
                                                     {"currentBatch", reached},
                                                     {"silver", state.getInt("silver")},
                                                     {"addSilver", addSilver},
                                                     {"trialsMaxBatch", state.getInt("trialsMaxBatch")}}));
  };
  table[Up::CLASS_TRIALS_BATCH_AWARD] = [](AccountState& state, const amf::Value&) {
    const std::int32_t index = state.getInt("trialsAwardIndex");
    // Whole tens count: a best wave of 29 has earned two gifts, so index 1 passes and index 2 is
    // refused. Each request hands out one gift, so several earned gifts take several requests.
    if (state.getInt("trialsMaxBatch") / 10 <= index)
      return HandlerAnswer::refusal(E::SERVER_ERROR, "no trials gift earned");
    const std::int32_t k = index + 1;
    state.set("trialsAwardIndex", k);
    state.set("gold", state.getInt("gold") + 10);
    state.set("silver", state.getInt("silver") + 1000 * k);
    return HandlerAnswer::answer(amf::Value::object({{"result", 888},
                                                     {"trialsAwardIndex", k},
                                                     {"gold", state.getInt("gold")},
                                                     {"silver", state.getInt("silver")},
                                                     {"gifts", amf::Value::array({amf::Value(GIFT_BASE + k)})}}));
  };
}

}  // namespace trials
