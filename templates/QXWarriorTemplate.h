/*
 * Holds the static columns of one warrior kind and derives a few answers from them: visibility,
 * the festival window and the quality labels. Nothing derived is stored, so a changed column shows
 * at the next call. Columns of type HundredthsColumn are read through getValue(), as the quality
 * getters do, while the plain ones are read directly.
 */
#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "data/QXBaseTemplate.h"
#include "templates/HundredthsColumn.h"

// A row of "warrior_info.txt", keyed by warrior_id: one warrior kind.
class QXWarriorTemplate : public QXBaseTemplate {
 public:
  std::int32_t warrior_id = 0;
  std::optional<std::string> name;
  std::optional<std::string> description;
  std::int32_t big_picture_id = 0;
  std::int32_t assets_id = 0;
  std::optional<std::string> attack_type;
  std::int32_t recruit_type = 0;
  std::int32_t recruit_value = 0;
  std::int32_t recruit_id = 0;
  std::optional<std::string> recruit_describe;
  std::int32_t need_preference_id = 0;
  std::int32_t impression_threshold = 0;
  std::int32_t is_show = 0;
  std::int32_t skill_id = 0;
  HundredthsColumn<double> skill_probability;
  // Starts as NaN, not 0, so a factor that was never filled turns arithmetic into NaN instead of
  // passing for a real zero. Test it with std::isnan, since NaN == NaN is false. range_factor,
  // base_attack_speed and attack_factor start the same way.
  double skill_factor = std::numeric_limits<double>::quiet_NaN();
  std::int32_t profession = 0;
  std::int32_t property = 0;
  double range_factor = std::numeric_limits<double>::quiet_NaN();
  HundredthsColumn<std::int32_t> cost;
  HundredthsColumn<double> attack_range;
  HundredthsColumn<std::int32_t> rangle_offset;
  HundredthsColumn<double> attack_value;
  std::int32_t skill_value = 0;
  std::int32_t hit_point = 0;
  std::int32_t defence_value = 0;
  HundredthsColumn<std::int32_t> attack_cool;
  std::int32_t attack_speed_intensity = 0;
  double base_attack_speed = std::numeric_limits<double>::quiet_NaN();
  std::int32_t bullet_speed = 0;
  std::int32_t skill_speed = 0;
  std::int32_t basic = 0;
  // The values 1 to 6 have a colour and labels; the getters below fall back for the rest.
  HundredthsColumn<std::int32_t> quality;
  std::int32_t summon_tower_id = 0;
  std::int32_t type = 0;
  // Kept as text, as is end_time; beginTime() and endTime() do the parsing.
  std::optional<std::string> begin_time;
  std::optional<std::string> end_time;
  double attack_factor = std::numeric_limits<double>::quiet_NaN();
  std::int32_t need_level = 0;
  std::int32_t attack_potential = 0;
  std::int32_t skill_potential = 0;
  std::int32_t hit_point_potential = 0;
  std::int32_t defence_potential = 0;
  std::optional<std::string> personal_statement;
  // QX_COLUMNS and isBlueWing() use this same spelling, so a rename has to reach all three places.
  std::int32_t star_effect_tpye = 0;

  static constexpr std::int32_t NO_FEST_WARRIOR = 1;
  static constexpr std::int32_t FEST_WARRIOR = 2;

  // Exactly 1 means shown; the default 0 and any other number mean hidden.
  bool isShow() const { return is_show == 1; }
  bool isBlueWing() const { return star_effect_tpye == 1; }

  // A festival date ("year-month-day-hour-minute", local time) in ms; none
  // for a text without five parts, such as the file's "0".
  static std::optional<double> parseDate(const std::optional<std::string>& text);
  // Parses on each call, so code that needs the value repeatedly can keep the result.
  std::optional<double> beginTime() const { return parseDate(begin_time); }
  std::optional<double> endTime() const { return parseDate(end_time); }
  // Strictly inside the festival window now (server time), or at the server
  // time `serverTimeMs`; never without both ends.
  bool isActive() const;
  // Takes milliseconds, the unit parseDate returns. Passing one time lets a caller test many rows
  // against the same moment.
  bool isActive(double serverTimeMs) const;

  // By quality 1 to 6; "#0" or an empty text for any other.
  std::string qualityColor() const;
  // Quality 4 gives "purple" here and "#ff32cc" from qualityColor().
  std::string qualityString() const;
  std::string qualityChStr() const;

  // Names the data fields above in their declared order; a renamed field has to be renamed here
  // too.
  QX_COLUMNS(QXWarriorTemplate, QXBaseTemplate, warrior_id, name, description, big_picture_id, assets_id, attack_type,
             recruit_type, recruit_value, recruit_id, recruit_describe, need_preference_id, impression_threshold,
             is_show, skill_id, skill_probability, skill_factor, profession, property, range_factor, cost, attack_range,
             rangle_offset, attack_value, skill_value, hit_point, defence_value, attack_cool, attack_speed_intensity,
             base_attack_speed, bullet_speed, skill_speed, basic, quality, summon_tower_id, type, begin_time, end_time,
             attack_factor, need_level, attack_potential, skill_potential, hit_point_potential, defence_potential,
             personal_statement, star_effect_tpye)
};
