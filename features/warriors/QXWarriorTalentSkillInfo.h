#pragma once
// A warrior's four talent racks, as its wire object gives them: the talent
// on each rack (a row of warrior_talent_info, 0 for none), each rack's state
// (closed "c", locked "l", open "n") and the re-roll cool-down, counted on
// the shared count-down timer from the record's building. A record is never
// changed: each talent answer builds a new one, and the old one's
// cool-down is stopped without its completion. When a cool-down ends it
// announces REFRESH_SKILL_CD_COMPLETE without argument.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/QXCountDownTimer.h"
#include "runtime/amf/Value.h"

class QXWarriorTalentTemplate;

class QXWarriorTalentSkillInfo {
 public:
  static constexpr std::string_view TALENT_CLOSED = "c";
  static constexpr std::string_view TALENT_LOCKED = "l";
  static constexpr std::string_view TALENT_NORMAL = "n";
  static constexpr std::string_view REFRESH_SKILL_CD_COMPLETE = "refreshSkillCDComplete";
  static constexpr int RACK_COUNT = 4;

  // Racks from "talent1".."talent4", "talentLock1".."talentLock4" and the
  // cool-down from "refreshCountDown" (seconds), started at once.
  static std::shared_ptr<QXWarriorTalentSkillInfo> createTalentInfo(const runtime::amf::Value& warrior);
  ~QXWarriorTalentSkillInfo();
  QXWarriorTalentSkillInfo(const QXWarriorTalentSkillInfo&) = delete;
  QXWarriorTalentSkillInfo& operator=(const QXWarriorTalentSkillInfo&) = delete;

  void startTimer(int seconds);
  // Stops the cool-down without announcing its end (the record is replaced).
  void stopTimer();

  std::int32_t talent1 = 0, talent2 = 0, talent3 = 0, talent4 = 0;
  std::string talentLock1, talentLock2, talentLock3, talentLock4;
  std::int32_t talentRefreshTime = 0;
  std::shared_ptr<QXCountDownTimer> cdTimer;

  std::shared_ptr<QXWarriorTalentTemplate> talent1Template() const { return templateOf(1); }
  std::shared_ptr<QXWarriorTalentTemplate> talent2Template() const { return templateOf(2); }
  std::shared_ptr<QXWarriorTalentTemplate> talent3Template() const { return templateOf(3); }
  std::shared_ptr<QXWarriorTalentTemplate> talent4Template() const { return templateOf(4); }

  // Rack 1 to 4 by number, as the talent panel reads them: its state letter
  // and its talent id and row (none for 0, an id without a row or another rack number).
  std::string_view lockOf(int rack) const;
  std::int32_t talentOf(int rack) const;
  std::shared_ptr<QXWarriorTalentTemplate> templateOf(int rack) const;

 private:
  QXWarriorTalentSkillInfo() = default;
};
