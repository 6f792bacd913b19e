/*
 * Turns a chat request into an answer for the sender and pushes for the hearers, all returned in a
 * HandlerAnswer that the caller delivers. Batches first pass through stamped(), which rereads the
 * client's lines and overwrites who said them from the account; contentsOf() then packs them for
 * the way out. Callbacks given at registration decide who hears a line or is online, so this code
 * keeps no list of players itself.
 */
#include "tools/devserver/Chat.h"

#include <utility>
#include <vector>

#include "network/ProtocolErrorCode.h"
#include "network/QXChatBatch.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"

namespace amf = runtime::amf;
using Up = QXUpwardProtocol;
using Down = QXDownwardProtocol;

namespace chat {

namespace {

// The one line type screenLine accepts; it is also echoed as the first entry of the pushed
// "chatResult".
constexpr std::int32_t kWorldLine = 3;
constexpr std::int32_t kBadBatch = 2505;

// Each answer and push body built in this code passes through here, so they all carry the success
// result.
amf::Value ok(amf::Value body) {
  body.set("result", amf::Value(888));
  return body;
}

// A scenario's account may carry only its nickname.
std::string nameOf(const AccountState& state) {
  // "userName" wins over "nickName"; when neither is a string the user id stands in, so a line
  // always has some name.
  for (const char* key : {"userName", "nickName"})
    if (const nlohmann::json name = state.get(key); name.is_string()) return name.get<std::string>();
  return state.userid();
}

amf::Value contentsOf(const std::vector<QXChatMessage>& lines) {
  const std::string batch = QXChatBatch::write(lines);
  return ok(amf::Value::object({{"contents", amf::Value::byteArray(amf::Bytes(batch.begin(), batch.end()))}}));
}

// The request's lines as the sender's session says them; none for a bad batch.
std::optional<std::vector<QXChatMessage>> stamped(const AccountState& state, const amf::Value& request) {
  const amf::Value& contents = request["contents"];
  if (!contents.isByteArray()) return std::nullopt;
  const auto& bytes = contents.bytes();
  auto lines = QXChatBatch::read(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  // A batch that reads but holds no line counts as bad too, so the callers never relay an empty
  // list.
  if (!lines || lines->empty()) return std::nullopt;
  // Identity and flags are overwritten on each line, whatever the client sent; the text is kept,
  // cut to the limit.
  for (QXChatMessage& line : *lines) {
    line.userId = state.userid();
    line.name = nameOf(state);
    line.vipLvl = state.getInt("gameVipLevel");
    line.isSelf = false;
    line.isSystem = false;
    // The limit counts bytes, not characters: a text of 600 bytes keeps its first 512.
    if (line.content.size() > MAX_TEXT_BYTES) line.content.resize(MAX_TEXT_BYTES);
  }
  return lines;
}

// A line for the sender's hall, room or class only.
RequestHandler relayTo(std::int32_t push, Audience audience, std::int32_t nowhere, std::string whereNot) {
  return [push, audience = std::move(audience), nowhere, whereNot](AccountState& state, const amf::Value& request) {
    // Asked anew for each request, so a player who has just joined or left is judged by where he
    // stands now. This check comes before the batch is read, so a sender with no audience gets the
    // "nowhere" code even for a bad batch.
    const std::vector<std::string> hearers = audience(state.userid());
    if (hearers.empty()) return HandlerAnswer::refusal(nowhere, whereNot);
    const auto lines = stamped(state, request);
    if (!lines) return HandlerAnswer::refusal(kBadBatch, "a chat batch that does not read");
    HandlerAnswer out = HandlerAnswer::answer(ok(amf::Value::object({})));
    // Packed once, then copied for each hearer. The sender is among the hearers and sees his own
    // line by this push, as his answer carries no text.
    const amf::Value body = contentsOf(*lines);
    for (const std::string& userid : hearers) out.toPlayers.push_back({userid, push, body});
    return out;
  };
}

// The batch is checked before the gold, and both before the charge, so a refusal costs nothing.
// The price is for the request, not the line: with 5 gold, a batch of three lines leaves 3.
HandlerAnswer worldBatch(AccountState& state, const amf::Value& request) {
  const auto lines = stamped(state, request);
  if (!lines) return HandlerAnswer::refusal(kBadBatch, "a chat batch that does not read");
  const std::int32_t gold = state.getInt("gold");
  if (gold < WORLD_CHAT_PRICE) return HandlerAnswer::refusal(ProtocolErrorCode::GOLD_ERROR, "not enough gold for world chat");
  state.set("gold", gold - WORLD_CHAT_PRICE);
  HandlerAnswer out = HandlerAnswer::answer(ok(amf::Value::object({{"gold", state.getInt("gold")}})));
  out.broadcasts.emplace_back(Down::WORLD_CHAT_TO_USERS, contentsOf(*lines));
  return out;
}

// A "to" that is missing or not text becomes an empty id and is refused like an offline player.
// Only the target gets the line; the sender's answer holds just the result.
HandlerAnswer privateLine(AccountState& state, const amf::Value& request, const Online& online) {
  const std::string to = request["to"].isString() ? request["to"].toText() : std::string();
  if (to.empty() || !online(to)) return HandlerAnswer::refusal(ProtocolErrorCode::USER_NOT_FOUND, "no player \"" + to + "\" online");
  const auto lines = stamped(state, request);
  if (!lines) return HandlerAnswer::refusal(kBadBatch, "a chat batch that does not read");
  HandlerAnswer out = HandlerAnswer::answer(ok(amf::Value::object({})));
  out.toPlayers.push_back({to, Down::PRIVATE_CHAT_MEASSGE, contentsOf(*lines)});
  return out;
}

// Takes one plain text instead of a batch, so it does not go through stamped() and applies the
// same byte limit and account identity itself.
HandlerAnswer screenLine(AccountState& state, const amf::Value& request) {
  if (request["type"].toInt() != kWorldLine) return HandlerAnswer::refusal(kBadBatch, "only world lines are relayed");
  std::string text = request["body"].isString() ? request["body"].toText() : std::string();
  if (text.empty()) return HandlerAnswer::refusal(kBadBatch, "an empty chat line");
  if (text.size() > MAX_TEXT_BYTES) text.resize(MAX_TEXT_BYTES);
  const std::string name = nameOf(state);
  const std::int32_t vip = state.getInt("gameVipLevel");
  HandlerAnswer out = HandlerAnswer::answer(ok(amf::Value::object({})));
  // The line goes out in two shapes: here as a "chatResult" array of type, 0, text and the
  // sender's id, name and VIP level, and below as an ordinary batch of one line.
  out.broadcasts.emplace_back(
      Down::USER_CHAT_SEND_OTHER,
      ok(amf::Value::object({{"chatResult", amf::Value::array({kWorldLine, 0, text,
                                                                amf::Value::array({state.userid(), name, vip})})}})));
  QXChatMessage line;
  line.userId = state.userid();
  line.name = name;
  line.content = text;
  line.vipLvl = vip;
  out.broadcasts.emplace_back(Down::WORLD_CHAT_TO_USERS, contentsOf({line}));
  return out;
}

}  // namespace

Audience classAudience(OnlinePlayers online, AccountOf account) {
  return [online = std::move(online), account = std::move(account)](const std::string& sender) {
    const auto classOf = [&account](const std::string& userid) {
      const AccountState* state = account(userid);
      // An unknown account counts as class 0, the same as a player without a class.
      return state ? state->getInt("classType") : 0;
    };
    const std::int32_t own = classOf(sender);
    std::vector<std::string> mates;
    // Class 0 never matches, so players without a class do not hear each other. With a sender of
    // class 1 and others online of classes 1, 2 and 0, the line reaches the sender and the first
    // of them.
    for (const std::string& userid : online())
      if (userid == sender || (own != 0 && classOf(userid) == own)) mates.push_back(userid);
    return mates;
  };
}

void addHandlers(HandlerTable& table, Online online, Audiences audiences) {
  table[Up::TEAM_CHAT_CHANNEL] = relayTo(Down::CHANNEL_CHAT_MEASSGE, std::move(audiences.channel),
                                         ProtocolErrorCode::INVITE_NOT_IN_CHANNEL, "channel chat outside a team hall");
  table[Up::TEAM_CHAT_ROOM] = relayTo(Down::ROOM_CHAT_MEASSGE, std::move(audiences.room),
                                      ProtocolErrorCode::JOIN_ROOM_NOT_EXIST, "team chat outside a room");
  table[Up::CLASS_CHAT] = relayTo(Down::CLASS_CHAT_TO_USERS, std::move(audiences.classMates), kBadBatch,
                                  "class chat of a player not logged in");
  table[Up::CHAT_WORLD] = worldBatch;
  table[Up::TEAM_CHAT_PRIVATE] = [online = std::move(online)](AccountState& state, const amf::Value& request) {
    return privateLine(state, request, online);
  };
  table[Up::USER_CHAT] = screenLine;
}

}  // namespace chat
