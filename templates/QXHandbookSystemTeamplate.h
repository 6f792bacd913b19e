#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "warrior_handbook_info.txt", keyed by id: one handbook group of
// warriors. The file names four members; the group code tests all eight.
class QXHandbookSystemTeamplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::optional<std::string> name;
  std::int32_t assets_able_id = 0;
  std::int32_t assets_disable_id = 0;
  std::optional<std::string> description;
  std::int32_t warrior1 = 0;
  std::int32_t warrior2 = 0;
  std::int32_t warrior3 = 0;
  std::int32_t warrior4 = 0;
  std::int32_t warrior_attack = 0;
  std::int32_t warrior5 = 0;
  std::int32_t warrior6 = 0;
  std::int32_t warrior7 = 0;
  std::int32_t warrior8 = 0;
  QX_COLUMNS(QXHandbookSystemTeamplate, QXBaseTemplate, id, name, assets_able_id, assets_disable_id, description,
             warrior1, warrior2, warrior3, warrior4, warrior_attack, warrior5, warrior6, warrior7, warrior8)
};
