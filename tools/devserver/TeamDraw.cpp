/*
 * Runs a team's card draw from the deal to the grant. deal builds one Draw and points the Player
 * entry of each member at it, so boxes taken by one are closed to the others. A pick then takes
 * two steps: tryChoose reserves a box and names its price, and choose, given the same keys back,
 * charges the gold and grants the card, after which doubleDrop may grant that card again. players_
 * is keyed by user id and holds what stands between these requests.
 */
#include "tools/devserver/TeamDraw.h"

#include <algorithm>
#include <numeric>

#include "network/ProtocolErrorCode.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/Grants.h"
#include "tools/devserver/WarriorRecords.h"

namespace amf = runtime::amf;
using Up = QXUpwardProtocol;
using Down = QXDownwardProtocol;
using Code = ProtocolErrorCode;
using warriorrecords::intOf;
using warriorrecords::ok;

namespace teamdraw {

namespace {
// Card kinds the server keeps (the client's QXRewardCardInfo kinds).
constexpr std::int32_t kSilver = 1, kPreference = 3, kLoot = 4, kGold = 10;
}  // namespace

// Formula.team_drop_goldByObject of content/formulas/Formula.lua.
std::int32_t pickPrice(std::int32_t closedBoxes) { return 10 + 2 * (16 - closedBoxes); }

// A pool that is not an array becomes an empty one, with which deal does nothing.
Draws::Draws(nlohmann::json pool, Send send, Log log)
    : pool_(pool.is_array() ? std::move(pool) : nlohmann::json::array()), send_(std::move(send)), log_(std::move(log)) {}

// The handlers capture this, so the Draws object must outlive the table's use of them.
void Draws::addHandlers(HandlerTable& table) {
  table[Up::BEGIN_TREASURE] = [this](AccountState& state, const amf::Value& request) { return begin(state, request); };
  table[Up::TRY_CHOOSE_TREASURE] = [this](AccountState& state, const amf::Value& request) {
    return tryChoose(state, request);
  };
  table[Up::CHOOSE_TREASURE] = [this](AccountState& state, const amf::Value& request) { return choose(state, request); };
  table[Up::TREASURE_DOUBLE] = [this](AccountState& state, const amf::Value&) { return doubleDrop(state); };
}

amf::Value Draws::cardValue(const Card& card) {
  return amf::Value::object({{"ct", card.ct}, {"id", card.id}, {"value", card.value}});
}

// The cards go out in pool order with their ids, not by box, so the push does not tell which box
// holds which card.
amf::Value Draws::drawPush(const Draw& draw) const {
  amf::Value cards = amf::Value::array();
  for (const Card& card : draw.cards) cards.push(cardValue(card));
  return ok(amf::Value::object(
      {{"treasureKey", draw.key}, {"treasureTime", 60}, {"tollgateId", draw.tollgateId}, {"cards", cards}}));
}

void Draws::deal(std::int32_t tollgateId, std::int32_t seats, const std::vector<std::string>& members) {
  if (pool_.empty() || members.empty()) return;
  auto draw = std::make_shared<Draw>();
  draw->key = "draw-" + std::to_string(++dealt_);
  draw->tollgateId = tollgateId;
  draw->seats = seats;
  draw->members = members;
  for (const auto& entry : pool_) {
    if (draw->cards.size() == kMaxCards) break;
    // size() is read before the card is added, so ids run from 1 in pool order; boxCard holds
    // indexes, one less than the ids.
    draw->cards.push_back({intOf(entry["ct"]), static_cast<std::int32_t>(draw->cards.size()) + 1, intOf(entry["value"])});
  }
  draw->boxCard.resize(draw->cards.size());
  // Filling with 0, 1, 2 and so on before the shuffle makes boxCard a permutation: each card lies
  // in exactly one box. With {2, 0, 1}, box 0 holds the card of id 3.
  std::iota(draw->boxCard.begin(), draw->boxCard.end(), std::size_t{0});
  std::shuffle(draw->boxCard.begin(), draw->boxCard.end(), shuffle_);
  const amf::Value push = drawPush(*draw);
  for (const std::string& member : members) {
    // A new deal replaces the whole entry, so a pending pick or last card of an earlier draw is
    // dropped; the old Draw lives on while another member's entry still points at it.
    players_[member] = Player{draw, std::nullopt, std::nullopt, true};
    send_(member, Down::TREASURE_INFO, push);
  }
  log_("draw: " + draw->key + " of " + std::to_string(draw->cards.size()) + " cards dealt to " +
       std::to_string(members.size()) + " members");
}

void Draws::timedOut(const std::string& userid) {
  const auto found = players_.find(userid);
  log_("draw: " + userid + " waited out");
  if (found != players_.end() && found->second.draw) send_(userid, Down::TREASURE_INFO, drawPush(*found->second.draw));
}

HandlerAnswer Draws::begin(AccountState& state, const amf::Value& request) {
  const auto found = players_.find(state.userid());
  // The key must be that of the player's latest draw, so a begin for a replaced one is refused.
  if (found == players_.end() || !found->second.draw || request["treasureKey"].toText() != found->second.draw->key)
    return HandlerAnswer::refusal(Code::TREASURE_MISS, "no such draw");
  log_("draw: " + state.userid() + " begins " + found->second.draw->key);
  return HandlerAnswer::answer(ok(amf::Value::object({{"teamCount", state.getInt("teamCount")}})));
}

// Nothing is charged here. The box is marked as taken at once, so that no other member can open it
// before choose confirms the pick, and a player with a pending pick cannot open a second box.
HandlerAnswer Draws::tryChoose(AccountState& state, const amf::Value& request) {
  const auto found = players_.find(state.userid());
  if (found == players_.end() || !found->second.draw) return HandlerAnswer::refusal(Code::TREASURE_MISS, "no draw");
  Player& player = found->second;
  Draw& draw = *player.draw;
  const std::int32_t pos = request["choose"].toInt();
  if (pos < 0 || pos >= static_cast<std::int32_t>(draw.cards.size()) || draw.taken.count(pos) != 0 || player.pending)
    return HandlerAnswer::refusal(Code::TREASURE_MISS, "box " + std::to_string(pos) + " cannot be opened");
  const std::int32_t picks = draw.picks[state.userid()];
  // picks counts confirmed picks, as choose raises it. With 16 cards and 3 seats the limit is 14,
  // so the fifteenth try is refused.
  if (picks >= static_cast<std::int32_t>(draw.cards.size()) - draw.seats + 1)
    return HandlerAnswer::refusal(Code::TREASURE_LIMIT, "pick limit reached");
  // Counted before this box is taken, but with the boxes others have reserved already off. With 16
  // cards and 3 taken, 13 are closed and a later pick costs 10 + 2 * 3 = 16 gold.
  const auto closed = static_cast<std::int32_t>(draw.cards.size() - draw.taken.size());
  const std::int32_t price = picks == 0 ? 0 : pickPrice(closed);
  if (state.getInt("gold") < price) return HandlerAnswer::refusal(Code::TREASURE_GOLD_MISS, "not enough gold for a box");
  draw.taken[pos] = state.userid();
  Pick pick;
  pick.pos = pos;
  pick.gold = price;
  pick.chooseKey = draw.key + "-" + std::to_string(pos) + "-" + state.userid();
  player.pending = pick;
  const Card& card = draw.cards[draw.boxCard[static_cast<std::size_t>(pos)]];
  log_("draw: " + state.userid() + " opens box " + std::to_string(pos) + " for " + std::to_string(price));
  return HandlerAnswer::answer(ok(amf::Value::object({{"showId", card.id},
                                                      {"choose", pos},
                                                      {"chooseKey", pick.chooseKey},
                                                      {"treasureIndex", pos},
                                                      {"gold", price}})));
}

HandlerAnswer Draws::choose(AccountState& state, const amf::Value& request) {
  const auto found = players_.find(state.userid());
  if (found == players_.end() || !found->second.pending) return HandlerAnswer::refusal(Code::TREASURE_MISS, "no pick");
  Player& player = found->second;
  // A copy, because the reset below destroys the stored pick while its position and price are
  // still needed.
  const Pick pick = *player.pending;
  if (request["chooseKey"].toText() != pick.chooseKey || request["treasureIndex"].toInt() != pick.pos ||
      request["gold"].toInt() != pick.gold)
    return HandlerAnswer::refusal(Code::TREASURE_MISS, "the pick's keys do not match");
  // Clearing the pick before the grant makes a repeated confirmation end in "no pick" instead of a
  // second card.
  player.pending.reset();
  Draw& draw = *player.draw;
  ++draw.picks[state.userid()];
  // The gold may have gone down since tryChoose checked it, so the balance stops at 0. The charge
  // comes before the grant so that the reply's gold is the final balance, also when the card
  // itself is gold.
  state.set("gold", std::max(0, state.getInt("gold") - pick.gold));
  const Card& card = draw.cards[draw.boxCard[static_cast<std::size_t>(pick.pos)]];
  player.lastCard = card;
  // Each confirmed pick opens one doubling, of this card alone; the next pick replaces it.
  player.doubled = false;
  amf::Value body = grant(state, card);
  body.set("showId", card.id);
  HandlerAnswer out = HandlerAnswer::answer(std::move(body));
  const amf::Value opened = ok(amf::Value::object({{"open", state.userid()}, {"showId", card.id}, {"choose", pick.pos}}));
  for (const std::string& member : draw.members)
    if (member != state.userid()) out.toPlayers.push_back({member, Down::PLAYER_CHOOSE_TREASURE, opened});
  return out;
}

HandlerAnswer Draws::doubleDrop(AccountState& state) {
  const auto found = players_.find(state.userid());
  if (found == players_.end() || !found->second.lastCard || found->second.doubled)
    return HandlerAnswer::refusal(Code::TREASURE_MISS, "no card to double");
  if (state.getInt("gold") < kDoublePrice) return HandlerAnswer::refusal(Code::TREASURE_GOLD_MISS, "not enough gold to double");
  found->second.doubled = true;
  // Paid before the grant, whose reply reads the balance: with 50 gold and a gold card of 5 it
  // reports 50 - 20 + 5 = 35.
  state.set("gold", state.getInt("gold") - kDoublePrice);
  log_("draw: " + state.userid() + " doubles card " + std::to_string(found->second.lastCard->id));
  return HandlerAnswer::answer(grant(state, *found->second.lastCard));
}

amf::Value Draws::grant(AccountState& state, const Card& card) const {
  grants::Granted granted;
  // Both lists are copies: the grant helpers change them and they are written back below, without
  // which the card would be lost. An account without such a list starts with an empty one.
  nlohmann::json stacks = state.get("items"), loots = state.get("loots");
  if (!stacks.is_array()) stacks = nlohmann::json::array();
  if (!loots.is_array()) loots = nlohmann::json::array();
  if (card.ct == kSilver) state.set("silver", state.getInt("silver") + card.value);
  else if (card.ct == kGold) state.set("gold", state.getInt("gold") + card.value);
  else if (card.ct == kPreference) grants::grantStack(stacks, grants::kPreferenceItem, card.value, 1, granted);
  else if (card.ct == kLoot) grants::grantLoot(loots, card.value, 1, granted);
  state.set("items", stacks);
  state.set("loots", loots);
  log_("draw: " + state.userid() + " is granted card " + std::to_string(card.ct) + ":" + std::to_string(card.value));
  return ok(amf::Value::object({{"updateLoots", granted.loots},
                                {"preference", granted.items},
                                {"gold", state.getInt("gold")},
                                {"silver", state.getInt("silver")},
                                {"card", cardValue(card)}}));
}

}  // namespace teamdraw
