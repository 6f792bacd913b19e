/*
 * Serves the random adventure's offer and its paid extras, and checks a random fight, all from the
 * account's own state. The offer lives in state.randomOffer as a JSON list of {tollgateId, star};
 * while that is not a list, no offer has been drawn yet. A paid refresh and a started fight both
 * replace the list, so whatever they need from the old offer is read before the redraw. Gold and
 * fights left change only once the request has passed its checks, so a refusal costs nothing.
 */
#include "tools/devserver/RandomAdventure.h"

#include <algorithm>
#include <string>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/AccountState.h"

namespace amf = runtime::amf;
using json = nlohmann::json;
using Up = QXUpwardProtocol;

namespace randomadventure {

namespace {

amf::Value ok(amf::Value body) {
  body.set("result", amf::Value(888));
  return body;
}

// A block that is null, lacks the field or holds something other than a number falls back to 5.
std::int32_t maxAutoStar(const AccountState& state) {
  const json& block = state.adventure;
  return block.is_object() && block.contains("randomMaxStar") && block.at("randomMaxStar").is_number()
             ? block.at("randomMaxStar").get<std::int32_t>()
             : 5;
}

// Low stars are common, ten stars rare: 1 + floor(10 u^2).
std::int32_t drawStar(std::mt19937& draws) {
  // u = 0.5 gives 1 + floor(2.5) = 3 and u = 0.95 gives 1 + floor(9.025) = 10; about one draw in
  // twenty reaches ten. The min keeps the star in range should rounding ever yield u = 1.0, which
  // would make 11.
  const double u = std::uniform_real_distribution<double>(0.0, 1.0)(draws);
  return std::min(MAX_STAR, 1 + static_cast<std::int32_t>(10.0 * u * u));
}

void drawOffer(AccountState& state, const RandomBook& book) {
  json offer = json::array();
  // Without tollgates, size() - 1 would wrap round to a huge bound. The empty list stored instead
  // still counts as a drawn offer.
  if (!book.tollgates.empty() && book.draws) {
    std::uniform_int_distribution<std::size_t> pick(0, book.tollgates.size() - 1);
    // The picks are independent, so one tollgate may appear twice with different stars.
    for (std::int32_t i = 0; i < OFFERS; ++i)
      offer.push_back({{"tollgateId", book.tollgates[pick(*book.draws)]}, {"star", drawStar(*book.draws)}});
  }
  state.randomOffer = std::move(offer);
}

HandlerAnswer offerAnswer(AccountState& state, const RandomBook& book, const amf::Value& request) {
  // A refresh that comes before any offer draws one first, because its best star sets the price.
  if (!state.randomOffer.is_array()) drawOffer(state, book);
  if (request["isGoldRefurbish"].toBool()) {
    const std::int32_t best = bestStar(state);
    if (best >= MAX_STAR) return HandlerAnswer::refusal(NO_FIGHT, "the offer has " + std::to_string(best) + " stars");
    const std::int32_t gold = state.getInt("gold");
    // Stars 3, 7 and 2 make the refresh cost 70 gold.
    const std::int32_t price = refreshPrice(best);
    if (gold < price) return HandlerAnswer::refusal(NOT_ENOUGH_GOLD, "gold " + std::to_string(gold) + " for " + std::to_string(price));
    state.set("gold", gold - price);
    drawOffer(state, book);
  }
  amf::Value offers = amf::Value::array({});
  for (const json& offer : state.randomOffer)
    offers.push(amf::Value::object({{"tollgateId", offer.at("tollgateId").get<std::int32_t>()},
                                    {"star", offer.at("star").get<std::int32_t>()}}));
  return HandlerAnswer::answer(ok(amf::Value::object(
      {{"gold", state.getInt("gold")}, {"randomTollgates", offers}, {"randomMaxStar", maxAutoStar(state)}})));
}

HandlerAnswer buyFight(AccountState& state) {
  // With two bought, this is purchase 3 at 30 gold; with five bought, it is number 6 and refused.
  const std::int32_t number = state.getInt("randomBuyCount") + 1;
  if (number > MAX_PURCHASES)
    return HandlerAnswer::refusal(BUY_LIMIT, "purchase " + std::to_string(number) + " of " + std::to_string(MAX_PURCHASES));
  const std::int32_t gold = state.getInt("gold");
  const std::int32_t price = purchasePrice(number);
  if (gold < price) return HandlerAnswer::refusal(NOT_ENOUGH_GOLD, "gold " + std::to_string(gold) + " for " + std::to_string(price));
  state.set("gold", gold - price);
  state.set("randomBuyCount", number);
  state.set("randomStateNum", state.getInt("randomStateNum") + 1);
  return HandlerAnswer::answer(ok(amf::Value::object({{"gold", state.getInt("gold")},
                                                      {"randomStateNum", state.getInt("randomStateNum")},
                                                      {"randomBuyCount", number}})));
}

}  // namespace

std::int32_t bestStar(const AccountState& state) {
  std::int32_t best = 0;
  if (state.randomOffer.is_array())
    for (const json& offer : state.randomOffer) best = std::max(best, offer.at("star").get<std::int32_t>());
  return best;
}

HandlerAnswer startFight(AccountState& state, const RandomBook& book, const amf::Value& request) {
  const std::int32_t tollgateId = request["tollgateId"].toInt();
  // Star 0 stands for "not offered", which works because drawn stars begin at 1. A tollgate
  // offered twice, say with 2 and 6 stars, counts as 6, and the automatic limit is checked against
  // that.
  std::int32_t star = 0;
  if (state.randomOffer.is_array())
    for (const json& offer : state.randomOffer)
      if (offer.at("tollgateId").get<std::int32_t>() == tollgateId) star = std::max(star, offer.at("star").get<std::int32_t>());
  if (star == 0) return HandlerAnswer::refusal(NO_FIGHT, "tollgate " + std::to_string(tollgateId) + " is not offered");
  const std::int32_t left = state.getInt("randomStateNum");
  if (left <= 0) return HandlerAnswer::refusal(NO_FIGHT, "no random fight left");
  const bool automatic = request["autoRandom"].toBool();
  // Without a vipOf function every account has VIP 0, so automatic fights are refused.
  const std::int32_t vip = book.vipOf ? book.vipOf(state.getInt("rechargeGold")) : 0;
  if (automatic && vip < AUTO_FIGHT_VIP)
    return HandlerAnswer::refusal(NOT_VIP, "automatic fights from VIP " + std::to_string(AUTO_FIGHT_VIP));
  if (automatic && star > maxAutoStar(state))
    return HandlerAnswer::refusal(NO_FIGHT, "star " + std::to_string(star) + " above " + std::to_string(maxAutoStar(state)));
  // The fight is paid for and the offer replaced in one go, so the next start must name a tollgate
  // of the new offer.
  state.set("randomStateNum", left - 1);
  drawOffer(state, book);
  return HandlerAnswer::answer(amf::Value::object(
      {{"tollgateId", tollgateId}, {"isRandom", true}, {"autoRandom", automatic}, {"randomStateNum", left - 1}}));
}

void addHandlers(HandlerTable& table, std::shared_ptr<const RandomBook> book) {
  // The captured shared_ptr keeps the book alive as long as the handler; it is dereferenced
  // unchecked, so it must not be null.
  table[Up::RANDOM_TOLLGATES] = [book](AccountState& state, const amf::Value& request) {
    return offerAnswer(state, *book, request);
  };
  table[Up::BUY_RANDOM_TOLLGATES_COUNT] = [](AccountState& state, const amf::Value&) { return buyFight(state); };
}

}  // namespace randomadventure
