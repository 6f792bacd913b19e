/*
 * Keeps one ranking of fixed bots and session accounts and answers the arena requests: showing the
 * list, challenging, collecting results, buying attempts and worshipping. The ranking is built on
 * first use; after that the handlers work through pointers into it, while per-account counters,
 * cool-down and pending gifts live in the account's state. A challenge simulates the whole battle
 * at once, swaps ranks, starts the cool-down and leaves a result gift. That gift must be collected
 * before the next challenge is accepted, so the client has to alternate the two requests.
 */
#include "tools/devserver/Arena.h"

#include <algorithm>
#include <cmath>

#include "network/ProtocolErrorCode.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/numbers.h"
#include "security/QXRandomSeed.h"
#include "tools/devserver/ContentTable.h"

namespace amf = runtime::amf;
using nlohmann::json;

namespace arena {

namespace {

constexpr std::int32_t kListAbove = 4;   // the challenge list: this many above the player, the player, one below
constexpr std::size_t kElites = 10;
// Bounds a battle that neither side finishes. At the cap the target still has a warrior standing,
// so the challenger counts as the loser.
constexpr int kMaxRows = 400;
// The generator reads the last digits of seed x draw count: a seed with many of them.
constexpr double kSeedBase = 12345.6789;
constexpr double kSeedStep = 977.131;

// The zero defaults matter: a result gift whose id is not in the table pays out as an empty Gift.
struct Gift {
  std::int32_t silver = 0, fragment = 0, honour = 0;
};

// What the answers read of the content: gifts, rank bands.
struct Book {
  std::map<std::int32_t, Gift> gifts;
  std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, std::int32_t>> bands;  // (min, max) -> gift

