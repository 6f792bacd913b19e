/*
 * Answers requests for another player's card and builds the world chat lines. The card handler
 * finds the account through the lookup given at registration, has playerCard turn its stored JSON
 * into an AMF object, and adds the success result last. worldChatPush depends on the turn number
 * alone and leaves the sending to its caller.
 */
#include "tools/devserver/Social.h"

#include <utility>

#include "network/QXChatBatch.h"
#include "network/QXUpwardProtocol.h"

namespace amf = runtime::amf;
using Up = QXUpwardProtocol;

namespace social {

namespace {

amf::Value ok(amf::Value body) {
  body.set("result", amf::Value(888));
  return body;
}

// playerCard returns the bare card; the result code is added only here, when the card becomes an
// answer.
HandlerAnswer answered(amf::Value body) { return HandlerAnswer::answer(ok(std::move(body))); }

std::int32_t intOf(const nlohmann::json& value) { return value.is_number() ? value.get<std::int32_t>() : 0; }

}  // namespace

amf::Value playerCard(const AccountState& state) {
  std::vector<amf::Value> warriors, princesses;
  for (const auto& warrior : state.get("warriors")) {
    // Reading a string key from an entry that is not an object would throw, so such entries are
    // left out.
    if (!warrior.is_object()) continue;
    warriors.push_back(amf::Value::object({{"warriorId", intOf(warrior["warriorId"])},
                                           {"lvl", intOf(warrior["lvl"])},
                                           {"talent1", 0}, {"talent2", 0}, {"talent3", 0}, {"talent4", 0},
                                           {"equipments", amf::Value::array({})}}));
  }
  for (const auto& princess : state.get("princess")) {
    if (!princess.is_object()) continue;
    princesses.push_back(amf::Value::object({{"princessId", intOf(princess["princessId"])},
                                             {"lvl", intOf(princess["lvl"])},
                                             {"skill1Point", intOf(princess["skill1Point"])},
                                             {"skill2Point", intOf(princess["skill2Point"])},
                                             {"skill3Point", 0}, {"skill4Point", 0}}));
  }
  const nlohmann::json name = state.get("nickName");
  return amf::Value::object({{"userId", state.userid()},
                             {"userName", name.is_string() ? name.get<std::string>() : state.userid()},
                             {"lvl", state.getInt("manorLvl")},
                             {"fightCapacity", state.getInt("fightCapability")},
                             {"figureUrl", ""},
                             {"truthOfTree", amf::Value::byteArray({2})},
                             {"juiceId", 0},
                             {"achievementData", amf::Value::byteArray({0, 1, 0xFF, 0xFF})},
                             {"loots", amf::Value::array({})},
                             {"list", amf::Value::array(std::move(warriors))},
                             {"princessInfos", amf::Value::array(std::move(princesses))}});
}

amf::Value worldChatPush(int turn) {
  QXChatMessage line;
  line.userId = "20001";
  line.name = "晨风骑士";
  line.content = "世界频道第" + std::to_string(turn + 1) + "条：有人一起组队吗？";
  line.vipLvl = 3;
  // The line is serialised first and travels as one byte array in "contents", not as AMF fields.
  const std::string batch = QXChatBatch::write({line});
  return ok(amf::Value::object({{"contents", amf::Value::byteArray(amf::Bytes(batch.begin(), batch.end()))}}));
}

void addHandlers(HandlerTable& table, AccountLookup accounts) {
  // The handler owns the lookup, since it runs after addHandlers has returned. Its unnamed account
  // is the asking player; the card comes from the userId in the request.
  table[Up::PLAYER_DETAIL_INFO] = [accounts = std::move(accounts)](AccountState&, const amf::Value& request) {
    const std::string userid = request["userId"].toText();
    // Calling an empty std::function throws, so without a lookup each user id is refused as
    // unknown.
    const AccountState* other = accounts ? accounts(userid) : nullptr;
    if (other == nullptr) return HandlerAnswer::refusal(USER_NOT_FOUND, "no player " + userid);
    return answered(playerCard(*other));
  };
}

}  // namespace social
