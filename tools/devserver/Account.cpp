/*
 * Answers account requests from the stored login fields: empty rank and mail lists, two arena
 * numbers and the boss award. The award handler checks the login field, marks the award as taken,
 * then lets grant add the gift to the stored totals and copy the results into the answer.
 * takeTotals works the other way round, reading totals out of a finished answer and storing them
 * in the account.
 */
#include "tools/devserver/Account.h"

#include "network/QXUpwardProtocol.h"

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
constexpr AwardGift kBossGift{1002, 0, 40, 0};     // "成长礼包"

// The answer is filled by reading the state back, so it holds new totals and not the amounts
// granted: with silver at 100, kBossGift stores 140 and answers 140.
void grant(AccountState& state, const AwardGift& gift, amf::Value& answer) {
  state.set("gold", state.getInt("gold") + gift.gold);
  state.set("silver", state.getInt("silver") + gift.silver);
  state.set("energy", state.getInt("energy") + gift.energy);
  answer.set("gold", state.getInt("gold"));
  answer.set("silver", state.getInt("silver"));
  answer.set("energy", state.getInt("energy"));
  answer.set("gifts", amf::Value::array({gift.id}));
}

}  // namespace

void takeTotals(AccountState& state, const amf::Value& answer) {
  for (const auto& [wire, login] : {std::pair<const char*, const char*>{"gold", "gold"}, {"silver", "silver"},
                                    {"exp", "exp"}, {"manor_lv", "manorLvl"}, {"energy", "energy"},
                                    {"equipmentFragment", "equipmentFragment"}}) {
    // A total that the answer omits or gives as a non-number keeps its stored value.
    if (answer[wire].isNumber()) state.set(login, answer[wire].toInt());
  }
}

void addHandlers(HandlerTable& table) {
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
    // getInt gives 0 for a missing field, so without the is_number test an account lacking the
    // field would seem to have an award waiting.
    if (!state.get("bossAwardState").is_number() || state.getInt("bossAwardState") != 0)
      return HandlerAnswer::refusal(NO_AWARD, "no boss award waits");
    // From here on a repeated request meets the refusal above.
    state.set("bossAwardState", 1);
    amf::Value body = ok(amf::Value::object({{"bossAwardState", 1}}));
    grant(state, kBossGift, body);
    return HandlerAnswer::answer(std::move(body));
  };
}

}  // namespace account