  // Runs once, when the handlers are registered; edits to the two tables are not seen until
  // registration runs again.
  static Book read() {
    Book book;
    const std::filesystem::path base = QX_DEVSERVER_BASE_DATA;
    using contenttable::number;
    for (const auto& row : contenttable::readTable(base / "gift_info.txt"))
      book.gifts[number(row, "id")] = {number(row, "award_silver"), number(row, "equipment_fragment"), number(row, "honour_point")};
    for (const auto& row : contenttable::readTable(base / "arena_award.txt"))
      book.bands.push_back({{number(row, "min"), number(row, "max")}, number(row, "gift_id")});
    return book;
  }
  // Both ends of a band are inclusive and the first matching row wins, so row order decides
  // between overlapping bands. A rank outside the bands gives 0, which the reward handler treats
  // as nothing to claim.
  std::int32_t bandGift(std::int32_t rank) const {
    for (const auto& [range, gift] : bands)
      if (range.first <= rank && rank <= range.second) return gift;
    return 0;
  }
};

// Gifts shown by the client's "arena_battle_award" formula, by outcome.
std::int32_t resultGift(std::int32_t outcome) { return outcome == 2 ? 7103 : outcome == 1 ? 7101 : 7102; }

// VIP level 0 may buy once, level 3 seven times.
std::int32_t maxBuys(std::int32_t vip) { return 1 + vip * 2; }
// The price climbs with each purchase: 2 gold, then 4, then 6.
std::int32_t buyCost(std::int32_t bought) { return 2 + bought * 2; }
// Two gold per started minute: 61 seconds cost 4, 60 seconds cost 2, and no cool-down costs
// nothing.
std::int32_t clearCost(std::int32_t seconds) { return static_cast<std::int32_t>(std::ceil(seconds / 60.0)) * 2; }

// Uses the same health and attack formulas as Arena::line, so bots and accounts fight on one
// scale. Level 2 gives 500 health and 76 attack, level 30 gives 1900 and 300.
Fighter bot(std::int32_t id, std::int32_t uid, const char* name, std::int32_t lvl) {
  return {id, uid, name, lvl, 400 + lvl * 50, 60 + lvl * 8, 1, 0};
}

std::vector<Entry> bots() {
  std::vector<Entry> out;
  const char* names[] = {"森林之王", "白鹿骑士", "月光法师", "铁甲卫士", "风语者", "晨星", "幽谷猎手", "雪原狼",
                         "红莲剑客", "蓝羽", "<b>坏</b>骑士", "南瓜头", "灰烬", "青苔"};
  // Runs parallel to the names array; the loop takes its length from here, so both must grow
  // together. The ranks must stay distinct, since join() only moves accounts out of the way, not
  // bots.
  const std::int32_t ranks[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 116, 117, 118, 121};
  for (std::size_t i = 0; i < std::size(ranks); ++i) {
    Entry e;
    e.userId = "b0b" + std::to_string(i + 1);
    e.name = names[i];
    e.rank = ranks[i];
    // This is the level shown in the lists, separate from the warriors' level below. Rank 1 shows
    // 39 and rank 10 shows 30; the low ranks cycle through 8 to 11.
    e.lvl = ranks[i] <= 10 ? 40 - ranks[i] : 8 + static_cast<std::int32_t>(i % 4);
    e.worshipCount = ranks[i] <= 10 ? 100 - ranks[i] * 7 : 0;
    // Steps of ten leave room for each bot's two warriors, so their ids never overlap: the first
    // bot has 9001 and 9002, the second 9011 and 9012.
    const std::int32_t uid = 9000 + static_cast<std::int32_t>(i) * 10;
    // Low-ranked bots are weak (a first challenge can be won); one of them has a warrior known by its kind's name.
    const std::int32_t lvl = ranks[i] <= 10 ? 30 : 2 + static_cast<std::int32_t>(i % 3);
    e.warriors = {bot(10001, uid + 1, i == 11 ? "" : "弓手", lvl), bot(12001, uid + 2, "骑士", lvl)};
    out.push_back(std::move(e));
  }
  return out;
}

std::int32_t vipOf(const AccountState& state) { return state.getInt("gameVipLevel"); }

std::int32_t coolSeconds(const AccountState& state, std::int64_t nowMs) {
  if (state.arenaCoolUntilMs <= nowMs) return 0;
  // Rounds up, so a cool-down with 1 ms left still reports 1 second. Zero therefore means it has
  // really ended, which the challenge handler relies on.
  return static_cast<std::int32_t>((state.arenaCoolUntilMs - nowMs + 999) / 1000);
}

// The shared tail of the challenge, purchase and cool-down answers. Call it after changing the
// state, as it reads the values at that moment.
amf::Value counters(const AccountState& state, std::int64_t nowMs) {
  return amf::Value::object({{"result", 888},
                             {"sportsCd", coolSeconds(state, nowMs)},
                             {"sportsBuyCount", state.getInt("sportsBuyCount")},
                             {"sportsCount", state.getInt("sportsCount")},
                             {"gold", state.getInt("gold")}});
}

amf::Value player(const Entry& e) {
  return amf::Value::object({{"userId", e.userId}, {"name", e.name}, {"rank", e.rank}, {"targetId", e.targetId},
                             {"lvl", e.lvl}, {"fightCapacity", e.lvl * 120}, {"worshipCount", e.worshipCount}});
}

amf::Value warriorWire(const Fighter& f, bool robbed) {
  amf::Value w = amf::Value::object({{"robState", robbed ? 1 : 0}, {"lvl", f.lvl}, {"userWarriorId", f.userWarriorId},
                                     {"warriorId", f.warriorId}, {"totalHP", f.totalHP}, {"current_skin", f.skin},
                                     {"talent1", 0}, {"talent2", 0}, {"talent3", 0}, {"talent4", 0}});
  // The name is left out rather than sent empty; the bot warrior with the empty name takes this
  // path.
  if (!f.warriorName.empty()) w.set("warriorName", f.warriorName);
  return w;
}

// A null state, as passed for bots, yields one fixed princess. For an account only the first two
// princesses are sent, and keys they lack become 0.
amf::Value princessWire(const AccountState* state) {
  std::vector<amf::Value> out;
  if (state == nullptr) {
    out.push_back(amf::Value::object({{"impression", 10}, {"lvl", 5}, {"princessId", 1}, {"userPrincessId", 1},
                                      {"skill1Point", 0}, {"skill2Point", 0}, {"skill3Point", 0}, {"skill4Point", 2}}));
    return amf::Value::array(std::move(out));
  }
  const json list = state->get("princess");
  for (std::size_t i = 0; list.is_array() && i < list.size() && i < 2; ++i) {
    const json& p = list[i];
    auto n = [&](const char* key) { return p.contains(key) ? p[key].get<std::int32_t>() : 0; };
    out.push_back(amf::Value::object({{"impression", n("impression")}, {"lvl", n("lvl")}, {"princessId", n("princessId")},
                                      {"userPrincessId", n("userPrincessId")}, {"skill1Point", n("skill1Point")},
                                      {"skill2Point", n("skill2Point")}, {"skill3Point", n("skill3Point")},
                                      {"skill4Point", n("skill4Point")}}));
  }
  return amf::Value::array(std::move(out));
}

// Each row holds the attacker's user id, its warrior's id, the hit code, the damage dealt, a kill
// flag and the attacking side's kill streak.
struct Fight {
  std::vector<amf::Value> rows;
  bool challengerWon = false;
  std::int32_t challengerFallen = 0;
};

// Front against front, the challenger first, turn about, until a side has no warrior left.
Fight fight(const std::string& challengerId, std::vector<Fighter> mine, const std::string& targetId, std::vector<Fighter> theirs,
            std::uint32_t seed) {
  // The same seed and lines replay the same battle, because the randomness comes from this
  // generator alone.
  QXRandomSeed rng(kSeedBase + seed * kSeedStep);
  struct Side {
    const std::string* id;
    std::vector<Fighter>* line;
    std::size_t front = 0;
    double hp = 0;
    std::int32_t streak = 0;
  };
  Side sides[2] = {{&challengerId, &mine}, {&targetId, &theirs}};
  for (Side& s : sides)
    if (!s.line->empty()) s.hp = s.line->front().totalHP;
  Fight out;
  int turn = 0;
  while (sides[0].front < mine.size() && sides[1].front < theirs.size() && out.rows.size() < kMaxRows) {
    Side& a = sides[turn];
    Side& d = sides[1 - turn];
    // Stays valid through a kill, since only the defender's front moves; the row below still names
    // the warrior that struck.
    const Fighter& fa = (*a.line)[a.front];
    const double r = rng.rand();
    std::int32_t code = 1;
    // Drawn before the hit code is chosen, so every turn uses two draws whatever its outcome.
    // Skipping it for some codes would shift the rest of the battle.
    double damage = fa.attack * rng.betweenNumber(0.8, 1.2);
    // The bounds are cumulative: 10% miss, 12% double damage, 5% exactly the attack value, 2% take
    // all remaining health, 11% one and a half times, and the other 60% keep the varied hit. A
    // draw of 0.25 gives code 5, one of 0.35 gives code 2.
    if (r < 0.10) code = 3, damage = 0;
    else if (r < 0.22) code = 4, damage = fa.attack * 2.0;
    else if (r < 0.27) code = 5, damage = fa.attack;
    else if (r < 0.29) code = 6, damage = d.hp;
    else if (r < 0.40) code = 2, damage = fa.attack * 1.5;
    // Rounding up keeps health a whole number, so code 6 brings it to exactly zero and registers
    // as a kill.
    const std::int32_t dealt = std::max(0, runtime::cutInt32(std::ceil(damage)));
    d.hp -= dealt;
    const bool kill = d.hp <= 0;
    std::int32_t winNum = 0;
    if (kill) {
      // The streak belongs to the side and resets when its own front warrior falls. The winner
      // keeps its remaining health for the next opponent; only the newcomer starts at full health.
      winNum = ++a.streak;
      d.streak = 0;
      if (++d.front < d.line->size()) d.hp = (*d.line)[d.front].totalHP;
      // Side 1 is the target, so a kill on its turn is a challenger's loss. The challenge handler
      // allows a robbery only when this stays 0.
      if (turn == 1) ++out.challengerFallen;
    }
    out.rows.push_back(amf::Value::array({*a.id, fa.userWarriorId, code, dealt, kill ? 1 : 0, winNum}));
    turn = 1 - turn;
  }
  out.challengerWon = sides[1].front >= theirs.size();
  return out;
}

// Relies on line() leaving robbedUntilMs at 0 once a robbery has expired, so no clock is needed
// here.
std::vector<Fighter> fighting(const std::vector<Fighter>& line) {
  std::vector<Fighter> out;
  for (const Fighter& f : line)
    if (f.robbedUntilMs == 0) out.push_back(f);
  return out;
}

// Unlike fighting(), keeps robbed warriors and flags them, so the client sees the full line.
amf::Value wireLine(const std::vector<Fighter>& line) {
  std::vector<amf::Value> out;
  for (const Fighter& f : line) out.push_back(warriorWire(f, f.robbedUntilMs != 0));
  return amf::Value::array(std::move(out));
}

}  // namespace

Arena::Arena(AccountLookup lookup, std::vector<std::string> accountIds, std::function<std::int64_t()> clock)
    : accounts(std::move(lookup)), nowMs(std::move(clock)), accountIds_(std::move(accountIds)) {}

// Runs its body once, on the first lookup. Names, levels and starting ranks of the accounts are
// copied then and not refreshed, while line() reads their warriors anew each time. Lookups hand
// out pointers into entries_, so growing it later would invalidate them.
void Arena::join() {
  if (joined_) return;
  joined_ = true;
  entries_ = bots();
  for (const std::string& id : accountIds_) {
    const AccountState* state = accounts(id);
    if (state == nullptr) continue;
    Entry e;
    e.userId = id;
    e.name = state->get("userName").is_string() ? state->get("userName").get<std::string>() : id;
    e.lvl = state->getInt("manorLvl");
    // Makes line() read the account's own warriors, and lets the entry be robbed and notified
    // after a lost challenge.
    e.bot = false;
    std::int32_t rank = state->getInt("myRank");
    const auto taken = [&](std::int32_t r) {
      return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& other) { return other.rank == r; });
    };
    // Accounts without a rank start from 200, and a taken rank moves down to the next free one. An
    // account asking for 116 lands on 119, since bots hold 116 to 118; a second unranked account
    // gets 201.
    if (rank <= 0) rank = 200;
    while (taken(rank)) ++rank;
    e.rank = rank;
    entries_.push_back(std::move(e));
  }
  // Numbered by position after everyone has joined: the bots get 5001 to 5014 and the first
  // account 5015. The id stays with the entry when ranks swap.
  for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i].targetId = 5001 + static_cast<std::int32_t>(i);
}

