/*
 * Holds one guild science row, with ten separate level fields instead of an array. Code that has a
 * level number must therefore pick the field itself.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "guild_science.txt", keyed by id.
class QXGuildScienceTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  // Starts as none, which differs from an empty text; the numbers have no such state and start at
  // 0.
  std::optional<std::string> name;
  std::int32_t value = 0;
  std::int32_t Lv1 = 0;
  std::int32_t Lv2 = 0;
  std::int32_t Lv3 = 0;
  std::int32_t Lv4 = 0;
  std::int32_t Lv5 = 0;
  std::int32_t Lv6 = 0;
  std::int32_t Lv7 = 0;
  std::int32_t Lv8 = 0;
  std::int32_t Lv9 = 0;
  std::int32_t Lv10 = 0;
  std::int32_t silver = 0;
  std::int32_t silver_add = 0;
  std::int32_t fragment = 0;
  std::int32_t fragment_add = 0;
  QX_COLUMNS(QXGuildScienceTemplate, QXBaseTemplate, id, name, value, Lv1, Lv2, Lv3, Lv4, Lv5, Lv6, Lv7, Lv8, Lv9, Lv10,
             silver, silver_add, fragment, fragment_add)
};
