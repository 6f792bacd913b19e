#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "cards_mapping.txt", keyed by id: the card-draw chest of one star
// level and battle kind.
class QXCardsMappingTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::int32_t star = 0;
  std::int32_t loot0 = 0;
  std::int32_t loot1 = 0;
  std::int32_t loot2 = 0;
  std::int32_t loot3 = 0;
  std::int32_t loot4 = 0;
  std::int32_t l_gold = 0;
  std::int32_t m_gold = 0;
  std::int32_t s_gold = 0;
  std::int32_t l_silver = 0;
  std::int32_t m_silver = 0;
  std::int32_t s_silver = 0;
  std::int32_t present_1 = 0;
  std::int32_t present_2 = 0;
  std::int32_t present_3 = 0;
  std::int32_t present_4 = 0;
  std::int32_t present_5 = 0;
  std::int32_t present_6 = 0;
  std::int32_t l_preference = 0;
  std::int32_t s_preference = 0;
  std::int32_t fest_preference = 0;
  std::int32_t battle_type = 0;
  std::optional<std::string> description;
  std::int32_t sign = 0;

  bool isRandom() const { return battle_type == 2; }
  bool isSingle() const { return battle_type == 1; }

  // The first row of the registry's table with this star whose kind matches
  // (a single-fight row also answers random false); null when none does.
  static std::shared_ptr<QXCardsMappingTemplate> getValue(std::int32_t star, bool random);

  QX_COLUMNS(QXCardsMappingTemplate, QXBaseTemplate, id, star, loot0, loot1, loot2, loot3, loot4, l_gold, m_gold,
             s_gold, l_silver, m_silver, s_silver, present_1, present_2, present_3, present_4, present_5, present_6,
             l_preference, s_preference, fest_preference, battle_type, description, sign)
};
