/*
 * Holds one recharge row as plain data: integers that start at 0 and a description that stays none
 * until it is set.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "recharge_info.txt", keyed by id.
class QXRechargeTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::int32_t money = 0;
  std::int32_t gold = 0;
  std::int32_t add_gold = 0;
  std::int32_t first_gold = 0;
  std::optional<std::string> description;
  QX_COLUMNS(QXRechargeTemplate, QXBaseTemplate, id, money, gold, add_gold, first_gold, description)
};