Entry* Arena::byUser(const std::string& userId) {
  join();
  for (Entry& e : entries_)
    if (e.userId == userId) return &e;
  return nullptr;
}

Entry* Arena::byTarget(std::int32_t targetId) {
  join();
  for (Entry& e : entries_)
    if (e.targetId == targetId) return &e;
  return nullptr;
}

// Sorts pointers, not entries, so entries_ keeps its order and pointers held by callers stay good.
std::vector<Entry*> Arena::byRank() {
  join();
  std::vector<Entry*> out;
  for (Entry& e : entries_) out.push_back(&e);
  std::stable_sort(out.begin(), out.end(), [](const Entry* a, const Entry* b) { return a->rank < b->rank; });
  return out;
}

// Returns copies with robbed warriors included but marked; pass the result through fighting()
// before a battle. An account without a warrior list yields an empty line.
std::vector<Fighter> Arena::line(const Entry& entry) {
  if (entry.bot) return entry.warriors;
  std::vector<Fighter> out;
  const AccountState* state = accounts(entry.userId);
  const json list = state ? state->get("warriors") : json();
  const std::int64_t now = nowMs();
  for (std::size_t i = 0; list.is_array() && i < list.size(); ++i) {
    const json& w = list[i];
    auto n = [&](const char* key) { return w.contains(key) && w[key].is_number() ? w[key].get<std::int32_t>() : 0; };
    Fighter f{n("warriorId"), n("userWarriorId"), w.value("warriorName", std::string()), std::max(1, n("lvl")), 0, 0,
              std::max(1, n("currentSkin")), 0};
    // Each point of hitPointPotential adds 10 health: level 10 with 5 points gives 950.
    f.totalHP = 400 + f.lvl * 50 + n("hitPointPotential") * 10;
    f.attack = 60 + f.lvl * 8;
    const auto robbed = entry.robbed.find(f.userWarriorId);
    // An expired robbery stays in the map but is ignored here, so the warrior returns to battle
    // without any cleanup.
    if (robbed != entry.robbed.end() && robbed->second > now) f.robbedUntilMs = robbed->second;
    out.push_back(std::move(f));
  }
  return out;
}

