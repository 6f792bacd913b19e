#pragma once
// One monster kind.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/QXBaseTemplate.h"
#include "templates/HundredthsColumn.h"

class QXMonsterSkillTemplate;

class QXMonsterTemplate : public QXBaseTemplate {
 public:
  std::int32_t monster_id = 0;
  std::optional<std::string> name;
  std::optional<std::string> description;
  std::optional<std::string> move_type;
  double speed = tables::kNoNumber;
  double base_hp = tables::kNoNumber;
  std::int32_t armor_value = 0;
  std::int32_t is_boss = 0;
  std::int32_t assets_id = 0;
  std::int32_t volume = 0;
  std::optional<std::string> skill_id;
  std::int32_t skill_relationship = 0;
  HundredthsColumn<std::int32_t> life_damage;
  std::int32_t summon_monster_id = 0;
  std::optional<std::string> monster_prompt_description;
  std::int32_t appear_tollgate_id = 0;
  std::optional<std::string> monster_icon;
  std::optional<std::string> monster_image;
  std::int32_t head_icon = 0;
  QX_COLUMNS(QXMonsterTemplate, QXBaseTemplate, monster_id, name, description, move_type, speed, base_hp, armor_value,
             is_boss, assets_id, volume, skill_id, skill_relationship, life_damage, summon_monster_id,
             monster_prompt_description, appear_tollgate_id, monster_icon, monster_image, head_icon)

  using SkillList = std::vector<std::shared_ptr<QXMonsterSkillTemplate>>;

  // The local message grading speed, from "monsterSpeedSoSlow" to "monsterSpeedSoFast".
  std::optional<std::string> speedGradeString() const;
  // The colour of that grade.
  std::string speedQualityColor() const;
  // Handbook pictures (monster image directory, GIF); none without the name.
  std::optional<std::string> littleIconUrl() const;
  std::optional<std::string> largeIconUrl() const;

  bool monsterSkillIsSerial() const { return skill_relationship == 1; }
  // The skill rows of skill_id in the text's order (ids of 0 and unknown ids
  // skipped); built on the first call and kept.
  const SkillList& getMonsterSKillTemplateList();

 private:
  std::optional<SkillList> skills_;
};
