/*
 * Carries one achievement together with its appellation columns as plain data; the meaning of the
 * values is left to the code that reads them.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "achievement_info.txt", keyed by id.
class QXAchievementTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::int32_t type = 0;
  std::int32_t sort = 0;
  // Text columns are optional and start without a value, so a reader must test one or supply a
  // fallback before using it.
  std::optional<std::string> name;
  std::optional<std::string> description;
  std::int32_t is_open = 0;
  std::optional<std::string> achievement1_icon;
  std::optional<std::string> achievement2_icon;
  // The three conditions stay raw text: nothing here splits or converts them.
  std::optional<std::string> condition_a;
  std::optional<std::string> condition_b;
  std::optional<std::string> condition_c;
  // This flag is separate from is_open; nothing here ties the two together, and both start at 0.
  std::int32_t appellation_is_open = 0;
  std::optional<std::string> appellation_name;
  std::optional<std::string> appellation_icon;
  std::optional<std::string> appellation_description;
  std::int32_t appellation_reward_a = 0;
  std::int32_t appellation_attck = 0;
  std::int32_t appellation_skill = 0;
  std::int32_t appellation_princess = 0;
  std::int32_t appellation_train = 0;
  std::int32_t appellation_collect = 0;
  QX_COLUMNS(QXAchievementTemplate, QXBaseTemplate, id, type, sort, name, description, is_open, achievement1_icon,
             achievement2_icon, condition_a, condition_b, condition_c, appellation_is_open, appellation_name,
             appellation_icon, appellation_description, appellation_reward_a, appellation_attck, appellation_skill,
             appellation_princess, appellation_train, appellation_collect)
};
