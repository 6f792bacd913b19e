#include "battle/objects/QXTower.h"

#include "templates/QXWarriorSkillTemplate.h"
#include "templates/QXWarriorTemplate.h"

double QXTower::getSkillProbability() const {
  const auto row = battleWarriorInfo_ ? battleWarriorInfo_->getTemplate() : nullptr;
  return row ? static_cast<double>(row->skill_probability) : 0;
}

std::shared_ptr<QXWarriorSkillTemplate> QXTower::getSkillTemplate() const {
  return battleWarriorInfo_ ? battleWarriorInfo_->skillTemplate() : nullptr;
}
