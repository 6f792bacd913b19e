/*
 * Holds one shop offer: what is sold, who may buy it, its prices and its sale period. It checks
 * none of these limits itself; code that uses the row has to compare levels, daily count and
 * times.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "shop_info.txt", keyed by id.
class QXOlympicShopInfoTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::optional<std::string> name;
  std::int32_t assets_id = 0;
  std::optional<std::string> description;
  std::int32_t type = 0;
  std::int32_t quality = 0;
  std::int32_t is_package = 0;
  std::int32_t gift_id = 0;
  std::int32_t day_buy_limit = 0;
  std::int32_t buy_min_level = 0;
  std::int32_t buy_max_level = 0;
  std::int32_t currency = 0;
  std::int32_t currency_vip = 0;
  std::int32_t level = 0;
  std::int32_t original_price = 0;
  std::int32_t current_price = 0;
  std::int32_t hot_sale = 0;
  // Both times are kept as the table's text and may be none, so they need parsing before they can
  // be compared with a clock.
  std::optional<std::string> begin_time;
  std::optional<std::string> end_time;
  std::int32_t price_min = 0;
  std::int32_t price_max = 0;
  QX_COLUMNS(QXOlympicShopInfoTemplate, QXBaseTemplate, id, name, assets_id, description, type, quality, is_package,
             gift_id, day_buy_limit, buy_min_level, buy_max_level, currency, currency_vip, level, original_price,
             current_price, hot_sale, begin_time, end_time, price_min, price_max)
};