void addHandlers(HandlerTable& table, std::shared_ptr<Arena> arena) {
  // Shared by the handlers that capture it, which keeps the tables alive as long as they are
  // registered.
  auto book = std::make_shared<const Book>(Book::read());
  table[QXUpwardProtocol::SPORTS_SHOW] = [arena, book](AccountState& state, const amf::Value&) {
    Entry* me = arena->byUser(state.userid());
    if (me == nullptr) return HandlerAnswer::refusal(NO_SUCH_TARGET, "no arena entry for " + state.userid());
    // A negative id means the reward is undecided, so the first show fixes it by the current rank.
    // Claiming sets it to 0, not below, which keeps later shows from granting it again.
    if (state.arenaRewardGiftId < 0) state.arenaRewardGiftId = book->bandGift(me->rank);
    std::vector<amf::Value> list, top;
    const std::vector<Entry*> ranked = arena->byRank();
    const auto at = std::find(ranked.begin(), ranked.end(), me) - ranked.begin();
    // Clipped at both ends of the ranking: a player at index 14 sees 10 to 15, the leader only
    // itself and the next one.
    for (auto i = std::max<std::ptrdiff_t>(0, at - kListAbove); i < static_cast<std::ptrdiff_t>(ranked.size()) && i <= at + 1; ++i)
      list.push_back(player(*ranked[static_cast<std::size_t>(i)]));
    for (std::size_t i = 0; i < ranked.size() && i < 3; ++i) top.push_back(player(*ranked[i]));
    std::int32_t robTime = 0, robWarrior = 0;
    std::string robber;
    const std::int64_t now = arena->nowMs();
    // If several robberies still run, the last one visited is reported. The warrior id stays 0
    // when the account no longer has that warrior.
    for (const auto& [uid, until] : me->robbed)
      if (until > now) {
        robTime = static_cast<std::int32_t>((until - now) / 1000);
        for (const Fighter& f : arena->line(*me))
          if (f.userWarriorId == uid) robWarrior = f.warriorId;
        robber = me->robbedBy;
      }
    state.set("myRank", me->rank);
    return HandlerAnswer::answer(amf::Value::object(
        {{"result", 888}, {"yesterdayRank", me->rank}, {"sportsList", amf::Value::array(std::move(list))},
         {"rank_top_3", amf::Value::array(std::move(top))}, {"rank", me->rank}, {"sportAwardId", state.arenaRewardGiftId},
         {"winCount", state.getInt("winCount")}, {"robTime", robTime}, {"robWarriorId", robWarrior}, {"whoRobIam", robber},
         {"stageNum", 0}}));
  };
  table[QXUpwardProtocol::SPORTS_CHALLENGE] = [arena](AccountState& state, const amf::Value& request) {
    // Checked first, so an uncollected gift cannot be overwritten by the next battle. The refusals
    // below also come before any change, so a refused request costs no attempt.
    if (state.arenaResultGift != 0)
      return HandlerAnswer::refusal(ProtocolErrorCode::YOU_CHALLENGING, "the last challenge's result is not collected");
    Entry* me = arena->byUser(state.userid());
    Entry* target = arena->byTarget(request["targetId"].toInt());
    if (me == nullptr || target == nullptr || target == me)
      return HandlerAnswer::refusal(NO_SUCH_TARGET, "no such target " + request["targetId"].toText());
    const std::int64_t now = arena->nowMs();
    if (coolSeconds(state, now) > 0) return HandlerAnswer::refusal(ARENA_COOLING, "cooling down");
    // sportsCount counts attempts used, not attempts left; buying one lowers it.
    if (state.getInt("sportsCount") >= ORIGINAL_CHALLENGES) return HandlerAnswer::refusal(NO_CHALLENGES_LEFT, "no challenges left");
    const std::vector<Fighter> mine = arena->line(*me), theirs = arena->line(*target);
    // The counter is shared by all accounts and rises only for battles actually fought, giving
    // each a new seed.
    const Fight result = fight(me->userId, fighting(mine), target->userId, fighting(theirs), ++arena->challenges);
    std::int32_t outcome = result.challengerWon ? 1 : 0;
    std::string robbedName;
    HandlerAnswer answer;
    // Robbery needs an account as target and a win without a fallen warrior. It takes the first
    // warrior that was able to fight; if there was none, the loop does nothing and the outcome
    // stays a plain win.
    if (result.challengerWon && !target->bot && result.challengerFallen == 0) {
      for (const Fighter& f : fighting(theirs)) {
        outcome = 2;
        robbedName = f.warriorName;
        target->robbed[f.userWarriorId] = now + ROB_SECONDS * 1000LL;
        target->robbedBy = me->name;
        answer.toPlayers.push_back({target->userId, QXDownwardProtocol::SEND_BATTLE_REPORT,
                                    amf::Value::object({{"result", 888}, {"robTime", ROB_SECONDS}, {"robWarriorId", f.warriorId},
                                                        {"whoRobIam", me->name}, {"whoRobIam_Id", me->userId}})});
        break;
      }
    }
    if (result.challengerWon) {
      state.set("winCount", state.getInt("winCount") + 1);
      // Ranks change hands only when the target stood higher, and swapping keeps them unique.
      // Beating rank 116 from 200 leaves the target at 200. A target account's own myRank field
      // follows at its next show request.
      if (target->rank < me->rank) std::swap(target->rank, me->rank);
      state.set("myRank", me->rank);
    }
    state.set("sportsCount", state.getInt("sportsCount") + 1);
    // Set after a win and a loss alike, and before counters() below, so the answer already carries
    // the new cool-down.
    state.arenaCoolUntilMs = now + COOL_DOWN_SECONDS * 1000LL;
    state.arenaResultGift = resultGift(outcome);
    amf::Value body = counters(state, now);
    body.set("warrior", wireLine(mine));
    // Uses the line taken before the battle, so a warrior robbed just now still appears as not
    // robbed.
    body.set("tagwarrior", wireLine(theirs));
    body.set("princess", princessWire(&state));
    body.set("tagprincess", princessWire(target->bot ? nullptr : arena->accounts(target->userId)));
    body.set("battle_report", amf::Value::array(result.rows));
    body.set("battle_win_uid", result.challengerWon ? me->userId : target->userId);
    body.set("myTargetId", me->targetId);
    body.set("defierTargetId", target->targetId);
    body.set("winCount", state.getInt("winCount"));
    body.set("my_fightCapacity", me->lvl * 120);
    body.set("tag_fightCapacity", target->lvl * 120);
    body.set("isHistory", 0);
    body.set("isRob", outcome);
    body.set("robWarriorName", robbedName);
    body.set("robUserName", target->name);
    answer.body = std::move(body);
    return answer;
  };
  table[QXUpwardProtocol::SPORTS_RESULT] = [book](AccountState& state, const amf::Value&) {
    const auto gift = book->gifts.find(state.arenaResultGift);
    if (state.arenaResultGift == 0) return HandlerAnswer::refusal(NOTHING_TO_CLAIM, "no challenge result to collect");
    state.arenaResultGift = 0;
    // An id missing from the table pays nothing but is still cleared above; otherwise the account
    // could never challenge again.
    const Gift g = gift == book->gifts.end() ? Gift{} : gift->second;
    state.set("silver", state.getInt("silver") + g.silver);
    state.set("equipmentFragment", state.getInt("equipmentFragment") + g.fragment);
    state.set("honourPoint", state.getInt("honourPoint") + g.honour);
    return HandlerAnswer::answer(amf::Value::object({{"result", 888}, {"silver", state.getInt("silver")},
                                                     {"equipmentFragment", state.getInt("equipmentFragment")},
                                                     {"honourPoint", state.getInt("honourPoint")}}));
  };
  table[QXUpwardProtocol::SPORTS_BUY_COUNT] = [arena](AccountState& state, const amf::Value&) {
    const std::int32_t bought = state.getInt("sportsBuyCount");
    if (bought >= maxBuys(vipOf(state))) return HandlerAnswer::refusal(BUY_LIMIT, "buy limit reached");
    const std::int32_t cost = buyCost(bought);
    if (state.getInt("gold") < cost) return HandlerAnswer::refusal(GOLD_LACKING, "gold " + std::to_string(state.getInt("gold")));
    state.set("gold", state.getInt("gold") - cost);
    state.set("sportsBuyCount", bought + 1);
    // Gives back one used attempt. Bought before any challenge, it takes the count to -1, which
    // allows one more than the usual number.
    state.set("sportsCount", state.getInt("sportsCount") - 1);
    return HandlerAnswer::answer(counters(state, arena->nowMs()));
  };
  table[QXUpwardProtocol::SPORTS_CD] = [arena](AccountState& state, const amf::Value&) {
    const std::int64_t now = arena->nowMs();
    // Without a running cool-down the cost is 0 and the request succeeds unchanged.
    const std::int32_t cost = clearCost(coolSeconds(state, now));
    if (state.getInt("gold") < cost) return HandlerAnswer::refusal(GOLD_LACKING, "gold " + std::to_string(state.getInt("gold")));
    state.set("gold", state.getInt("gold") - cost);
    state.arenaCoolUntilMs = 0;
    return HandlerAnswer::answer(counters(state, now));
  };
  table[QXUpwardProtocol::SPORTS_AWARD] = [book](AccountState& state, const amf::Value&) {
    const auto gift = book->gifts.find(state.arenaRewardGiftId);
    // Unlike the challenge result, a reward missing from the table is refused and stays pending.
    if (state.arenaRewardGiftId <= 0 || gift == book->gifts.end())
      return HandlerAnswer::refusal(NOTHING_TO_CLAIM, "no rank reward pending");
    state.arenaRewardGiftId = 0;
    state.set("silver", state.getInt("silver") + gift->second.silver);
    state.set("equipmentFragment", state.getInt("equipmentFragment") + gift->second.fragment);
    state.set("honourPoint", state.getInt("honourPoint") + gift->second.honour);
    return HandlerAnswer::answer(amf::Value::object({{"result", 888}, {"sportAwardId", 0}, {"silver", state.getInt("silver")},
                                                     {"equipmentFragment", state.getInt("equipmentFragment")},
                                                     {"honourPoint", state.getInt("honourPoint")}}));
  };
  // Built anew on each call, so the worship answer, which calls it after raising the count, shows
  // the new value.
  const auto eliteList = [arena] {
    std::vector<amf::Value> out;
    for (const Entry* e : arena->byRank()) {
      if (out.size() == kElites) break;
      out.push_back(player(*e));
    }
    return amf::Value::array(std::move(out));
  };
  table[QXUpwardProtocol::AREAN_ELITE] = [eliteList](AccountState& state, const amf::Value&) {
    return HandlerAnswer::answer(
        amf::Value::object({{"result", 888}, {"eliteList", eliteList()}, {"isWorship", state.arenaWorshipped}}));
  };
  table[QXUpwardProtocol::WORSHIP_PLAYER] = [arena, eliteList](AccountState& state, const amf::Value& request) {
    if (state.arenaWorshipped) return HandlerAnswer::refusal(ALREADY_WORSHIPPED, "already worshipped today");
    Entry* idol = arena->byUser(request["user_id"].toText());
    // Uses the current rank, so a player who has dropped out of the first ten can no longer be
    // worshipped, and the day's worship is not used up.
    if (idol == nullptr || idol->rank > static_cast<std::int32_t>(kElites))
      return HandlerAnswer::refusal(NO_SUCH_TARGET, "no elite " + request["user_id"].toText());
    ++idol->worshipCount;
    state.arenaWorshipped = true;
    state.set("honourPoint", state.getInt("honourPoint") + WORSHIP_HONOUR);
    return HandlerAnswer::answer(amf::Value::object({{"result", 888}, {"isWorship", true},
                                                     {"honourPoint", state.getInt("honourPoint")},
                                                     {"eliteList", eliteList()}, {"addhonour", WORSHIP_HONOUR}}));
  };
}

}  // namespace arena
