#include "battle/module/QXFightDataManager.h"

#include "battle/objects/RecordRevision.h"
#include "core/QXSession.h"

std::string QXFightDataManager::keyOf(const QXFightData& data) {
  if (data.userID && !data.userID->empty()) return *data.userID;
  return QXSession::localUserID().value_or("");
}

void QXFightDataManager::addFightData(std::shared_ptr<QXFightData> data) {
  if (!data) return;
  participants_[keyOf(*data)] = std::move(data);
  RecordRevision::touchCurrent();
}

std::shared_ptr<QXFightData> QXFightDataManager::getFightData(std::string_view userId) const {
  const auto found = participants_.find(userId);
  return found == participants_.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<QXFightData>> QXFightDataManager::getFightDataList(bool excludeLocal) const {
  const std::string local = QXSession::localUserID().value_or("");
  std::vector<std::shared_ptr<QXFightData>> list;
  for (const auto& [user, data] : participants_)
    if (!excludeLocal || user != local) list.push_back(data);
  return list;
}

std::vector<std::string> QXFightDataManager::getUserIdList() const {
  std::vector<std::string> users;
  for (const auto& [user, data] : participants_) users.push_back(user);
  return users;
}

bool QXFightDataManager::getPopularStarEffect() const {
  for (const auto& [user, data] : participants_)
    if (data->isPrivilege) return true;
  return false;
}

void QXFightDataManager::removeAll() {
  participants_.clear();
  RecordRevision::touchCurrent();
}
