/*
 * Serves the guild requests of the dev server from one in-memory GuildHall. A request enters
 * Desk::handle, which reads the clock, drops guilds whose dismissal has run out and passes it on
 * to one method. Where a request costs gold, the payment is the last check, so a refusal leaves
 * the gold alone. The reply is built after the change, and messages for other players travel with
 * it in toPlayers. Guild and Member pointers point into the hall's vectors and hold only until
 * those vectors change.
 */
#include "tools/devserver/Guild.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <ctime>
#include <utility>
#include <variant>
#include <vector>

#include "network/ProtocolErrorCode.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tools/devserver/ContentTable.h"

namespace amf = runtime::amf;
using Up = QXUpwardProtocol;
using Down = QXDownwardProtocol;
using E = ProtocolErrorCode;

namespace guild {

namespace {

// The numbers are ranks as well as names: rights are tested with < and >=, and Level::places is
// indexed by them. A new position has to fit the order, and places has to grow with it.
constexpr std::int32_t MEMBER = 0, ESSENCE = 1, OFFICIAL = 2, VICE_CHAIRMAN = 3, LEADER = 4;
constexpr std::int32_t NORMAL = 0, DISMISSING = 1;

}  // namespace

// GuildHall is named in the header, so the types it holds have names outside
// this file too (a field of a file-local type would tie it to one file).

// One guild_info row: what a level holds and costs.
struct Level {
  // exp is what a guild needs at this level to reach the next one, and capacity is the most
  // members it may have.
  std::int32_t exp = 0, capacity = 0;
  std::int32_t places[5] = {0, 0, 0, 0, 0};  // by position
  // The prices, in order, of dismissing a guild, handing it over, taking it over, kicking a member
  // and leaving.
  std::int32_t dismissGold = 0, assignmentGold = 0, acceptGold = 0, kickGold = 0, leaveGold = 0;
};

// A user is in one guild at most: create refuses a caller who has a guild, and accept refuses an
// applicant who has joined one. GuildHall::of relies on this and returns the first match.
struct Member {
  std::string userid;
  std::int32_t position = MEMBER;
  std::string joined;  // the day, as the member list shows it
};

// The members hold one LEADER throughout: create adds one, transfer swaps positions, takeOver
// demotes the old one first, and quit and kick cannot remove one.
struct Guild {
  std::int32_t id = 0;
  std::string name;
  // exp counts within the current level, not over the guild's life; award subtracts the price of
  // each level gained.
  std::int32_t level = 1, exp = 0;
  std::string notice;
  std::int32_t state = NORMAL;
  // Wall-clock milliseconds, read only while state is DISMISSING; cancelDismiss and takeOver set
  // it back to 0.
  std::int64_t dissolveAtMs = 0;
  std::vector<Member> members;
  std::vector<std::string> applicants;  // in the order they applied
  // Days are whole days since the epoch, as today() counts them, so a new day needs no reset.
  std::map<std::string, std::int64_t> awardDay;  // by user id: the day of the last award
};

namespace {

// Taken by value and returned, so a body can be built and wrapped in one expression. toMembers
// calls this itself and is given bare bodies.
amf::Value ok(amf::Value body) {
  body.set("result", amf::Value(888));
  return body;
}

// Length of UTF-8 text in UTF-16 code units, the measure the limit on guild names uses.
std::int32_t utf16Units(const std::string& text) {
  std::int32_t units = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Continuation bytes, 10xxxxxx, belong to a character already counted at its first byte.
    if ((byte & 0xC0) == 0x80) continue;
    // A four-byte sequence lies above U+FFFF and takes a surrogate pair. So "a" counts 1, a
    // three-byte Chinese character 1 and a four-byte emoji 2.
    units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

// Cut at most MAX bytes, on a character boundary.
std::string cutUtf8(std::string text, std::size_t max) {
  if (text.size() <= max) return text;
  // text[end] is the first byte to be dropped; while it is a continuation byte, the cut would
  // split a character. With three-byte characters and max 4, end goes from 4 to 3 and one whole
  // character stays. The early return above guarantees that text[end] exists.
  std::size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

// The day is taken in UTC, so it changes at the same moment as the award day of today().
std::string dayText(std::int64_t wallMs) {
  const std::time_t seconds = static_cast<std::time_t>(wallMs / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
  return text;
}

}  // namespace

// The guild state shared by the requests. The lookups return null when nothing matches, and the
// pointers they return must not be kept from one request to the next, as sweep and create move the
// guilds.
class GuildHall {
 public:
  std::vector<Level> levels;  // index 0 is level 1
  std::vector<Guild> guilds;
  // Grows with each guild made and is never lowered, so the id of a dissolved guild is not given
  // out again and a late request cannot hit a newer guild.
  std::int32_t nextId = 1;

  // The level is clamped to the rows read: with 10 rows, level 12 gets the tenth. Without rows a
  // zeroed Level is returned, whose capacity of 0 makes a guild count as full.
  const Level& levelOf(const Guild& g) const {
    static const Level none;
    if (levels.empty()) return none;
    const std::size_t at = static_cast<std::size_t>(std::clamp<std::int32_t>(g.level, 1, static_cast<std::int32_t>(levels.size())));
    return levels[at - 1];
  }
  Guild* byId(std::int32_t id) {
    for (Guild& g : guilds)
      if (g.id == id) return &g;
    return nullptr;
  }
  Guild* of(const std::string& userid) {
    for (Guild& g : guilds)
      for (const Member& m : g.members)
        if (m.userid == userid) return &g;
    return nullptr;
  }
  static Member* memberOf(Guild& g, const std::string& userid) {
    for (Member& m : g.members)
      if (m.userid == userid) return &m;
    return nullptr;
  }
  static const Member* memberOf(const Guild& g, const std::string& userid) {
    for (const Member& m : g.members)
      if (m.userid == userid) return &m;
    return nullptr;
  }
  // Counts across all guilds, since the limit on pending applications is per player and not per
  // guild.
  std::vector<std::int32_t> appliedBy(const std::string& userid) const {
    std::vector<std::int32_t> ids;
    for (const Guild& g : guilds)
      if (std::find(g.applicants.begin(), g.applicants.end(), userid) != g.applicants.end()) ids.push_back(g.id);
    return ids;
  }
  // Guilds by level, then experience, then age: the rank is the place in this order, from 1.
  std::int32_t rankOf(const Guild& g) const {
    // Counts the guilds that come before this one. Ids differ, so no two guilds share a rank: with
    // level and experience equal, guild 3 stands before guild 7.
    std::int32_t rank = 1;
    for (const Guild& other : guilds)
      if (other.level > g.level || (other.level == g.level && (other.exp > g.exp || (other.exp == g.exp && other.id < g.id))))
        ++rank;
    return rank;
  }
  // Dissolves the guilds whose dismissal count-down ran out.
  void sweep(std::int64_t nowMs) {
    // A guild goes at the very millisecond its time is reached, so one still dismissing after the
    // sweep has at least 1 ms left. Its members and applications vanish with it.
    std::erase_if(guilds, [nowMs](const Guild& g) { return g.state == DISMISSING && g.dissolveAtMs <= nowMs; });
  }
  void withdrawAll(const std::string& userid) {
    for (Guild& g : guilds) std::erase(g.applicants, userid);
  }
};

std::shared_ptr<GuildHall> makeHall() {
  auto hall = std::make_shared<GuildHall>();
  // Rows are appended as they are read, so the table must list the levels upward from 1 without
  // gaps; levelOf finds a level by place alone.
  for (const auto& row : contenttable::readTable(std::filesystem::path(QX_DEVSERVER_BASE_DATA) / "guild_info.txt")) {
    Level level;
    level.exp = contenttable::number(row, "guild_exp");
    level.capacity = contenttable::number(row, "guild_num");
    level.places[MEMBER] = contenttable::number(row, "member");
    level.places[ESSENCE] = contenttable::number(row, "essence");
    level.places[OFFICIAL] = contenttable::number(row, "official");
    level.places[VICE_CHAIRMAN] = contenttable::number(row, "vice_chairman");
    // The table calls the leader's column chairman; the index is what ties it to LEADER.
    level.places[LEADER] = contenttable::number(row, "chairman");
    level.dismissGold = contenttable::number(row, "dismiss_gold");
    level.assignmentGold = contenttable::number(row, "assignment_gold");
    level.acceptGold = contenttable::number(row, "accept_gold");
    level.kickGold = contenttable::number(row, "kick_gold");
    level.leaveGold = contenttable::number(row, "leave_gold");
    hall->levels.push_back(level);
  }
  return hall;
}

namespace {

// One Desk serves all the guild handlers. The hall is shared state, while now_ belongs to the
// request in hand.
class Desk {
 public:
  Desk(std::shared_ptr<GuildHall> hall, Accounts accounts, WallMs wallMs)
      : hall_(std::move(hall)), accounts_(std::move(accounts)), wallMs_(std::move(wallMs)) {}

  // The sweep comes before the dispatch, so no handler finds a guild whose time is up: a member of
  // one is told they are in no guild, and may found or join another.
  HandlerAnswer handle(std::int32_t id, AccountState& me, const amf::Value& request) {
    const std::int64_t now = wallMs_();
    hall_->sweep(now);
    // Set once per request, so that count-downs, award days and joining days in one answer agree
    // with each other.
    now_ = now;
    switch (id) {
      case Up::SHOW_UNIONS_LIST: return showList(me);
      case Up::APPLY_JOIN_UNIONS: return apply(me, request["unionsId"].toInt());
      case Up::CANCEL_JOIN_UNIONS: return cancelApply(me, request["unionsId"].toInt());
      case Up::QUIT_UNIONS: return quit(me);
      case Up::CREATE_UNIONS: return create(me, textOf(request["unionsName"]));
      case Up::DISSOLVE_UNIONS: return dismiss(me);
      case Up::CANCEL_DISSOLVE_UNIONS: return cancelDismiss(me);
      case Up::TAKE_OVER_UNIONS: return takeOver(me);
      case Up::RECEIVE_UNIONS_AWARD: return award(me);
      case Up::SHOW_UNIONS_POSITION_PANEL: return positionPanel(me, textOf(request["memberUserId"]));
      case Up::SHOW_UNIONS_MEMORY_LIST: return memberList(me);
      case Up::SHOW_UNIONS_APPLY_LIST: return applyList(me);
      case Up::ACCEPT_UNIONS_APPLY: return accept(me, textOf(request["applyUserId"]));
      case Up::REFUSE_UNIONS_APPLY: return refuse(me, textOf(request["applyUserId"]));
      case Up::UPDATE_UNIONS_POSITION:
        return confer(me, textOf(request["memberUserId"]), request["position"].toInt());
      case Up::ASSIGNMENT_UNIONS_PROSIDENT: return transfer(me, textOf(request["memberUserId"]));
      case Up::KICK_UNIONS_MEMBER: return kick(me, textOf(request["memberUserId"]));
      case Up::EDIT_UNIONS_ANNOUNCEMENT: return editNotice(me, textOf(request["announcement"]));
      default: return HandlerAnswer::refusal(E::NOT_FIND_UNIONS_INFO, "no guild request " + std::to_string(id));
    }
  }

 private:
  // A missing or wrongly typed field becomes empty text, which the handlers then refuse as an
  // unknown user or an empty name; an announcement is simply emptied.
  static std::string textOf(const amf::Value& value) { return value.isString() ? value.toText() : std::string(); }

  // An unknown account, or one without a text name, is shown by its user id, so lists keep a row
  // for it.
  std::string nameOf(const std::string& userid) const {
    const AccountState* account = accounts_(userid);
    const nlohmann::json name = account ? account->get("userName") : nlohmann::json();
    return name.is_string() ? name.get<std::string>() : userid;
  }
  std::int32_t levelOf(const std::string& userid) const {
    const AccountState* account = accounts_(userid);
    return account ? account->getInt("manorLvl") : 0;
  }

  // The guild's record fields for the viewer, with its dismissal count-down.
  amf::Value record(const Guild& g, const std::string& viewer, amf::Value body) const {
    // The viewer may be no member, in which case self is null and the position is sent as MEMBER.
    const Member* self = GuildHall::memberOf(g, viewer);
    std::string chairman;
    for (const Member& m : g.members)
      if (m.position == LEADER) chairman = nameOf(m.userid);
    // An entry from an earlier day counts as not taken, which is why the day is compared below and
    // not just the entry's presence.
    const auto award = g.awardDay.find(viewer);
    body.set("unionsId", amf::Value(g.id));
    body.set("unionsName", amf::Value(g.name));
    body.set("unionsLvl", amf::Value(g.level));
    body.set("unionsExp", amf::Value(g.exp));
    body.set("totalMemberNum", amf::Value(hall_->levelOf(g).capacity));
    body.set("currMemberNum", amf::Value(static_cast<std::int32_t>(g.members.size())));
    body.set("unionsOrder", amf::Value(hall_->rankOf(g)));
    body.set("announcement", amf::Value(g.notice));
    body.set("position", amf::Value(self ? self->position : MEMBER));
    body.set("chairman", amf::Value(chairman));
    body.set("awardState", amf::Value(award != g.awardDay.end() && award->second == today() ? 1 : 0));
    return withState(g, std::move(body));
  }
  amf::Value withState(const Guild& g, amf::Value body) const {
    body.set("unionsState", amf::Value(g.state));
    // Rounded up to whole seconds: 1500 ms left shows 2 and 1 ms shows 1, so the count-down does
    // not read 0 while the guild still stands. A guild that is not dismissing sends 0.
    const std::int64_t left = g.state == DISMISSING ? std::max<std::int64_t>(0, (g.dissolveAtMs - now_ + 999) / 1000) : 0;
    body.set("dissolveCountDown", amf::Value(left));
    return body;
  }
  // Adds the two figures that a change of membership can make stale in a client's view of the
  // guild.
  amf::Value counts(const Guild& g, amf::Value body) const {
    body.set("unionsOrder", amf::Value(hall_->rankOf(g)));
    body.set("currMemberNum", amf::Value(static_cast<std::int32_t>(g.members.size())));
    return body;
  }
  amf::Value guildList(const std::string& viewer) const {
    std::vector<amf::Value> rows;
    // Pointers are sorted, not the guilds, so the hall keeps its order and pointers held by the
    // caller stay valid.
    std::vector<const Guild*> ranked;
    for (const Guild& g : hall_->guilds) ranked.push_back(&g);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [this](const Guild* a, const Guild* b) { return hall_->rankOf(*a) < hall_->rankOf(*b); });
    for (const Guild* g : ranked) {
      // The isApply sent below is the opposite of this: true means that the viewer may still
      // apply, as in applyState.
      const bool applied = std::find(g->applicants.begin(), g->applicants.end(), viewer) != g->applicants.end();
      rows.push_back(amf::Value::object({{"unionsId", g->id},
                                         {"unionsOrder", hall_->rankOf(*g)},
                                         {"unionsName", g->name},
                                         {"unionsLvl", g->level},
                                         {"currMemberNum", static_cast<std::int32_t>(g->members.size())},
                                         {"totalMemberNum", hall_->levelOf(*g).capacity},
                                         {"isApply", !applied}}));
    }
    return amf::Value::array(std::move(rows));
  }
  // The rows depend on the viewer, whose own position is repeated in each as myposition; a push to
  // several members therefore needs the list built once for each of them.
  amf::Value members(const Guild& g, const std::string& viewer) const {
    const Member* self = GuildHall::memberOf(g, viewer);
    std::vector<amf::Value> rows;
    for (const Member& m : g.members) {
      rows.push_back(amf::Value::object({{"memberUserId", m.userid},
                                         {"position", m.position},
                                         {"memberName", nameOf(m.userid)},
                                         {"memberLvl", levelOf(m.userid)},
                                         {"arean", 0},
                                         {"buildUpHonor", 0},
                                         {"lastLoginTIme", m.joined},
                                         {"myposition", self ? self->position : MEMBER}}));
    }
    return amf::Value::array(std::move(rows));
  }
  // The viewer's position goes into each row, so this list too is built per viewer. A missing
  // account still gives a row, with level and VIP level 0.
  amf::Value applicants(const Guild& g, const std::string& viewer) const {
    const Member* self = GuildHall::memberOf(g, viewer);
    std::vector<amf::Value> rows;
    for (const std::string& userid : g.applicants) {
      const AccountState* account = accounts_(userid);
      rows.push_back(amf::Value::object({{"applyUserId", userid},
                                         {"applyUserName", nameOf(userid)},
                                         {"userLvl", levelOf(userid)},
                                         {"sportsCount", 0},
                                         {"userVipLvl", account ? account->getInt("gameVipLevel") : 0},
                                         {"position", self ? self->position : MEMBER}}));
    }
    return amf::Value::array(std::move(rows));
  }
  // Whole days since the epoch, in UTC: 86,400,000 ms make one day.
  std::int64_t today() const { return now_ / 86'400'000; }

  // Each member but `except` hears PUSH with the body made for them.
  void toMembers(HandlerAnswer& out, const Guild& g, std::int32_t push, const std::string& except,
                 const std::function<amf::Value(const std::string& viewer)>& body) const {
    // The body is made here, at the time of the call, so the change must already be done. The
    // members are read now as well: someone just removed gets no push, someone just added does.
    for (const Member& m : g.members)
      if (m.userid != except) out.toPlayers.push_back({m.userid, push, ok(body(m.userid))});
  }
  // Officials and above of the guild hear that its applicants changed.
  void applicantsChanged(HandlerAnswer& out, const Guild& g, const std::string& except = {}) const {
    for (const Member& m : g.members)
      if (m.position >= OFFICIAL && m.userid != except)
        out.toPlayers.push_back({m.userid, Down::SYNC_REFRESH_UNIONS_APPLY_DATA, ok(amf::Value::object({}))});
  }
  void withdrawEverywhere(HandlerAnswer& out, const std::string& userid) const {
    // The method is const but changes the guilds, which it reaches through a shared pointer.
    // Guilds without this applicant are skipped, so their officials get no needless push.
    for (Guild& g : hall_->guilds) {
      if (std::find(g.applicants.begin(), g.applicants.end(), userid) == g.applicants.end()) continue;
      std::erase(g.applicants, userid);
      applicantsChanged(out, g);
    }
  }
  // Takes COST gold; false (nothing taken) when the account has less.
  static bool pay(AccountState& me, std::int32_t cost) {
    const std::int32_t gold = me.getInt("gold");
    // An exact amount is enough: 100 gold pays a cost of 100 and leaves 0. Call this after the
    // other checks, as nothing here gives the gold back when a later step refuses.
    if (cost > gold) return false;
    if (cost > 0) me.set("gold", gold - cost);
    return true;
  }
  static HandlerAnswer noGold() { return HandlerAnswer::refusal(E::GOLD_ERROR, "not enough gold"); }

  // The caller's guild and membership, or the refusal.
  struct Mine {
    Guild* guild = nullptr;
    Member* self = nullptr;
  };
  std::optional<Mine> mine(AccountState& me) const {
    Guild* g = hall_->of(me.userid());
    if (g == nullptr) return std::nullopt;
    return Mine{g, GuildHall::memberOf(*g, me.userid())};
  }
  static HandlerAnswer notMember() { return HandlerAnswer::refusal(E::NO_JOIN_UNIONS, "not in a guild"); }
  static HandlerAnswer noRight(const std::string& why) { return HandlerAnswer::refusal(E::NO_POPEDOM_OPERATION_UNIONS, why); }

  // Both answers carry the ranked list. A member also gets the full record of their guild, anyone
  // else the number of their pending applications.
  HandlerAnswer showList(AccountState& me) {
    amf::Value body = amf::Value::object({{"unionsArray", guildList(me.userid())}});
    if (const auto m = mine(me)) {
      body.set("isJoinUnions", amf::Value(true));
      return HandlerAnswer::answer(ok(record(*m->guild, me.userid(), std::move(body))));
    }
    body.set("isJoinUnions", amf::Value(false));
    body.set("applyCount", amf::Value(static_cast<std::int32_t>(hall_->appliedBy(me.userid()).size())));
    return HandlerAnswer::answer(ok(std::move(body)));
  }

  // The count is taken when this is called, so the applicant list has to be changed first for the
  // answer to include the change.
  amf::Value applyState(const std::string& userid, std::int32_t guildId, bool mayApply) const {
    return ok(amf::Value::object({{"applyCount", static_cast<std::int32_t>(hall_->appliedBy(userid).size())},
                                  {"unionsId", guildId},
                                  {"isApply", mayApply}}));
  }

  HandlerAnswer apply(AccountState& me, std::int32_t guildId) {
    if (mine(me)) return HandlerAnswer::refusal(E::ALREADY_JOIN_UNIONS, "already in a guild");
    Guild* g = hall_->byId(guildId);
    if (g == nullptr) return HandlerAnswer::refusal(E::NOT_FIND_UNIONS_INFO, "no guild " + std::to_string(guildId));
    if (std::find(g->applicants.begin(), g->applicants.end(), me.userid()) != g->applicants.end())
      return HandlerAnswer::refusal(E::ALREADY_FIND_UNIONS_MEMBER_INFO, "already applied");
    // The new application is not yet in the count, so a player with MAX_APPLY - 1 pending may add
    // one more and the next is refused.
    if (hall_->appliedBy(me.userid()).size() >= MAX_APPLY)
      return HandlerAnswer::refusal(E::APPLY_JOIN_MAX_COUNT, "five applications pending");
    // Pending applications take no place; this looks at members alone, and accept checks again
    // because the guild may fill up in between.
    if (static_cast<std::int32_t>(g->members.size()) >= hall_->levelOf(*g).capacity)
      return HandlerAnswer::refusal(E::UNIONS_MEMBER_COUNT_IS_MAX, "the guild is full");
    g->applicants.push_back(me.userid());
    HandlerAnswer out = HandlerAnswer::answer(applyState(me.userid(), guildId, false));
    applicantsChanged(out, *g);
    return out;
  }

  HandlerAnswer cancelApply(AccountState& me, std::int32_t guildId) {
    Guild* g = hall_->byId(guildId);
    if (g == nullptr) return HandlerAnswer::refusal(E::NOT_FIND_UNIONS_INFO, "no guild " + std::to_string(guildId));
    // The number removed doubles as the check: zero means that there was no application to cancel.
    if (std::erase(g->applicants, me.userid()) == 0)
      return HandlerAnswer::refusal(E::NOT_FIND_UNIONS_MEMBER_INFO, "no application there");
    HandlerAnswer out = HandlerAnswer::answer(applyState(me.userid(), guildId, true));
    applicantsChanged(out, *g);
    return out;
  }

  HandlerAnswer quit(AccountState& me) {
    const auto m = mine(me);
    if (!m) return notMember();
    Guild& g = *m->guild;
    // What holds a member back depends on the state. In a normal guild it is the leader alone;
    // during a dismissal it is OFFICIAL and above, while MEMBER and ESSENCE may still go. In both
    // cases a leader remains.
    if (g.state == NORMAL && m->self->position == LEADER)
      return HandlerAnswer::refusal(E::IS_UNIONS_PRESIDENT, "the leader cannot quit");
    if (g.state != NORMAL && m->self->position >= OFFICIAL) return noRight("officials stay while the guild is dismissed");
    if (!pay(me, hall_->levelOf(g).leaveGold)) return noGold();
    // From here on m->self no longer points at the caller, so the position is read above. The
    // guild itself does not move, and g stays valid.
    std::erase_if(g.members, [&](const Member& x) { return x.userid == me.userid(); });
    HandlerAnswer out = HandlerAnswer::answer(ok(amf::Value::object({{"gold", me.getInt("gold")}})));
    // No one needs to be left out, since the caller is already off the member list.
    toMembers(out, g, Down::SYNC_QUIT_UNIONS_DATA, {}, [&](const std::string& viewer) {
      return counts(g, amf::Value::object({{"memberInfoList", members(g, viewer)}}));
    });
    return out;
  }

  HandlerAnswer create(AccountState& me, const std::string& name) {
    if (mine(me)) return HandlerAnswer::refusal(E::ALREADY_JOIN_UNIONS, "already in a guild");
    if (me.getInt("manorLvl") < OPEN_LEVEL) return HandlerAnswer::refusal(E::CREATE_UNIONS_LEVEL_ERROR, "manor level too low");
    // An ASCII space anywhere in the name is refused, not just at its ends. The length is counted
    // in UTF-16 units, so Chinese characters count one each and not three.
    if (name.empty() || name.find(' ') != std::string::npos || utf16Units(name) > static_cast<std::int32_t>(MAX_NAME_UNITS))
      return HandlerAnswer::refusal(E::USER_NAME_IS_NULL, "a guild name that is empty, has a blank or is too long");
    for (const Guild& g : hall_->guilds)
      if (g.name == name) return HandlerAnswer::refusal(E::UNIONS_NAME_IS_EXISTS, "the name is taken");
    if (!pay(me, CREATE_GOLD)) return noGold();
    Guild g;
    g.id = hall_->nextId++;
    g.name = name;
    g.members.push_back({me.userid(), LEADER, dayText(now_)});
    // The append may move the guilds, so the new one is reached through back() afterwards and not
    // through an earlier pointer.
    hall_->guilds.push_back(std::move(g));
    HandlerAnswer out;
    // The founder's applications elsewhere end before the list below is built; otherwise its rows
    // would still show them as pending. The officials of those guilds hear of it.
    withdrawEverywhere(out, me.userid());
    const Guild& made = hall_->guilds.back();
    out.body = ok(record(made, me.userid(), amf::Value::object({{"gold", me.getInt("gold")},
                                                                 {"isJoinUnions", true},
                                                                 {"unionsArray", guildList(me.userid())}})));
    return out;
  }

  // Shared by dismiss and cancelDismiss, which change the guild first. The caller gets the new
  // state in the reply, with any extra fields, and the other members get it as a push.
  HandlerAnswer stateChanged(const Guild& g, AccountState& me, std::int32_t push, amf::Value body) {
    HandlerAnswer out = HandlerAnswer::answer(ok(withState(g, std::move(body))));
    toMembers(out, g, push, me.userid(), [&](const std::string&) { return withState(g, amf::Value::object({})); });
    return out;
  }

  HandlerAnswer dismiss(AccountState& me) {
    const auto m = mine(me);
    if (!m) return notMember();
    Guild& g = *m->guild;
    if (m->self->position != LEADER) return HandlerAnswer::refusal(E::NOT_UNIONS_PRESIDENT, "only the leader dismisses");
    if (g.state != NORMAL) return HandlerAnswer::refusal(E::UNIONS_ALREADY_DISSOLVE_STATE, "already dismissed");
    if (!pay(me, hall_->levelOf(g).dismissGold)) return noGold();
    g.state = DISMISSING;
    // The count-down sent right after this is exactly DISSOLVE_SECONDS, as now_ is the same moment
    // for both. Nothing fires at the end: the guild goes with the first request swept after that
    // time.
    g.dissolveAtMs = now_ + DISSOLVE_SECONDS * 1000;
    return stateChanged(g, me, Down::SYNC_DISSOLVE_UNIONS_DATA, amf::Value::object({{"gold", me.getInt("gold")}}));
  }

  HandlerAnswer cancelDismiss(AccountState& me) {
    const auto m = mine(me);
    if (!m) return notMember();
    Guild& g = *m->guild;
    if (m->self->position != LEADER) return HandlerAnswer::refusal(E::NOT_UNIONS_PRESIDENT, "only the leader cancels");
    // Only a dismissal still running can be cancelled; once its time is up, handle has swept the
    // guild away and the leader is told they are in no guild. Cancelling costs nothing and returns
    // no gold.
    if (g.state == NORMAL) return HandlerAnswer::refusal(E::UNIONS_ALREADY_NORMAL_STATE, "not dismissed");
    g.state = NORMAL;
    g.dissolveAtMs = 0;
    return stateChanged(g, me, Down::SYNC_CANCEL_DISSOLVE_UNIONS_DATA, amf::Value::object({}));
  }

  // An official or vice chairman takes a dismissed guild over: they lead it
  // from now on, the old leader becomes a member and the dismissal ends.
  HandlerAnswer takeOver(AccountState& me) {
    const auto m = mine(me);
    if (!m) return notMember();
    Guild& g = *m->guild;
    if (g.state == NORMAL) return HandlerAnswer::refusal(E::UNIONS_ALREADY_NORMAL_STATE, "the guild is not dismissed");
    // The leader is shut out here too, having cancelDismiss for ending the dismissal.
    if (m->self->position != OFFICIAL && m->self->position != VICE_CHAIRMAN) return noRight("only officials take over");
    if (!pay(me, hall_->levelOf(g).acceptGold)) return noGold();
    // The old leader must step down before the caller is raised: the other way round, this loop
    // would demote the caller as well and leave the guild without a leader.
    for (Member& x : g.members)
      if (x.position == LEADER) x.position = MEMBER;
    m->self->position = LEADER;
    g.state = NORMAL;
    g.dissolveAtMs = 0;
    HandlerAnswer out = HandlerAnswer::answer(
        ok(record(g, me.userid(), amf::Value::object({{"gold", me.getInt("gold")},
                                                       {"isJoinUnions", true},
                                                       {"unionsArray", guildList(me.userid())}}))));
    toMembers(out, g, Down::SYNC_TAKE_OVER_UNIONS_DATA, me.userid(), [&](const std::string& viewer) {
      amf::Value body = record(g, viewer, amf::Value::object({}));
      body.set("memberInfoList", members(g, viewer));
      return body;
    });
    return out;
  }

  HandlerAnswer award(AccountState& me) {
    const auto m = mine(me);
    if (!m) return notMember();
    Guild& g = *m->guild;
    // try_emplace leaves an existing entry alone, so fresh tells a first award from a repeated
    // one. A first award already has today's date, so the test below must look at fresh as well,
    // or it would be refused.
    auto [at, fresh] = g.awardDay.try_emplace(me.userid(), today());
    if (!fresh && at->second == today()) return HandlerAnswer::refusal(E::TODAY_IS_ALREADY_RECEIVED, "taken today");
    at->second = today();
    me.set("silver", me.getInt("silver") + AWARD_SILVER);
    g.exp += AWARD_EXP;
    // One award may lift the guild by several levels, and what is left over carries on: 120
    // experience at a level that needs 100 gives the next level with 20. At the top level the loop
    // stops and experience just adds up; without a level table it never runs.
    while (g.level < static_cast<std::int32_t>(hall_->levels.size()) && g.exp >= hall_->levelOf(g).exp) {
      g.exp -= hall_->levelOf(g).exp;
      ++g.level;
    }
    return HandlerAnswer::answer(ok(amf::Value::object(
        {{"awardState", 1},
         {"silver", me.getInt("silver")},
         {"gifts", amf::Value::array({})},
         {"salaryArray", amf::Value::array({amf::Value(me.getInt("manorLvl")), amf::Value(g.level),
                                            amf::Value(m->self->position)})}})));
  }

  // The target member of an official's action on someone of a lower position.
  struct Acted {
    Guild* guild = nullptr;
    Member* self = nullptr;
    Member* target = nullptr;
  };
  // Gives either the three pointers or the refusal to send back, so callers test for the refusal
  // before they read the rest.
  std::variant<Acted, HandlerAnswer> actOn(AccountState& me, const std::string& userid) const {
    const auto m = mine(me);
    if (!m) return notMember();
    Member* target = GuildHall::memberOf(*m->guild, userid);
    if (target == nullptr) return HandlerAnswer::refusal(E::NOT_FIND_UNIONS_MEMBER_INFO, "no member " + userid);
    // Two conditions: the caller must be an official or higher, and must stand above the target.
    // An OFFICIAL may act on an ESSENCE but not on another OFFICIAL; an ESSENCE may not act even
    // on a MEMBER.
    if (m->self->position < OFFICIAL || m->self->position <= target->position)
      return noRight("acting on a member not below one's own position");
    return Acted{m->guild, m->self, target};
  }

  // The position indexes places, so it must lie between MEMBER and LEADER; confer checks this
  // before it calls. Never below 0: with 3 places and 4 holders the answer is 0, not -1.
  std::int32_t placesLeft(const Guild& g, std::int32_t position) const {
    std::int32_t used = 0;
    for (const Member& m : g.members)
      if (m.position == position) ++used;
    return std::max(0, hall_->levelOf(g).places[position] - used);
  }

  HandlerAnswer positionPanel(AccountState& me, const std::string& userid) {
    auto acted = actOn(me, userid);
    if (auto* refused = std::get_if<HandlerAnswer>(&acted)) return std::move(*refused);
    const Acted& a = std::get<Acted>(acted);
    std::vector<amf::Value> pairs;
    // All five positions are listed, including those the caller could not confer; confer makes
    // that decision, and myPosition in the answer shows the caller's own rank.
    for (std::int32_t p = MEMBER; p <= LEADER; ++p)
      pairs.push_back(amf::Value::array({amf::Value(p), amf::Value(placesLeft(*a.guild, p))}));
    return HandlerAnswer::answer(ok(amf::Value::object({{"myPosition", a.self->position},
                                                        {"memberUserId", userid},
                                                        {"unionsLvl", a.guild->level},
                                                        {"positionArray", amf::Value::array(std::move(pairs))}})));
  }

  HandlerAnswer memberList(AccountState& me) {
    const auto m = mine(me);
    if (!m) return notMember();
    return HandlerAnswer::answer(ok(amf::Value::object({{"memberInfoList", members(*m->guild, me.userid())}})));
  }

  // Open to any member, whatever their position; the rights are checked when an application is
  // accepted or refused.
  HandlerAnswer applyList(AccountState& me) {
    const auto m = mine(me);
    if (!m) return notMember();
    return HandlerAnswer::answer(ok(amf::Value::object({{"unionsApplyArr", applicants(*m->guild, me.userid())}})));
  }

  HandlerAnswer accept(AccountState& me, const std::string& userid) {
    const auto m = mine(me);
    if (!m) return notMember();
    Guild& g = *m->guild;
    if (m->self->position < OFFICIAL) return noRight("only officials accept");
    if (std::find(g.applicants.begin(), g.applicants.end(), userid) == g.applicants.end())
      return HandlerAnswer::refusal(E::NOT_FIND_UNIONS_MEMBER_INFO, "no application of " + userid);
    // Applications end when a player joins or founds a guild through these handlers, but one that
    // is found here all the same is dropped, so the stale row does not come back in the next list.
    if (hall_->of(userid) != nullptr) {
      std::erase(g.applicants, userid);
      return HandlerAnswer::refusal(E::USER_ALREADY_JOIN_OTHER_UNIONS, userid + " is in another guild");
    }
    if (static_cast<std::int32_t>(g.members.size()) >= hall_->levelOf(g).capacity)
      return HandlerAnswer::refusal(E::UNIONS_MEMBER_COUNT_IS_MAX, "the guild is full");
    HandlerAnswer out;
    // Must come before the lists below are built, as it takes the player off this guild's
    // applicants too. It also tells the officials of the other guilds the player had applied to.
    withdrawEverywhere(out, userid);
    // Adding a member may move the vector, so m->self must not be used after this line; g is still
    // good.
    g.members.push_back({userid, MEMBER, dayText(now_)});
    out.body = ok(amf::Value::object({{"unionsApplyArr", applicants(g, me.userid())}}));
    // The acceptor's answer holds the applicants; the push brings its record and members up to date.
    std::erase_if(out.toPlayers, [&](const HandlerAnswer::Directed& d) { return d.userid == me.userid(); });
    toMembers(out, g, Down::SYNC_ACCEPT_JOIN_UNIONS_DATA, {}, [&](const std::string& viewer) {
      return counts(g, amf::Value::object({{"memberInfoList", members(g, viewer)},
                                           {"unionsApplyArr", applicants(g, viewer)}}));
    });
    return out;
  }

  HandlerAnswer refuse(AccountState& me, const std::string& userid) {
    const auto m = mine(me);
    if (!m) return notMember();
    Guild& g = *m->guild;
    if (m->self->position < OFFICIAL) return noRight("only officials refuse");
    if (std::erase(g.applicants, userid) == 0)
      return HandlerAnswer::refusal(E::NOT_FIND_UNIONS_MEMBER_INFO, "no application of " + userid);
    HandlerAnswer out = HandlerAnswer::answer(ok(amf::Value::object({{"unionsApplyArr", applicants(g, me.userid())}})));
    // The applicant is no member, so toMembers would not reach them and the push is addressed
    // directly. It says that they may apply here again and how many applications they have left
    // pending.
    out.toPlayers.push_back({userid, Down::SYNC_REFUSE_APPLY_UNIONS, applyState(userid, g.id, true)});
    return out;
  }

  HandlerAnswer confer(AccountState& me, const std::string& userid, std::int32_t position) {
    auto acted = actOn(me, userid);
    if (auto* refused = std::get_if<HandlerAnswer>(&acted)) return std::move(*refused);
    const Acted& a = std::get<Acted>(acted);
    // This range check also protects the places lookup that follows. A LEADER may give up to
    // VICE_CHAIRMAN, an OFFICIAL only MEMBER or ESSENCE; the leadership itself moves through
    // transfer or takeOver.
    if (position < MEMBER || position >= a.self->position) return noRight("conferring a position not below one's own");
    // Conferring the position the target already has is let through even when it is full, as the
    // target is one of its holders and takes no new place.
    if (position != a.target->position && placesLeft(*a.guild, position) == 0)
      return HandlerAnswer::refusal(E::CONFIG_POSITION_COUNT_IS_MAX, "no place left");
    a.target->position = position;
    const Guild& g = *a.guild;
    HandlerAnswer out = HandlerAnswer::answer(ok(amf::Value::object({{"memberInfoList", members(g, me.userid())}})));
    // The target gets two pushes: this one with the new position, and then the member list that
    // goes to all but the caller.
    out.toPlayers.push_back({userid, Down::SYNC_UPDATE_POSITION, ok(amf::Value::object({{"position", position}}))});
    toMembers(out, g, Down::SYNC_UPDATE_POSITION_UNIONS_DATA, me.userid(), [&](const std::string& viewer) {
      return amf::Value::object({{"memberInfoList", members(g, viewer)}});
    });
    return out;
  }

  // The leader hands the guild to a member and takes that member's position.
  HandlerAnswer transfer(AccountState& me, const std::string& userid) {
    auto acted = actOn(me, userid);
    if (auto* refused = std::get_if<HandlerAnswer>(&acted)) return std::move(*refused);
    const Acted& a = std::get<Acted>(acted);
    // actOn lets officials through, so the leader is checked for separately, and before any gold
    // is taken.
    if (a.self->position != LEADER) return HandlerAnswer::refusal(E::NOT_UNIONS_PRESIDENT, "only the leader hands over");
    if (!pay(me, hall_->levelOf(*a.guild).assignmentGold)) return noGold();
    // A swap keeps the number of holders of each position as it was, so no free place has to be
    // looked for.
    std::swap(a.self->position, a.target->position);
    const Guild& g = *a.guild;
    // Built after the swap, so the record already names the new leader and shows the caller their
    // new position.
    amf::Value body = record(g, me.userid(), amf::Value::object({{"gold", me.getInt("gold")},
                                                                  {"isJoinUnions", true},
                                                                  {"unionsArray", guildList(me.userid())}}));
    body.set("memberInfoList", members(g, me.userid()));
    HandlerAnswer out = HandlerAnswer::answer(ok(std::move(body)));
    toMembers(out, g, Down::SYNC_ASSIGNMENT_PRESIDENT_DATA, me.userid(), [&](const std::string& viewer) {
      amf::Value push = record(g, viewer, amf::Value::object({}));
      push.set("memberInfoList", members(g, viewer));
      return push;
    });
    return out;
  }

  HandlerAnswer kick(AccountState& me, const std::string& userid) {
    auto acted = actOn(me, userid);
    if (auto* refused = std::get_if<HandlerAnswer>(&acted)) return std::move(*refused);
    // Just the guild is kept from the result, since the erase below leaves the self and target
    // pointers invalid.
    Guild& g = *std::get<Acted>(acted).guild;
    if (!pay(me, hall_->levelOf(g).kickGold)) return noGold();
    std::erase_if(g.members, [&](const Member& x) { return x.userid == userid; });
    HandlerAnswer out = HandlerAnswer::answer(
        ok(amf::Value::object({{"gold", me.getInt("gold")}, {"memberInfoList", members(g, me.userid())}})));
    toMembers(out, g, Down::SYNC_KICK_UNIONS_MEMBER_DATA, me.userid(), [&](const std::string& viewer) {
      return counts(g, amf::Value::object({{"memberInfoList", members(g, viewer)}}));
    });
    return out;
  }

  HandlerAnswer editNotice(AccountState& me, const std::string& notice) {
    const auto m = mine(me);
    if (!m) return notMember();
    // The vice chairman counts among the leaders here; an OFFICIAL, who may accept and kick, may
    // not edit the notice.
    if (m->self->position < VICE_CHAIRMAN) return noRight("only the leaders edit the notice");
    if (m->guild->state != NORMAL) return HandlerAnswer::refusal(E::UNIONS_ALREADY_DISSOLVE_STATE, "the guild is dismissed");
    // Too long a notice is shortened, not refused, and the answer returns the text as stored, so
    // the client can show what was kept. The limit is in bytes, unlike that for guild names.
    m->guild->notice = cutUtf8(notice, MAX_NOTICE_BYTES);
    return HandlerAnswer::answer(ok(amf::Value::object({{"announcement", m->guild->notice}})));
  }

  std::shared_ptr<GuildHall> hall_;
  Accounts accounts_;
  WallMs wallMs_;
  std::int64_t now_ = 0;
};

}  // namespace

void addHandlers(HandlerTable& table, std::shared_ptr<GuildHall> hall, Accounts accounts, WallMs wallMs) {
  // The lambdas share ownership of this Desk, so it lives as long as one of them is in the table.
  auto desk = std::make_shared<Desk>(std::move(hall), std::move(accounts), std::move(wallMs));
  // Covers the whole range of ids between the two names, so a handler already set for an id in it
  // is replaced. An id in the range without a case in Desk::handle is answered with a refusal.
  for (std::int32_t id = Up::SHOW_UNIONS_LIST; id <= Up::EDIT_UNIONS_ANNOUNCEMENT; ++id)
    table[id] = [desk, id](AccountState& me, const amf::Value& request) { return desk->handle(id, me, request); };
}

}  // namespace guild
