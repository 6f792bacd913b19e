#pragma once
// One monster skill.
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

class QXMonsterSkillTemplate : public QXBaseTemplate {
 public:
  std::int32_t monster_skill_id = 0;
  std::optional<std::string> name;
  std::optional<std::string> description;
  std::int32_t type = 0;
  std::int32_t target_type = 0;
  std::int32_t value_a = 0;
  std::int32_t value_b = 0;
  std::int32_t value_c = 0;
  std::int32_t value_d = 0;
  std::int32_t value_e = 0;
  std::int32_t quality = 0;
  std::int32_t skill_cast_timing = 0;
  std::int32_t skill_cast_timing_value = 0;
  std::optional<std::string> skill_summarized;
  QX_COLUMNS(QXMonsterSkillTemplate, QXBaseTemplate, monster_skill_id, name, description, type, target_type, value_a,
             value_b, value_c, value_d, value_e, quality, skill_cast_timing, skill_cast_timing_value, skill_summarized)

  // The cell named by a cast timing of "specified grid": row x 100 + column.
  struct CastTimingGrid {
    std::int32_t gridRowIndex = 0;
    std::int32_t gridColIndex = 0;
    bool operator==(const CastTimingGrid&) const = default;
  };

  // skill_cast_timing_value in ticks of the battle clock; computed on the
  // first call (at that clock's rate then) and kept.
  std::int32_t getSkillCastTimingTick();
  CastTimingGrid getCastTimingGridObject() const {
    return CastTimingGrid{skill_cast_timing_value / 100, skill_cast_timing_value % 100};
  }

 private:
  std::optional<std::int32_t> castTimingTick_;
};
