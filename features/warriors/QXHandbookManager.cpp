/*
 * Answers handbook questions by walking the template tables and matching them with the session's
 * finished tollgates and the player's warriors. The attack bonus of a warrior kind comes from
 * getWarriorAttack, which picks the sets listing the kind through membersOf and has the won-over
 * members of each counted. setWarriors has to be called before the warrior queries can find
 * anything.
 */
#include "features/warriors/QXHandbookManager.h"

#include <algorithm>

#include "core/QXContext.h"
#include "core/QXSession.h"
#include "features/warriors/QXWarriorInfo.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "templates/QXHandbookSystemTeamplate.h"
#include "templates/QXMonsterTemplate.h"
#include "templates/RegistryLookup.h"

namespace {
struct ManagerSlot {
  QXHandbookManager* manager = nullptr;
};
}  // namespace

// Registers itself in the context's slot, so current() returns the manager made last in that
// context.
QXHandbookManager::QXHandbookManager() { QXContext::current().slot<ManagerSlot>().manager = this; }

QXHandbookManager* QXHandbookManager::current() {
  auto* slot = QXContext::current().findSlot<ManagerSlot>();
  return slot ? slot->manager : nullptr;
}

bool QXHandbookManager::tollgateFinished(std::int32_t tollgateId) {
  const std::vector<bool>& finished = QXSession::tollgateList();
  // Ids count from 1, so id 3 reads finished[2]. The lower bound is tested first: a negative id
  // cast to size_t would become a huge number, and operator[] does no range check of its own.
  return tollgateId >= 1 && static_cast<std::size_t>(tollgateId) <= finished.size() &&
         finished[static_cast<std::size_t>(tollgateId - 1)];
}

std::vector<QXMonsterHandBookData> QXHandbookManager::getMonsterHandBookDataList() const {
  std::vector<QXMonsterHandBookData> list;
  for (const auto& row : tables::allRows(&QXTemplateDataManager::monsterLoader))
    if (row && row->appear_tollgate_id != 0)
      list.push_back(QXMonsterHandBookData::fromTemplate(*row, tollgateFinished(row->appear_tollgate_id)));
  return list;
}

std::optional<QXMonsterHandBookData> QXHandbookManager::getMonsterHandBookData(const QXMonsterTemplate* row) {
  if (row == nullptr) return std::nullopt;
  return QXMonsterHandBookData::fromTemplate(*row, false);
}

std::vector<std::int32_t> QXHandbookManager::membersOf(const QXHandbookSystemTeamplate& set) {
  return {set.warrior1, set.warrior2, set.warrior3, set.warrior4};
}

std::int32_t QXHandbookManager::getHandbookImpressionFullWarriors(const QXHandbookSystemTeamplate& set) const {
  // With no warrior records set no set counts as complete, and getWarriorAttack gives 0.
  if (warriors_ == nullptr) return 0;
  const std::vector<std::int32_t> members = membersOf(set);
  std::int32_t count = 0;
  for (const auto& warrior : warriors_->getFullImpressionWarriors())
    if (std::find(members.begin(), members.end(), warrior->warriorID()) != members.end()) ++count;
  return count;
}

std::shared_ptr<QXWarriorInfo> QXHandbookManager::getWarriorHandbookDetailInfo(std::int32_t warriorId) const {
  const auto* list = warriors_ ? warriors_->getWarriorInfoList(QXSession::localUserID().value_or("")) : nullptr;
  if (list == nullptr) return nullptr;
  for (const auto& warrior : *list)
    if (warrior && warrior->warriorID() == warriorId) return warrior;
  return nullptr;
}

std::int32_t QXHandbookManager::getWarriorAttack(std::int32_t warriorId) const {
  std::int32_t attack = 0;
  for (const auto& set : tables::allRows(&QXTemplateDataManager::handbookSystemTemplateLoader)) {
    if (!set) continue;
    const std::vector<std::int32_t> members = membersOf(*set);
    // Membership is tested first, so the player's warriors are counted just for sets that list
    // this kind.
    if (std::find(members.begin(), members.end(), warriorId) == members.end()) continue;
    // A later complete set overwrites an earlier one and nothing is added up: bonuses of 30 and
    // then 50 give 50, not 80.
    if (getHandbookImpressionFullWarriors(*set) == SET_SIZE) attack = set->warrior_attack;
  }
  return attack;
}
