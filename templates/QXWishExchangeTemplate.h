/*
 * Plain columns of one wish exchange entry; the start and end times stay as text, and the class
 * neither parses nor compares them.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "wish_exchange.txt", keyed by id.
class QXWishExchangeTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::optional<std::string> start_time;
  std::optional<std::string> end_time;
  std::int32_t gift_id = 0;
  std::int32_t cost = 0;
  QX_COLUMNS(QXWishExchangeTemplate, QXBaseTemplate, id, start_time, end_time, gift_id, cost)
};
