/*
 * Runs the boss fight as a cycle on each account. A start needs an open daily window and no
 * cool-down, the end adds the reported damage and begins the cool-down, and gold buys inspires or
 * ends the wait early. The progress is kept in the account's own boss fields; bossFighting ties an
 * end to its start, and bossFights also serves as the number by which a delayed notice recognises
 * its fight. The ranking is built anew for each request from fixed bots and the accounts that have
 * done damage.
 */
#include "tools/devserver/Boss.h"

#include <algorithm>

#include "network/ProtocolErrorCode.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Clock.h"
#include "tools/devserver/ContentTable.h"

namespace amf = runtime::amf;
using nlohmann::json;

namespace boss {

namespace {

struct Bot {
  const char* id;
  const char* name;
  std::int32_t level;
  std::int32_t damage;
};
constexpr Bot kBots[] = {{"b1", "勇者阿强", 45, 52000}, {"b2", "月光骑士", 42, 31000}, {"b3", "<b>风</b>之子", 40, 9000}};

// "12:30" becomes 750. Text without a colon gives 0, so a row with two empty cells becomes the
// window 0 to 0, which is never open. Text around the colon that does not start with a number
// makes std::stoi throw.
std::int32_t minutesOf(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) return 0;
  return std::stoi(text.substr(0, colon)) * 60 + std::stoi(text.substr(colon + 1));
}

struct Ranked {
  std::string id;
  std::string name;
  std::int32_t level = 0;
  std::int32_t damage = 0;
  std::int32_t fights = 0;
};

// Accounts without damage are left out, so a caller must expect not to find every account in the
// rows.
std::vector<Ranked> ranking(const std::vector<const AccountState*>& accounts) {
  std::vector<Ranked> rows;
  for (const Bot& bot : kBots) rows.push_back({bot.id, bot.name, bot.level, bot.damage, 1});
  for (const AccountState* account : accounts)
    if (account->bossDamage > 0)
      rows.push_back({account->userid(), account->get("userName").is_string() ? account->get("userName").get<std::string>() : "",
                      account->getInt("manorLvl"), account->bossDamage, account->bossFights});
  // The sort is stable and the bots were added first, so on equal damage a bot stands above an
  // account: 31000 ranks right behind b2.
  std::stable_sort(rows.begin(), rows.end(), [](const Ranked& a, const Ranked& b) { return a.damage > b.damage; });
  return rows;
}

// Ranks start at 1; 0 means the user is not in the rows.
std::int32_t rankOf(const std::vector<Ranked>& rows, const std::string& userid) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].id == userid) return static_cast<std::int32_t>(i + 1);
  return 0;
}

// Rounds up to whole seconds, so 1 ms left still counts as 1 and the result is 0 only once the
// time has passed. The handlers use that 0 as their test for "no cool-down".
std::int32_t coolLeft(const AccountState& state, std::int64_t now) {
  return static_cast<std::int32_t>(std::max<std::int64_t>(0, (state.bossCoolUntilMs - now + 999) / 1000));
}

HandlerAnswer refuse(std::int32_t code, std::string why) { return HandlerAnswer::refusal(code, std::move(why)); }

}  // namespace

// Only the windows are filled from the table; coolSeconds keeps its initial value.
BossBook BossBook::fromContent(const std::filesystem::path& content) {
  BossBook book;
  for (const auto& row : contenttable::readTable(content / "rsc/settings/base_data/daily_activity.txt"))
    book.windows.push_back({minutesOf(contenttable::cell(row, "everyday_start")), minutesOf(contenttable::cell(row, "everyday_end"))});
  return book;
}

// The end minute is outside: a window from 12:00 to 12:30 is open from minute 720 through 749, in
// local time. A window's start must lie before its end within one day, or no minute matches.
bool BossBook::windowOpen(std::int64_t ms) const {
  const runtime::CalendarTime t = runtime::Clock::localTime(ms);
  const std::int32_t minute = t.hour * 60 + t.minute;
  return std::any_of(windows.begin(), windows.end(),
                     [minute](const Window& w) { return w.startMinute <= minute && minute < w.endMinute; });
}

// For a window ending at 12:30, the time 12:29:30 gives 45000000 - 44970000 = 30000 ms. If windows
// overlap, the first one in table order counts; outside all of them the result is 0.
std::int64_t BossBook::msToWindowEnd(std::int64_t ms) const {
  const runtime::CalendarTime t = runtime::Clock::localTime(ms);
  const std::int32_t minute = t.hour * 60 + t.minute;
  const std::int64_t intoDay = ((std::int64_t{minute} * 60) + t.second) * 1000 + t.millisecond;
  for (const Window& w : windows)
    if (w.startMinute <= minute && minute < w.endMinute) return std::int64_t{w.endMinute} * 60'000 - intoDay;
  return 0;
}

// The first inspire costs 10, the second 20, the third 30.
std::int32_t inspirePrice(std::int32_t bought) { return 10 * (bought + 1); }

