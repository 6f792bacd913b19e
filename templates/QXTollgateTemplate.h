#pragma once
// One tollgate (a stage of the adventure or of another fight kind).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/QXBaseTemplate.h"
#include "templates/HundredthsColumn.h"

class QXDialogTemplate;

class QXTollgateTemplate : public QXBaseTemplate {
 public:
  static constexpr int FIGHT_TYPE_SINGLE = 1;
  static constexpr int FIGHT_TYPE_KEY = 2;
  static constexpr int FIGHT_TYPE_ONLINE = 3;
  static constexpr int FIGHT_TYPE_ACTIVITY = 4;
  static constexpr int FIGHT_TYPE_TRIALS_FIGHT = 5;
  static constexpr int FIGHT_TYPE_BOSS_FIGHT = 6;

  std::int32_t tollgate_id = 0;
  std::int32_t chapter_id = 0;
  std::int32_t customs_id = 0;
  std::int32_t schedule_id = 0;
  std::optional<std::string> differentiate_id;
  std::optional<std::string> map_id;
  std::optional<std::string> name;
  std::int32_t level = 0;
  std::int32_t type = 0;
  std::int32_t need_user_num = 0;
  std::int32_t need_pre_tollgate_id = 0;
  double hp_add = tables::kNoNumber;
  std::int32_t warrior_id = 0;
  std::int32_t is_show = 0;
  std::int32_t interface_show = 0;
  std::int32_t finish_chapter = 0;
  std::int32_t row_num = 0;
  std::int32_t col_num = 0;
  std::optional<std::string> stone_coordinate;
  std::int32_t is_autostone = 0;
  std::int32_t obstacle_num = 0;
  std::int32_t life = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::optional<std::string> centre_point;
  std::int32_t battle_award_id = 0;
  std::optional<std::string> theme_id;
  std::optional<std::string> start_dialog;
  std::optional<std::string> end_dialog;
  std::optional<std::string> description;
  std::int32_t is_level_up = 0;
  std::int32_t assets_id = 0;
  std::int32_t is_open = 1;
  std::optional<std::string> begin_time;
  std::optional<std::string> end_time;
  std::optional<std::string> drop_description;
  std::int32_t drop_sign = 0;
  std::optional<std::string> monster_prompt;
  std::int32_t next_tollgate_id = 0;
  QX_COLUMNS(QXTollgateTemplate, QXBaseTemplate, tollgate_id, chapter_id, customs_id, schedule_id, differentiate_id,
             map_id, name, level, type, need_user_num, need_pre_tollgate_id, hp_add, warrior_id, is_show,
             interface_show, finish_chapter, row_num, col_num, stone_coordinate, is_autostone, obstacle_num, life,
             width, height, centre_point, battle_award_id, theme_id, start_dialog, end_dialog, description, is_level_up,
             assets_id, is_open, begin_time, end_time, drop_description, drop_sign, monster_prompt, next_tollgate_id)

  // A cell of the battle grid: x is the row, y the column.
  struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const Point&) const = default;
  };
  using DialogList = std::vector<std::shared_ptr<QXDialogTemplate>>;

  bool isTrialsFight() const { return type == FIGHT_TYPE_TRIALS_FIGHT; }
  bool isBossFight() const { return type == FIGHT_TYPE_BOSS_FIGHT; }

  // centre_point as row and column; none unless it has exactly two parts.
  std::optional<Point> getCenterPoint() const;

  // The dialog rows named by start_dialog (end_dialog), in the text's order;
  // none for an absent or empty cell.
  std::optional<DialogList> getStartDialogTemplateList() const;
  std::optional<DialogList> getEndDialogTemplateList() const;

  // Local wall-clock milliseconds of begin_time and end_time; NaN (an invalid
  // date, which compares false with any time) unless the text is a date.
  double beginTime() const { return parseDate(begin_time); }
  double endTime() const { return parseDate(end_time); }

  // Open now (server time), or at the server time `nowMs`.
  bool isActive() const;
  bool isActive(double nowMs) const;

  // "year-month-day-hour-minute" (month 1 to 12, local time, seconds 0) as
  // wall-clock milliseconds; NaN when the text is not of that form.
  static double parseDate(const std::optional<std::string>& text);

 private:
  static std::optional<DialogList> dialogList(const std::optional<std::string>& ids);
};
