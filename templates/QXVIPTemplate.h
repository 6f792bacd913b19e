/*
 * Holds the figures, description texts and gift id of one VIP level as plain data. QX_COLUMNS
 * lists the members in declaration order.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "vip_info.txt", keyed by vip_lvl.
class QXVIPTemplate : public QXBaseTemplate {
 public:
  // Starts at 0 like the other numbers, so an unfilled object looks the same as one for level 0.
  std::int32_t vip_lvl = 0;
  std::int32_t need_recharge = 0;
  std::int32_t collect_silver = 0;
  std::int32_t train_exp = 0;
  std::int32_t ran_star = 0;
  std::int32_t max_energy = 0;
  std::int32_t everyday_energy = 0;
  std::int32_t max_preference = 0;
  std::int32_t harvest = 0;
  std::int32_t gold_collect_count = 0;
  std::int32_t trials_count = 0;
  std::int32_t talent_lock_count = 0;
  // The descriptions are separate members, each none until set, so code that shows them must test
  // each one; a further text needs both a member and an entry in QX_COLUMNS.
  std::optional<std::string> description1;
  std::optional<std::string> description2;
  std::optional<std::string> description3;
  std::optional<std::string> description4;
  std::optional<std::string> description5;
  std::optional<std::string> description6;
  std::optional<std::string> description7;
  std::optional<std::string> description8;
  std::optional<std::string> description9;
  std::optional<std::string> description10;
  std::optional<std::string> description11;
  std::optional<std::string> description12;
  std::int32_t gift_id = 0;
  QX_COLUMNS(QXVIPTemplate, QXBaseTemplate, vip_lvl, need_recharge, collect_silver, train_exp, ran_star, max_energy,
             everyday_energy, max_preference, harvest, gold_collect_count, trials_count, talent_lock_count,
             description1, description2, description3, description4, description5, description6, description7,
             description8, description9, description10, description11, description12, gift_id)
};