void addHandlers(HandlerTable& table, std::shared_ptr<const BossBook> book, NowMs wallMs, AllAccounts accounts) {
  using Up = QXUpwardProtocol;
  using E = ProtocolErrorCode;
  table[Up::BOSS_BATTLE_INFO] = [wallMs](AccountState& state, const amf::Value&) {
    return HandlerAnswer::answer(amf::Value::object(
        {{"result", 888}, {"battleCd", coolLeft(state, wallMs())}, {"inspireCount", state.bossInspires}}));
  };
  table[Up::BOSS_BATTLE_BUY_INSPIRE] = [](AccountState& state, const amf::Value&) {
    if (state.bossInspires >= INSPIRE_MAX) return refuse(E::BOSS_BATTLE_LVL_ERROR, "inspires at their most");
    // Priced by the count before this purchase, so it has to be read ahead of the increment below.
    const std::int32_t price = inspirePrice(state.bossInspires);
    const std::int32_t gold = state.getInt("gold");
    if (gold < price) return refuse(E::BOSS_BATTLE_LVL_ERROR, "gold " + std::to_string(gold) + " < " + std::to_string(price));
    state.set("gold", gold - price);
    ++state.bossInspires;
    return HandlerAnswer::answer(
        amf::Value::object({{"result", 888}, {"gold", gold - price}, {"inspireCount", state.bossInspires}}));
  };
  table[Up::CLEAR_BOSS_BATTLE_CD] = [book, wallMs](AccountState& state, const amf::Value&) {
    const std::int64_t now = wallMs();
    // Outside a window the request is refused even while a cool-down is running, so no gold is
    // spent when no fight could start.
    if (!book->windowOpen(now) || coolLeft(state, now) == 0) return refuse(E::DONT_CLEAR_BOSS_BATTLE_CD, "nothing to clear");
    const std::int32_t gold = state.getInt("gold");
    if (gold < CLEAR_PRICE) return refuse(E::DONT_CLEAR_BOSS_BATTLE_CD, "gold " + std::to_string(gold));
    state.set("gold", gold - CLEAR_PRICE);
    // A time in the past makes coolLeft return 0, which lets the next start through.
    state.bossCoolUntilMs = 0;
    return HandlerAnswer::answer(amf::Value::object({{"result", 888}, {"gold", gold - CLEAR_PRICE}, {"battleCd", 0}}));
  };
  table[Up::BOSS_BATTLE_START] = [book, wallMs](AccountState& state, const amf::Value&) {
    const std::int64_t now = wallMs();
    if (!book->windowOpen(now)) return refuse(E::BOSS_BATTLE_NOT_BEGIN, "no boss window open");
    if (coolLeft(state, now) > 0) return refuse(E::BOSS_BATTLE_COOL_TIME_CD, "cool-down " + std::to_string(coolLeft(state, now)) + " s");
    state.bossFighting = true;
    HandlerAnswer answer = HandlerAnswer::answer(amf::Value::object(
        {{"result", 888}, {"manorLvlAvg", std::max(1, state.getInt("manorLvl"))}, {"battleCount", state.bossFights}}));
    // The window's end stops a fight still running; one ended before hears nothing.
    const std::int32_t fight = state.bossFights;
    answer.later.push_back({book->msToWindowEnd(now), QXUpwardProtocol::BOSS_BATTLE_COMPEL_END_COMMAND,
                            [fight](AccountState& account) -> std::optional<amf::Value> {
                              // The flag alone is not enough. If fight 4 has ended and another has
                              // begun, bossFighting is true again, but bossFights is 5 and no
                              // longer matches the captured 4.
                              if (!account.bossFighting || account.bossFights != fight) return std::nullopt;
                              // The flag stays set, so the client's end request after this notice
                              // still finds its fight and is counted.
                              return amf::Value::object({{"result", 888}});
                            }});
    return answer;
  };
  table[Up::BOSS_BATTLE_END] = [book, wallMs](AccountState& state, const amf::Value& request) {
    // The window is not checked here, so a fight that outlasted it can still be ended.
    if (!state.bossFighting) return refuse(E::BOSS_BATTLE_DONT_END, "no boss fight started");
    state.bossFighting = false;
    // A client reports its own damage; the dev server only bounds it.
    const double reported = request["hurtValue"].toNumber();
    // The bounds are tested before the cast, because converting a double outside the int32 range
    // is undefined. Zero, negative, NaN and values from 1e9 up all count as 0 damage, yet the
    // fight itself still counts.
    const std::int32_t hurt = reported > 0 && reported < 1e9 ? static_cast<std::int32_t>(reported) : 0;
    state.bossDamage += hurt;
    ++state.bossFights;
    // The cool-down runs from the end of the fight, not from its start.
    state.bossCoolUntilMs = wallMs() + std::int64_t{book->coolSeconds} * 1000;
    state.set("bossAwardState", 0);
    return HandlerAnswer::answer(amf::Value::object({{"result", 888},
                                                     {"battleCd", book->coolSeconds},
                                                     {"battleCount", state.bossFights},
                                                     {"inspireCount", state.bossInspires},
                                                     {"hurtValue", hurt},
                                                     {"battleState", request["battleState"].toBool()}}));
  };
  table[Up::BOSS_RANK_LIST] = [accounts](AccountState& state, const amf::Value&) {
    const std::vector<Ranked> rows = ranking(accounts());
    amf::Value list = amf::Value::array(std::vector<amf::Value>{});
    // The list stops at ten rows, but the player's own rank below is looked up in all of them, so
    // "myRank" can be 14 without a matching row.
    for (std::size_t i = 0; i < rows.size() && i < 10; ++i)
      list.push(amf::Value::object({{"bossId", 1},
                                    {"userId", rows[i].id},
                                    {"userName", rows[i].name},
                                    {"userLvl", rows[i].level},
                                    {"hurtValue", rows[i].damage},
                                    {"userRank", static_cast<std::int32_t>(i + 1)},
                                    {"battleCount", rows[i].fights}}));
    const std::int32_t mine = state.bossDamage > 0 ? rankOf(rows, state.userid()) : 0;
    return HandlerAnswer::answer(amf::Value::object(
        {{"result", 888}, {"bossRankArr", list}, {"myHurt", state.bossDamage}, {"myRank", mine}, {"isActive", true}}));
  };
}

}  // namespace boss
