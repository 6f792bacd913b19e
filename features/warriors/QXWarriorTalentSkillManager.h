#pragma once
// Minimal manager: the registry makes it once at start-up; the issue of
// "Warriors and princesses" fills it.

class QXWarriorTalentSkillManager {
 public:
  QXWarriorTalentSkillManager() = default;
};
