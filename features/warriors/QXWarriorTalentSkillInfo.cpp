/*
 * Turns a warrior's wire object into a rack record with a running cool-down, then serves reads by
 * rack number. The end of the cool-down goes out on the function bus rather than through the
 * record, and templateOf relies on talentOf for its id, so both treat a wrong rack number alike.
 */
#include "features/warriors/QXWarriorTalentSkillInfo.h"

#include <climits>

#include "core/QXFunctionManager.h"
#include "templates/QXWarriorTalentTemplate.h"
#include "templates/RegistryLookup.h"

std::shared_ptr<QXWarriorTalentSkillInfo> QXWarriorTalentSkillInfo::createTalentInfo(const runtime::amf::Value& o) {
  // The constructor is private, which std::make_shared cannot reach; hence the plain new.
  std::shared_ptr<QXWarriorTalentSkillInfo> info(new QXWarriorTalentSkillInfo());
  info->talent1 = o["talent1"].toInt();
  info->talent2 = o["talent2"].toInt();
  info->talent3 = o["talent3"].toInt();
  info->talent4 = o["talent4"].toInt();
  info->talentLock1 = o["talentLock1"].toText();
  info->talentLock2 = o["talentLock2"].toText();
  info->talentLock3 = o["talentLock3"].toText();
  info->talentLock4 = o["talentLock4"].toText();
  info->talentRefreshTime = o["refreshCountDown"].toInt();
  info->startTimer(info->talentRefreshTime);
  return info;
}

QXWarriorTalentSkillInfo::~QXWarriorTalentSkillInfo() {
  // The shared timer may outlive the record: it must not call back into it.
  if (cdTimer) cdTimer->removeRelation();
}

// The callback captures nothing, so it holds no pointer to the record. Assigning cdTimer only
// drops this record's reference to an earlier timer; stopTimer is what closes one silently.
void QXWarriorTalentSkillInfo::startTimer(int seconds) {
  cdTimer = QXCountDownTimer::create(seconds, INT_MAX, true, [](const std::any&) {
    QXFunctionManager::instance().executeFunction(REFRESH_SKILL_CD_COMPLETE);
  });
}

void QXWarriorTalentSkillInfo::stopTimer() {
  if (cdTimer) cdTimer->closeNotCall();
}

// The view points into the record's own string and is valid only while the record lives. Rack 0 or
// 5 reads as closed.
std::string_view QXWarriorTalentSkillInfo::lockOf(int rack) const {
  switch (rack) {
    case 1: return talentLock1;
    case 2: return talentLock2;
    case 3: return talentLock3;
    case 4: return talentLock4;
    default: return TALENT_CLOSED;
  }
}

std::int32_t QXWarriorTalentSkillInfo::talentOf(int rack) const {
  switch (rack) {
    case 1: return talent1;
    case 2: return talent2;
    case 3: return talent3;
    case 4: return talent4;
    default: return 0;
  }
}

std::shared_ptr<QXWarriorTalentTemplate> QXWarriorTalentSkillInfo::templateOf(int rack) const {
  const std::int32_t id = talentOf(rack);
  // Rack 5 gets id 0 from talentOf and ends here as null, without a table lookup.
  return id == 0 ? nullptr : tables::lookup(&QXTemplateDataManager::talentSkillLoader, id);
}
