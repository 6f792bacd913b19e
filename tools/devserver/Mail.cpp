/*
 * Answers requests to list, write, delete and read mail from two JSON boxes in the account state,
 * one for system mails and one for player mails. The handlers share one id counter and one clock.
 * Boxes are made on first use, so a path calls makeBoxes before it touches a box, and afterwards
 * storeUnread recounts both boxes and keeps the number in the account. Only a write reaches
 * another account: the mail goes into the recipient's box, and the push for that player travels
 * with the sender's answer.
 */
#include "tools/devserver/Mail.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <utility>

#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tools/devserver/Friends.h"
#include "runtime/numbers.h"

namespace amf = runtime::amf;
using nlohmann::json;
using Up = QXUpwardProtocol;
using Down = QXDownwardProtocol;

namespace mail {

namespace {

// These values pick the box in boxOf, arrive as the "type" of a delete and go out in rows and
// answers.
constexpr std::int32_t kSystem = 0;
constexpr std::int32_t kPlayer = 1;
// Attachment kinds: gold, silver, fragments, a card stack (the sundry item type).
constexpr std::int32_t kGold = 1, kSilver = 2, kFragment = 3, kCard = 4;
// Marks a stack in "items", while kCard is the kind inside an attachment; grant turns the one into
// the other.
constexpr std::int32_t kCardType = 104;

amf::Value ok(amf::Value body) {
  body.set("result", amf::Value(888));
  return body;
}

// Null, text and other non-numbers give 0, so a stack without a "num" counts up from 0.
std::int32_t intOf(const json& value) { return value.is_number() ? value.get<std::int32_t>() : 0; }

std::string timeText(std::int64_t ms) {
  // Milliseconds are dropped, and the text is in the machine's local time zone.
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

// Mail ids are the server's, unique across accounts.
struct Post {
  // Taken with a post-increment, so the first mail made gets id 1.
  std::int32_t nextId = 1;
  WallMs wallMs;
};

void makeBoxes(AccountState& state, Post& post) {
  // A null system box is the sign that neither box exists yet. A box emptied by deletes is an
  // empty array, not null, so the two starting mails don't come back.
  if (!state.systemMails.is_null()) return;
  const std::string now = timeText(post.wallMs());
  state.systemMails = json::array();
  state.playerMails = json::array();
  state.systemMails.push_back({{"id", post.nextId++}, {"sender", "系统"}, {"senderId", ""}, {"title", "欢迎来到王国"},
                               {"content", "欢迎你，勇敢的领主！祝你在王国里玩得愉快。"}, {"appendixs", json::array()},
                               {"sendTime", now}, {"status", 0}});
  // An attachment is [item id, kind, count], and the id is not used for gold. This mail gives 2
  // cards of item 3005 and 50 gold.
  state.systemMails.push_back({{"id", post.nextId++}, {"sender", "系统"}, {"senderId", ""}, {"title", "新手礼包"},
                               {"content", "这是给新领主的礼物，请领取附件。"},
                               {"appendixs", json::array({json::array({3005, kCard, 2}), json::array({0, kGold, 50})})},
                               {"sendTime", now}, {"status", 0}});
}

// Returns a reference into the account, so an erase or a status change made through it needs no
// write back.
json& boxOf(AccountState& state, std::int32_t type) { return type == kSystem ? state.systemMails : state.playerMails; }

std::int32_t unread(const AccountState& state) {
  std::int32_t count = 0;
  // A box that is still null is skipped and adds nothing.
  for (const json* box : {&state.systemMails, &state.playerMails})
    if (box->is_array())
      for (const json& mail : *box) count += intOf(mail["status"]) == 0;
  return count;
}

// Stores the count for the next login and gives it for an answer.
std::int32_t storeUnread(AccountState& state) {
  // Must run after the boxes have changed, or the stored count is stale.
  const std::int32_t count = unread(state);
  state.set("noReadCount", count);
  return count;
}

// A row is a bare array without keys, so its eleven values are told apart by place alone and their
// order must not change. The sending time fills two places.
amf::Value row(const json& mail, std::int32_t type) {
  std::vector<amf::Value> appendixs;
  for (const json& entry : mail["appendixs"])
    appendixs.push_back(amf::Value::array({amf::Value(intOf(entry[0])), amf::Value(intOf(entry[1])), amf::Value(intOf(entry[2]))}));
  // Taken before the list is moved into the row, as a moved-from vector has no dependable size.
  const auto count = static_cast<std::int32_t>(appendixs.size());
  return amf::Value::array({amf::Value(intOf(mail["id"])), amf::Value(mail.value("sender", "")),
                            amf::Value(mail.value("title", "")), amf::Value(mail.value("content", "")), amf::Value(count),
                            amf::Value::array(std::move(appendixs)), amf::Value(mail.value("sendTime", "")),
                            amf::Value(mail.value("sendTime", "")), amf::Value(intOf(mail["status"])), amf::Value(type),
                            amf::Value(mail.value("senderId", ""))});
}

amf::Value rows(const json& box, std::int32_t type) {
  std::vector<amf::Value> out;
  for (const json& mail : box) out.push_back(row(mail, type));
  return amf::Value::array(std::move(out));
}

// Grants a system mail's attachments; the card stacks changed, as "updateItems".
amf::Value grant(AccountState& state, const json& appendixs) {
  json stacks = state.get("items");
  if (!stacks.is_array()) stacks = json::array();
  amf::Value updates = amf::Value::array();
  for (const json& entry : appendixs) {
    const std::int32_t id = intOf(entry[0]), kind = intOf(entry[1]), count = intOf(entry[2]);
    // Totals in the account rise at once, so a caller that reports them must read them after this.
    // A kind other than the four changes nothing.
    if (kind == kGold) state.set("gold", state.getInt("gold") + count);
    else if (kind == kSilver) state.set("silver", state.getInt("silver") + count);
    else if (kind == kFragment) state.set("equipmentFragment", state.getInt("equipmentFragment") + count);
    if (kind != kCard) continue;
    auto stack = std::find_if(stacks.begin(), stacks.end(),
                              [&](const json& s) { return intOf(s["type"]) == kCardType && intOf(s["itemId"]) == id; });
    // A new stack gets the highest id in use plus 1, or 1 in an empty list: with ids 4 and 9 held
    // it is 10. It starts at num 0 so that the addition below serves both cases. The iterator is
    // taken anew because push_back may move the elements.
    if (stack == stacks.end()) {
      std::int32_t next = 1;
      for (const json& s : stacks) next = std::max(next, intOf(s["id"]) + 1);
      stacks.push_back({{"id", next}, {"num", 0}, {"type", kCardType}, {"itemId", id}});
      stack = stacks.end() - 1;
    }
    (*stack)["num"] = intOf((*stack)["num"]) + count;
    updates.push(amf::Value::object({{"id", intOf((*stack)["id"])}, {"num", intOf((*stack)["num"])}, {"type", kCardType},
                                     {"itemId", id}, {"addNum", count}}));
  }
  // The loop worked on a copy of the stacks, so card changes reach the account only here.
  state.set("items", stacks);
  return updates;
}

HandlerAnswer write(AccountState& state, const amf::Value& request, const Directory& directory, Post& post) {
  const std::string name(request["userName"].isString() ? request["userName"].text() : std::string_view());
  const std::string id(request["userId"].isString() ? request["userId"].text() : std::string_view());
  const std::string content(request["content"].isString() ? request["content"].text() : std::string_view());
  // Length is counted in UTF-16 units, not bytes: a common Chinese character counts as 1, most
  // emoji as 2. Exactly 200 units pass.
  if (content.empty() || runtime::utf16Length(content) > MAX_CONTENT_UNITS)
    return HandlerAnswer::refusal(MAIL_TOO_LONG, "a mail text must hold 1 to 200 characters");
  AccountState* to = nullptr;
  // The name is tried when the id is empty and also when the id finds nobody.
  if (!id.empty() && directory.byId) to = directory.byId(id);
  if (to == nullptr && directory.byName) to = directory.byName(name);
  if (to == nullptr) return HandlerAnswer::refusal(RECIPIENT_NOT_FOUND, "no player named " + name);
  // The recipient may not have used mail yet. Without this call, a later makeBoxes would still
  // find the system box null and replace the player box with an empty array, losing this mail.
  makeBoxes(*to, post);
  const json sender = state.get("nickName");
  const json mail = {{"id", post.nextId++},
                     {"sender", sender.is_string() ? sender.get<std::string>() : state.userid()},
                     {"senderId", state.userid()},
                     {"title", request["title"].isString() ? request["title"].text() : std::string_view()},
                     {"content", content},
                     {"appendixs", json::array()},
                     {"sendTime", timeText(post.wallMs())},
                     {"status", 0}};
  to->playerMails.push_back(mail);
  // Counts the recipient's boxes, not the sender's, and after the push_back so that the new mail
  // is included.
  const std::int32_t count = storeUnread(*to);
  HandlerAnswer answer = HandlerAnswer::answer(ok(amf::Value::object({{"state", true}})));
  // The flag belongs to the sender and is set after the refusals, so a refused write doesn't use
  // up the social pushes.
  if (!state.socialPushed) answer.pushes = friends::socialPushes();
  state.socialPushed = true;
  answer.toPlayers.push_back({to->userid(), Down::SEND_MAIL_TO_USER,
                              ok(amf::Value::object({{"mail", row(mail, kPlayer)}, {"type", kPlayer}, {"noReadCount", count}}))});
  return answer;
}

HandlerAnswer remove(AccountState& state, const amf::Value& request, Post& post) {
  makeBoxes(state, post);
  const std::int32_t type = request["type"].toInt() == kSystem ? kSystem : kPlayer;
  json& box = boxOf(state, type);
  std::vector<amf::Value> gone;
  const amf::Value& ids = request["delMailIds"];
  // Ids not in the chosen box are left out of the answer, and a repeated id is erased and listed
  // once: [7, 7, 99] with only mail 7 held answers [7]. Deleting grants no attachments.
  for (const amf::Value& asked : ids.elements()) {
    const auto mail = std::find_if(box.begin(), box.end(), [&](const json& m) { return intOf(m["id"]) == asked.toInt(); });
    if (mail == box.end()) continue;
    box.erase(mail);
    gone.emplace_back(asked.toInt());
  }
  // Read before the list is moved into the answer below.
  const bool any = !gone.empty();
  return HandlerAnswer::answer(ok(amf::Value::object({{"state", any}, {"type", type},
                                                      {"mailIds", amf::Value::array(std::move(gone))},
                                                      {"noReadCount", storeUnread(state)}})));
}

HandlerAnswer read(AccountState& state, const amf::Value& request, Post& post) {
  makeBoxes(state, post);
  const std::int32_t id = request["mailId"].toInt();
  // Both boxes are searched; as ids are unique, at most one holds the mail.
  for (const std::int32_t type : {kSystem, kPlayer}) {
    json& box = boxOf(state, type);
    const auto mail = std::find_if(box.begin(), box.end(), [&](const json& m) { return intOf(m["id"]) == id; });
    if (mail == box.end()) continue;
    // Attachments are granted once: on the first read of the mail.
    const bool grants = type == kSystem && intOf((*mail)["status"]) == 0 && !(*mail)["appendixs"].empty();
    // The flag is worked out while the status is still 0, and the grant runs before the answer is
    // built, so the totals there include it. In a fresh account, reading the gift first adds 50
    // gold and leaves noReadCount at 1.
    const amf::Value updates = grants ? grant(state, (*mail)["appendixs"]) : amf::Value::array();
    (*mail)["status"] = 1;
    return HandlerAnswer::answer(ok(amf::Value::object({{"state", 1}, {"mailIds", id}, {"type", type}, {"hasAccessory", grants},
                                                        {"gold", state.getInt("gold")}, {"silver", state.getInt("silver")},
                                                        {"equipmentFragment", state.getInt("equipmentFragment")},
                                                        {"updateItems", updates}, {"noReadCount", storeUnread(state)}})));
  }
  return HandlerAnswer::refusal(NO_SUCH_MAIL, "no mail " + std::to_string(id));
}

}  // namespace

void addHandlers(HandlerTable& table, Directory directory, WallMs wallMs) {
  // One Post is shared by the four handlers and lives as long as they do. Separate ones would give
  // the same id to different mails.
  auto post = std::make_shared<Post>();
  post->wallMs = std::move(wallMs);
  table[Up::SHOW_USER_MAIL_INFO] = [post](AccountState& state, const amf::Value&) {
    makeBoxes(state, *post);
    storeUnread(state);
    return HandlerAnswer::answer(ok(amf::Value::object({{"systemMail", rows(state.systemMails, kSystem)},
                                                        {"playerMail", rows(state.playerMails, kPlayer)}})));
  };
  table[Up::WRITE_MAIL] = [post, directory](AccountState& state, const amf::Value& request) {
    return write(state, request, directory, *post);
  };
  table[Up::DELETE_USER_MAIL] = [post](AccountState& state, const amf::Value& request) { return remove(state, request, *post); };
  table[Up::READ_USER_MAIL] = [post](AccountState& state, const amf::Value& request) { return read(state, request, *post); };
}

}  // namespace mail
