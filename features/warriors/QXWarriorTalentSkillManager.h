#pragma once
// Sends the talent page's four rack requests and applies their answers: the
// open and re-roll answers set the account's gold first, every answer
// replaces the named warrior's racks (QXWarriorInfoManager::updateWarriorInfo,
// which also sets the talents the shown attack and speed are summed from),
// then announces its key with the answer's user warrior id (also for a
// warrior not held), and the open and re-roll answers show the change of
// combat power last. Answers come back only with result 888; a refused
// request changes nothing. Made once by the manager registry; its handlers
// stay for the run.
#include <cstdint>

#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"

class QXUserInfo;
class QXWarriorInfoManager;

class QXWarriorTalentSkillManager {
 public:
  QXWarriorTalentSkillManager();
  QXWarriorTalentSkillManager(const QXWarriorTalentSkillManager&) = delete;
  QXWarriorTalentSkillManager& operator=(const QXWarriorTalentSkillManager&) = delete;

  // The records the answers change; both live for the run.
  void setRecords(QXWarriorInfoManager* warriors, QXUserInfo* account);
  // The manager of the current context, or null.
  static QXWarriorTalentSkillManager* current();

  // Racks are numbered 1 to 4.
  void lockTalentRack(std::int32_t userWarriorId, std::int32_t rack);
  void unlockTalentRack(std::int32_t userWarriorId, std::int32_t rack);
  void openTalentRack(std::int32_t userWarriorId, std::int32_t rack);
  void refreshTalents(std::int32_t userWarriorId, bool isGold);

 private:
  void onAnswer(const runtime::amf::Value& answer, std::string_view key, bool charged);

  QXWarriorInfoManager* warriors_ = nullptr;
  QXUserInfo* account_ = nullptr;
  QXFunctionScope bus_;
};
