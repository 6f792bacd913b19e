/*
 * Stores shared warrior records in a two-level map, user id first and then user warrior id, and
 * answers lookups from it. Both list getters walk the inner map, so their order follows the user
 * warrior id and not the order of arrival. Lookups use find and so never create an entry for an
 * unknown user.
 */
#include "battle/module/QXBattleWarriorInfoManager.h"

#include <algorithm>

#include "core/LOGGER.h"

void QXBattleWarriorInfoManager::addArray(std::string_view userId, const runtime::amf::Value& warriors,
                                          const runtime::amf::Value& equipments) {
  if (!warriors.isArray()) return;
  for (const auto& warrior : warriors.elements())
    add(userId, QXBattleWarriorInfo::createBattleWarriorInfo(warrior, equipments));
}

void QXBattleWarriorInfoManager::add(std::string_view userId, std::shared_ptr<QXBattleWarriorInfo> info) {
  LOGGER_ASSERT(info != nullptr, "[QXBattleWarriorInfoManager.add] warrior info is null!");
  auto& byId = users_[std::string(userId)];
  // std::move is only a cast here: the pointer is emptied inside the assignment, after its id has
  // been read for the key.
  byId[info->userWarriorID()] = std::move(info);
}

std::shared_ptr<QXBattleWarriorInfo> QXBattleWarriorInfoManager::getBattleWarriorInfo(std::string_view userId,
                                                                                      std::int32_t userWarriorId) const {
  const auto user = users_.find(userId);
  if (user == users_.end()) return nullptr;
  const auto found = user->second.find(userWarriorId);
  return found == user->second.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<QXBattleWarriorInfo>> QXBattleWarriorInfoManager::getBattleWarriorInfoList(
    std::string_view userId) const {
  std::vector<std::shared_ptr<QXBattleWarriorInfo>> list;
  if (const auto user = users_.find(userId); user != users_.end())
    for (const auto& [id, info] : user->second) list.push_back(info);
  return list;
}

// Compares warriorID, not the userWarriorID the map is keyed by, so two records of the same
// warrior give one entry. With warrior ids 5, 7, 5, 9 and 5 excluded, the result is 7, 9.
std::vector<std::int32_t> QXBattleWarriorInfoManager::getWarriorIDListExceptWarriorID(std::string_view userId,
                                                                                     std::int32_t warriorId) const {
  std::vector<std::int32_t> ids;
  for (const auto& info : getBattleWarriorInfoList(userId)) {
    const std::int32_t id = info->warriorID();
    if (id != warriorId && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  return ids;
}

void QXBattleWarriorInfoManager::removeAll() { users_.clear(); }
