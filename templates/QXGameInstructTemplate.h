/*
 * Declares a data-only row whose three texts start as empty strings, not as nullopt like those of
 * QXFunctionOpenTemplate; QXGlobalFunction::getGameInstructByType finds such a row by its type
 * instead of its id.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "game_suggestion.txt", keyed by id.
class QXGameInstructTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::int32_t type = 0;
  std::int32_t assets_id = 0;
  std::optional<std::string> title = std::string();
  std::optional<std::string> description = std::string();
  std::optional<std::string> button = std::string();
  std::int32_t is_valid = 0;
  std::int32_t start_lv = 0;
  std::int32_t end_lv = 0;
  std::int32_t tips_cd = 0;
  QX_COLUMNS(QXGameInstructTemplate, QXBaseTemplate, id, type, assets_id, title, description, button, is_valid,
             start_lv, end_lv, tips_cd)
};
