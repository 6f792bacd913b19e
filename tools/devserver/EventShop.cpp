/*
 * Sells event goods and redeems gift codes against one account's state. A purchase passes the sale
 * window, the daily limit and the charge in that order, then is counted, grants its gifts and
 * refreshes the login fields. The counts in shopBoughtToday belong to the day in shopDay; the two
 * fields sent to the client are derived from them by storeCounts. beginLogin moves the account to
 * a new day, and must have run for the current day before the counts are read.
 */
#include "tools/devserver/EventShop.h"

#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/ContentTable.h"

namespace amf = runtime::amf;
using contenttable::number;

namespace eventshop {

namespace {

constexpr std::int64_t kDayMs = 86400000;
constexpr std::int32_t kGold = 1, kSilver = 2, kVip = 3, kSingleRecharge = 4, kLevel = 5, kPieces = 6;

// Days since 1970 by the local calendar, so that the limits turn over at local midnight. At UTC+8,
// 17:00 UTC on 1 January 1970 is 01:00 on the 2nd, and the result is 1.
std::int64_t localDay(std::int64_t ms) {
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  return (ms + static_cast<std::int64_t>(local.tm_gmtoff) * 1000) / kDayMs;
}

// Both windows include their ends. A date that cannot be parsed comes back as -1 and keeps the
// goods off sale.
bool onSale(const Goods& goods, std::int32_t level, std::int64_t nowMs) {
  const std::int64_t begin = dateMs(goods.begin), end = dateMs(goods.end);
  return begin >= 0 && end >= 0 && begin <= nowMs && nowMs <= end && goods.minLevel <= level &&
         level <= goods.maxLevel;
}

std::int32_t purchasesLeft(const AccountState& state, std::int32_t id, const Goods& goods) {
  if (goods.dayLimit == -1) return -1;
  const auto bought = state.shopBoughtToday.find(id);
  // Held at 0 because a negative remainder could be read as -1, which means no limit. A limit of 3
  // with 2 bought leaves 1.
  return std::max(0, goods.dayLimit - (bought == state.shopBoughtToday.end() ? 0 : bought->second));
}

// The day's purchase state into the login fields.
void storeCounts(AccountState& state, const ShopBook& shop) {
  nlohmann::json counts = nlohmann::json::object();
  nlohmann::json soldOut = nlohmann::json::array();
  for (const auto& [id, goods] : shop.goods) {
    // Ids become text because JSON object keys are strings; the sold-out list keeps them as
    // numbers.
    const std::int32_t n = purchasesLeft(state, id, goods);
    counts[std::to_string(id)] = n;
    if (n == 0) soldOut.push_back(id);
  }
  state.set("olympicEventCount", counts);
  state.set("olympicEventIds", soldOut);
}

// One recharge must lie in the range by itself, as amounts are not added up: "6,30" matches 30 to
// 50 but not 36 to 50. Parts that are not numbers are skipped.
bool hasSingleRecharge(const std::string& amounts, std::int32_t min, std::int32_t max) {
  std::stringstream parts(amounts);
  for (std::string part; std::getline(parts, part, ',');) {
    try {
      const long amount = std::stol(part);
      if (amount >= min && amount <= max) return true;
    } catch (const std::exception&) {
    }
  }
  return false;
}

// Charges the goods' means for NUM units; false (nothing charged) when short.
bool charge(AccountState& state, const Goods& goods, std::int32_t num) {
  // Multiplied in 64 bits, since a large count would overflow 32: 50000 units at 50000 come to 2.5
  // billion.
  const std::int64_t due = static_cast<std::int64_t>(goods.price) * num;
  const auto pay = [&state, due](const char* key) {
    if (state.getInt(key) < due) return false;
    state.set(key, state.getInt(key) - due);
    return true;
  };
  switch (goods.currency) {
    case kGold: return pay("gold");
    case kSilver: return pay("silver");
    case kPieces: return pay("warriorPatch");
    // This case and the two below only test a condition: nothing is taken and the number of units
    // does not matter.
    case kVip: return state.getInt("gameVipLevel") >= goods.vip;
    case kSingleRecharge: {
      const auto amounts = state.get("rechargeOrderMoney");
      return amounts.is_string() && hasSingleRecharge(amounts.get<std::string>(), goods.priceMin, goods.priceMax);
    }
    case kLevel: return goods.level <= state.getInt("manorLvl");
    default: return false;
  }
}

HandlerAnswer purchase(AccountState& state, const ShopBook& shop, const awards::AwardBook& gifts,
                       const amf::Value& request, std::int64_t nowMs) {
  const std::int32_t id = request["id"].toInt();
  const std::int32_t num = request["num"].toInt();
  const auto found = shop.goods.find(id);
  // A count below 1 has to stop here, because a negative one would make the charge a credit.
  if (found == shop.goods.end() || num < 1 || !onSale(found->second, state.getInt("manorLvl"), nowMs))
    return HandlerAnswer::refusal(NOT_ON_SALE, "goods " + std::to_string(id) + " not on sale");
  const Goods& goods = found->second;
  const std::int32_t before = purchasesLeft(state, id, goods);
  if (before != -1 && num > before)
    return HandlerAnswer::refusal(LIMIT_REACHED, "goods " + std::to_string(id) + " daily limit reached");
  // The last check, as it already takes the payment; nothing after it may refuse.
  if (!charge(state, goods, num))
    return HandlerAnswer::refusal(MEANS_SHORT, "goods " + std::to_string(id) + " means short");
  state.shopBoughtToday[id] += num;
  amf::Value body = amf::Value::object({{"result", 888}});
  if (goods.giftId != 0) {
    std::vector<amf::Value> granted;
    for (std::int32_t unit = 0; unit < num; ++unit) {
      // Each grant replaces the body, so the answer keeps the last unit's; the "gifts" list below
      // names the gift once per unit, 12, 12, 12 for three units of gift 12.
      body = awards::grantGift(state, gifts, goods.giftId);
      granted.emplace_back(goods.giftId);
    }
    body.set("gifts", amf::Value::array(std::move(granted)));
  }
  // Runs after the count above has changed and before the fields are read back for the reply.
  storeCounts(state, shop);
  // Set after the charge and the grants, so the balances include both.
  body.set("gold", state.getInt("gold"));
  body.set("silver", state.getInt("silver"));
  body.set("warriorPatch", state.getInt("warriorPatch"));
  // Names the goods only when this purchase used up the day's last unit, otherwise -1.
  body.set("eventId", purchasesLeft(state, id, goods) == 0 ? id : -1);
  amf::Value counts = amf::Value::object({});
  const nlohmann::json left = state.get("olympicEventCount"), ids = state.get("olympicEventIds");
  for (const auto& [key, value] : left.items()) counts.set(key, value.get<std::int32_t>());
  body.set("olympicEventCount", std::move(counts));
  std::vector<amf::Value> soldOut;
  for (const auto& value : ids) soldOut.emplace_back(value.get<std::int32_t>());
  body.set("olympicEventIds", amf::Value::array(std::move(soldOut)));
  return HandlerAnswer::answer(std::move(body));
}

HandlerAnswer redeem(AccountState& state, const awards::AwardBook& gifts,
                     const std::map<std::string, std::int32_t>& codes, const amf::Value& request) {
  const std::string code = request["cdk"].toText();
  const auto found = codes.find(code);
  if (found == codes.end()) return HandlerAnswer::refusal(UNKNOWN_CODE, "gift code unknown");
  // The insert tests and marks the code in one step: it reports false when the account has used
  // the code already.
  if (!state.giftCodesUsed.insert(code).second) return HandlerAnswer::refusal(CODE_USED, "gift code used before");
  return HandlerAnswer::answer(awards::grantGift(state, gifts, found->second));
}

}  // namespace

// "2024-3-1-0-0" becomes year 124 and month 2, as std::tm counts years from 1900 and months from
// 0. Fewer than five parts, a part that is no number or a year before 1970 give -1; parts after
// the fifth are ignored.
std::int64_t dateMs(const std::string& text) {
  std::tm local{};
  int* fields[] = {&local.tm_year, &local.tm_mon, &local.tm_mday, &local.tm_hour, &local.tm_min};
  std::stringstream parts(text);
  std::size_t read = 0;
  for (std::string part; std::getline(parts, part, '-') && read < 5; ++read) {
    try {
      *fields[read] = std::stoi(part);
    } catch (const std::exception&) {
      return -1;
    }
  }
  if (read != 5 || local.tm_year < 1970) return -1;
  local.tm_year -= 1900;
  local.tm_mon -= 1;
  // Lets mktime work out whether daylight saving applies on that date; a fixed 0 could shift
  // summer times by an hour.
  local.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&local);
  return seconds < 0 ? -1 : static_cast<std::int64_t>(seconds) * 1000;
}

