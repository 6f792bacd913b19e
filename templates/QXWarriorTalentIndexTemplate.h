/*
 * Plain columns of one talent family, read from "warrior_talent_index_info.txt" and listed in
 * QX_COLUMNS; the class adds no logic of its own.
 */
#pragma once
// One talent family of the talent list.
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

class QXWarriorTalentIndexTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::optional<std::string> name;
  std::optional<std::string> description;
  std::int32_t assets_id = 0;
  std::int32_t suggest_profession = 0;
  QX_COLUMNS(QXWarriorTalentIndexTemplate, QXBaseTemplate, id, name, description, assets_id, suggest_profession)
};
