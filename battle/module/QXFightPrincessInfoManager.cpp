/*
 * Keeps each user's princesses in nested ordered maps, built from the server's raw objects, and
 * answers list and halo bonus queries from them. Both changing methods touch the record revision.
 */
#include "battle/module/QXFightPrincessInfoManager.h"

#include "battle/objects/RecordRevision.h"
#include "templates/QXPrincessSkillTemplate.h"

// Adds to what the user already has; a repeated princess id replaces the earlier entry. Anything
// but an array creates no user entry and touches no revision.
void QXFightPrincessInfoManager::addArray(std::string_view userId, const runtime::amf::Value& princesses) {
  if (!princesses.isArray()) return;
  auto& byId = users_[std::string(userId)];
  for (const auto& object : princesses.elements()) {
    auto princess = QXPrincessInfo::createBattlePrincessInfo(object);
    byId[princess->userPrincessId()] = std::move(princess);
  }
  RecordRevision::touchCurrent();
}

std::vector<std::shared_ptr<QXPrincessInfo>> QXFightPrincessInfoManager::getPrincessInfoList(
    std::string_view userId) const {
  std::vector<std::shared_ptr<QXPrincessInfo>> list;
  if (const auto user = users_.find(userId); user != users_.end())
    for (const auto& [id, princess] : user->second) list.push_back(princess);
  return list;
}

double QXFightPrincessInfoManager::getPrincessHaloSkillAdd(std::string_view userId, std::int32_t kind) const {
  const auto user = users_.find(userId);
  if (user == users_.end()) return 0;
  // The first match in id order decides and bonuses are not summed: value_a 5 with 3 halo points
  // gives 15, whatever later princesses have.
  for (const auto& [id, princess] : user->second) {
    const auto halo = princess->haloSkill();
    if (halo && std::int32_t(halo->type) == kind) return halo->value_a * princess->haloSkillPoint();
  }
  return 0;
}

void QXFightPrincessInfoManager::removeAll() {
  users_.clear();
  RecordRevision::touchCurrent();
}
