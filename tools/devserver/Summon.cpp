/*
 * Handles two ways to get warrior cards: drawing them for tickets, and taking them from a short
 * list that gold replaces with new draws. Tickets and the list live in the AccountState, filled on
 * first use by ticketsOf and cardsOf, so the handlers work on the same values. Cards won either
 * way go through addItem into the stored item stacks, and its result tells the client what
 * changed. Each action makes its checks before it charges, so a refusal costs nothing.
 */
#include "tools/devserver/Summon.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tools/devserver/ContentTable.h"
#include "tools/devserver/Scenario.h"
#include "tools/devserver/WarriorRecords.h"

namespace amf = runtime::amf;
using json = nlohmann::json;
using Up = QXUpwardProtocol;
using warriorrecords::intOf;
using warriorrecords::ok;

namespace summon {

namespace {

constexpr std::int32_t kStackType = 104;  // the warehouse's sundry stacks
constexpr std::int32_t kWarriorCardKind = 5;

// Reads the ids of the content's sundry items whose type is kWarriorCardKind; they form the pool
// when addHandlers is given none.
std::vector<std::int32_t> contentCards() {
  std::vector<std::int32_t> out;
  for (const auto& row : contenttable::readTable(std::string(QX_DEVSERVER_BASE_DATA) + "/item_sundry_info.txt"))
    if (contenttable::number(row, "type") == kWarriorCardKind) out.push_back(contenttable::number(row, "id"));
  return out;
}

std::int32_t& ticketsOf(AccountState& state) {
  // A negative count means not loaded yet. The login's value is then used if it is an integer,
  // else the default; the reference returned lets a caller spend tickets in place.
  if (state.summonTickets < 0) {
    const json held = state.get("summonTickets");
    state.summonTickets = held.is_number_integer() ? held.get<std::int32_t>() : DEFAULT_TICKETS;
  }
  return state.summonTickets;
}

json& cardsOf(AccountState& state, const std::vector<std::int32_t>& cards) {
  // Only a list that was never made is filled, with up to the first three cards of the pool. One
  // emptied by takeCard is still an array and stays empty until conjure replaces it.
  if (!state.summonCards.is_array()) {
    state.summonCards = json::array();
    for (std::size_t i = 0; i < cards.size() && i < 3; ++i) state.summonCards.push_back(cards[i]);
  }
  return state.summonCards;
}

// Adds COUNT of item ITEM to the login's stacks; the changed stack as the wire's update entry.
json addItem(AccountState& state, std::int32_t item, std::int32_t count) {
  // This is a copy; the change reaches the account only through the set below.
  json stacks = state.get("items");
  if (!stacks.is_array()) stacks = json::array();
  json* stack = nullptr;
  std::int32_t next = 1;
  for (json& s : stacks) {
    // A new stack gets the highest id plus one: with ids 1 and 4 it becomes 5, and with no stacks
    // 1.
    next = std::max(next, intOf(s["id"]) + 1);
    if (intOf(s["type"]) == kStackType && intOf(s["itemId"]) == item) stack = &s;
  }
  if (stack == nullptr) {
    stacks.push_back({{"id", next}, {"num", 0}, {"type", kStackType}, {"itemId", item}});
    // Taken after the push_back, which may move the array's elements. The pointer found in the
    // loop is not at risk, as nothing is pushed in that case.
    stack = &stacks.back();
  }
  (*stack)["num"] = intOf((*stack)["num"]) + count;
  // Copied so that addNum goes only into the client's entry, beside num as the new total, and not
  // into the stored stack.
  json update = *stack;
  update["addNum"] = count;
  state.set("items", stacks);
  return update;
}

amf::Value wire(const json& value) { return scenarioValue(value, 0); }

HandlerAnswer summonWarriors(AccountState& state, const amf::Value& request, const Draw& draw,
                             const std::vector<std::int32_t>& cards) {
  const std::int32_t level = request["type"].toInt();
  if (level < 1 || level > 3) return HandlerAnswer::refusal(BAD_REQUEST, "summon level " + std::to_string(level));
  // A reference into the state, so the subtraction below is the actual charge.
  std::int32_t& tickets = ticketsOf(state);
  if (tickets < priceOf(level))
    return HandlerAnswer::refusal(TOO_FEW_TICKETS, std::to_string(tickets) + " tickets for a price of " +
                                                       std::to_string(priceOf(level)));
  // Checked before the tickets are spent; an empty pool would also make size() - 1 wrap around in
  // the draw.
  if (cards.empty()) return HandlerAnswer::refusal(BAD_REQUEST, "no warrior cards in the content");
  tickets -= priceOf(level);
  std::vector<amf::Value> drawn;
  json updates = json::array();
  // The price is also the number of draws, one card per ticket.
  for (std::int32_t i = 0; i < priceOf(level); ++i) {
    // draw() is expected between 0 and 1: with 10 cards, 0.37 picks index 3. A draw of exactly 1
    // would give 10, which min brings back to 9.
    const auto pick = std::min(cards.size() - 1, static_cast<std::size_t>(std::floor(draw() * static_cast<double>(cards.size()))));
    drawn.emplace_back(cards[pick]);
    // A card drawn twice gives two entries, each with addNum 1 and the second with the higher num.
    updates.push_back(addItem(state, cards[pick], 1));
  }
  return HandlerAnswer::answer(ok(amf::Value::object({{"ticketCount", amf::Value(tickets)},
                                                      {"cardList", amf::Value::array(std::move(drawn))},
                                                      {"updateItems", wire(updates)}})));
}

amf::Value showCards(AccountState& state, const std::vector<std::int32_t>& cards) {
  return ok(amf::Value::object({{"cardList", wire(cardsOf(state, cards))}}));
}

HandlerAnswer takeCard(AccountState& state, const amf::Value& request, const std::vector<std::int32_t>& cards) {
  json& list = cardsOf(state, cards);
  const std::int32_t index = request["index"].toInt();
  // Position and card id must both match, so a client with an outdated list is refused instead of
  // given another card. The range is tested before the element is read.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size() || intOf(list[static_cast<std::size_t>(index)]) != request["cardID"].toInt())
    return HandlerAnswer::refusal(BAD_REQUEST, "no card " + request["cardID"].toText() + " at " + std::to_string(index));
  const std::int32_t silver = state.getInt("silver");
  if (silver < TAKE_CARD_SILVER) return HandlerAnswer::refusal(TOO_LITTLE, "silver " + std::to_string(silver));
  // Read before the erase, which moves the later cards down one place.
  const std::int32_t card = intOf(list[static_cast<std::size_t>(index)]);
  list.erase(list.begin() + index);
  state.set("silver", silver - TAKE_CARD_SILVER);
  const json update = addItem(state, card, 1);
  return HandlerAnswer::answer(ok(amf::Value::object({{"cardList", wire(list)},
                                                      {"silver", amf::Value(silver - TAKE_CARD_SILVER)},
                                                      {"updateItems", wire(json::array({update}))}})));
}

HandlerAnswer conjure(AccountState& state, const Draw& draw, const std::vector<std::int32_t>& cards) {
  const std::int32_t gold = state.getInt("gold");
  if (gold < CONJURE_GOLD) return HandlerAnswer::refusal(TOO_LITTLE, "gold " + std::to_string(gold));
  if (cards.empty()) return HandlerAnswer::refusal(BAD_REQUEST, "no warrior cards in the content");
  state.set("gold", gold - CONJURE_GOLD);
  json& list = cardsOf(state, cards);
  // The cards still on the list are discarded, not added to the items. The three new draws are
  // independent, so a card can appear more than once.
  list = json::array();
  for (int i = 0; i < 3; ++i)
    list.push_back(cards[std::min(cards.size() - 1, static_cast<std::size_t>(std::floor(draw() * static_cast<double>(cards.size()))))]);
  return HandlerAnswer::answer(ok(amf::Value::object({{"cardList", wire(list)},
                                                      {"updateItems", amf::Value::array()},
                                                      {"gold", amf::Value(gold - CONJURE_GOLD)}})));
}

}  // namespace

void addHandlers(HandlerTable& table, Draw draw, std::vector<std::int32_t> cards) {
  // The content table is read once, at registration; each handler below keeps its own copy of the
  // pool.
  if (cards.empty()) cards = contentCards();
  table[Up::SHOW_WARRIOR_SUMMON_PANEL] = [cards, draw](AccountState& state, const amf::Value&) {
    HandlerAnswer answer = HandlerAnswer::answer(ok(amf::Value::object({{"ticketCount", amf::Value(ticketsOf(state))}})));
    // The summon cards have no screen: their three answers come once a run, unasked.
    if (!state.summonCardsPushed && !cards.empty()) {
      // The three pushes act on the account for real: taking costs silver and adds an item,
      // conjuring costs gold and replaces the list. They run in this order so that the first shows
      // the list before the take shortens it.
      state.summonCardsPushed = true;
      answer.pushes.emplace_back(QXDownwardProtocol::SHOW_WARRIOR_CONJURE_PANEL, showCards(state, cards));
      const amf::Value take = amf::Value::object({{"index", amf::Value(0)}, {"cardID", amf::Value(intOf(cardsOf(state, cards)[0]))}});
      // A refusal, for example for too little silver, has no body and so adds no push; the panel's
      // own answer goes out regardless.
      if (HandlerAnswer taken = takeCard(state, take, cards); taken.body)
        answer.pushes.emplace_back(QXDownwardProtocol::GET_WARRIOR_CONJURE, *taken.body);
      if (HandlerAnswer conjured = conjure(state, draw, cards); conjured.body)
        answer.pushes.emplace_back(QXDownwardProtocol::CONJURE_WARRIOR, *conjured.body);
    }
    return answer;
  };
  table[Up::SUMMON_WARRIOR] = [cards, draw](AccountState& state, const amf::Value& r) {
    return summonWarriors(state, r, draw, cards);
  };
  table[Up::SHOW_WARRIOR_CONJURE_PANEL] = [cards](AccountState& state, const amf::Value&) {
    return HandlerAnswer::answer(showCards(state, cards));
  };
  table[Up::GET_WARRIOR_CONJURE] = [cards](AccountState& state, const amf::Value& r) { return takeCard(state, r, cards); };
  // Replaces the same list that the two handlers above show and take from, so positions a client
  // knew before are out of date afterwards.
  table[Up::CONJURE_WARRIOR] = [cards, draw](AccountState& state, const amf::Value&) { return conjure(state, draw, cards); };
}

}  // namespace summon
