/*
 * Holds the numbers of one guild level as plain integers that start at 0, so an unset column reads
 * the same as a stored 0. QX_COLUMNS names the fields again in declaration order, so a new field
 * has to be added in both places.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "guild_info.txt", keyed by guild_lev.
class QXGuildInfoTemplate : public QXBaseTemplate {
 public:
  std::int32_t guild_lev = 0;
  std::int32_t guild_exp = 0;
  std::int32_t guild_num = 0;
  std::int32_t chairman = 0;
  std::int32_t vice_chairman = 0;
  std::int32_t official = 0;
  std::int32_t essence = 0;
  std::int32_t member = 0;
  std::int32_t dismiss_gold = 0;
  std::int32_t assignment_gold = 0;
  std::int32_t accept_gold = 0;
  std::int32_t kick_gold = 0;
  std::int32_t leave_gold = 0;
  QX_COLUMNS(QXGuildInfoTemplate, QXBaseTemplate, guild_lev, guild_exp, guild_num, chairman, vice_chairman, official,
             essence, member, dismiss_gold, assignment_gold, accept_gold, kick_gold, leave_gold)
};
