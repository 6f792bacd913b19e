#pragma once
// The dev server's event shop (20135) and gift codes (20222) from the
// account state. Goods are sold while the server's clock is in their date
// window and the manor level in their level window; each goods allows its
// day_buy_limit purchases a day (-1: no limit), counted per account and
// cleared when a login finds a new day. The goods' currency is checked and
// charged: gold, silver or warrior pieces for the price, or the VIP level,
// a past single recharge or the manor level. A purchase grants its gift row
// once per unit. The login and every reply carry "olympicEventCount" (goods
// id to purchases left, -1 unlimited) and "olympicEventIds" (sold out today).
// Gift codes come from the scenario; each grants its gift once per account.
// Codes are compared as sent and never written to the log.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "tools/devserver/Awards.h"
#include "tools/devserver/HandlerTable.h"

namespace eventshop {

struct Goods {
  std::int32_t giftId = 0;
  std::int32_t dayLimit = -1;
  std::int32_t minLevel = 0;
  std::int32_t maxLevel = 0;
  std::int32_t currency = 0;
  std::int32_t vip = 0;
  std::int32_t level = 0;
  std::int32_t price = 0;
  std::int32_t priceMin = 0;
  std::int32_t priceMax = 0;
  std::string begin;
  std::string end;
};

struct ShopBook {
  std::map<std::int32_t, Goods> goods;
  // Throws std::runtime_error when the table cannot be read.
  static ShopBook fromContent(const std::filesystem::path& content);
};

// "year-month-day-hour-minute" as local wall ms; -1 for a malformed text.
std::int64_t dateMs(const std::string& text);

using NowMs = std::function<std::int64_t()>;  // wall clock, ms since 1970
void addHandlers(HandlerTable& table, std::shared_ptr<const ShopBook> shop,
                 std::shared_ptr<const awards::AwardBook> gifts,
                 std::shared_ptr<const std::map<std::string, std::int32_t>> giftCodes, NowMs now);
// At a login, before its parts go out: a new day's counts, the purchase state.
void beginLogin(AccountState& state, const ShopBook& shop, std::int64_t nowMs);

// Dev server only: shown as the error's number.
constexpr std::int32_t NOT_ON_SALE = 2901;
constexpr std::int32_t LIMIT_REACHED = 2902;
constexpr std::int32_t MEANS_SHORT = 2903;
constexpr std::int32_t UNKNOWN_CODE = 2904;
constexpr std::int32_t CODE_USED = 2905;

}  // namespace eventshop
