/*
 * Holds one princess row as plain data, with no logic of its own. QX_COLUMNS names the fields in
 * the order they are declared.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "princess_info.txt", keyed by id.
class QXPrincessTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  // Both texts start as none and must be tested before use, while an id left unset reads as 0.
  std::optional<std::string> name;
  std::optional<std::string> description;
  std::int32_t assets_id = 0;
  std::int32_t big_assets_id = 0;
  std::int32_t huge_assets_id = 0;
  std::int32_t dark_assets_id = 0;
  std::int32_t active_skill_id = 0;
  std::int32_t passive_skill1_id = 0;
  std::int32_t passive_skill2_id = 0;
  std::int32_t passive_skill3_id = 0;
  std::int32_t passive_skill4_id = 0;
  QX_COLUMNS(QXPrincessTemplate, QXBaseTemplate, id, name, description, assets_id, big_assets_id, huge_assets_id,
             dark_assets_id, active_skill_id, passive_skill1_id, passive_skill2_id, passive_skill3_id,
             passive_skill4_id)
};