ShopBook ShopBook::fromContent(const std::filesystem::path& content) {
  ShopBook book;
  for (const auto& row : contenttable::readTable(content / "rsc/settings/base_data/shop_info.txt")) {
    Goods goods;
    goods.giftId = number(row, "gift_id");
    goods.dayLimit = number(row, "day_buy_limit");
    goods.minLevel = number(row, "buy_min_level");
    goods.maxLevel = number(row, "buy_max_level");
    goods.currency = number(row, "currency");
    goods.vip = number(row, "currency_vip");
    goods.level = number(row, "level");
    goods.price = number(row, "current_price");
    goods.priceMin = number(row, "price_min");
    goods.priceMax = number(row, "price_max");
    goods.begin = contenttable::cell(row, "begin_time");
    goods.end = contenttable::cell(row, "end_time");
    // A later row with the same id replaces the earlier one.
    book.goods[number(row, "id")] = goods;
  }
  return book;
}

void beginLogin(AccountState& state, const ShopBook& shop, std::int64_t nowMs) {
  const std::int64_t today = localDay(nowMs);
  if (state.shopDay != today) state.shopBoughtToday.clear();
  state.shopDay = today;
  // Without goods the two login fields stay as the account has them.
  if (!shop.goods.empty()) storeCounts(state, shop);
}

void addHandlers(HandlerTable& table, std::shared_ptr<const ShopBook> shop,
                 std::shared_ptr<const awards::AwardBook> gifts,
                 std::shared_ptr<const std::map<std::string, std::int32_t>> giftCodes, NowMs now) {
  table[QXUpwardProtocol::OLYMPIC_EVENT] = [shop, gifts, now](AccountState& state, const amf::Value& request) {
    const std::int64_t nowMs = now();
    // A player may stay logged in past midnight, so the day is also turned over here, before the
    // limit is checked. The same nowMs serves both calls, which keeps the day and the sale window
    // in agreement.
    if (localDay(nowMs) != state.shopDay) beginLogin(state, *shop, nowMs);
    return purchase(state, *shop, *gifts, request, nowMs);
  };
  table[QXUpwardProtocol::AWARD_SD_KEY] = [gifts, giftCodes](AccountState& state, const amf::Value& request) {
    return redeem(state, *gifts, *giftCodes, request);
  };
}

}  // namespace eventshop
