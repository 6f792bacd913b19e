/*
 * Keeps platform friend rows per user id and answers lookups by friend id. The constructor
 * publishes the instance in a slot of the current QXContext, where current() finds it. Rows are
 * shared pointers, so a row handed out is the cached object and not a copy. The name and picture
 * lookups both go through getFriendBaseInfo and therefore agree on the row.
 */
#include "features/social/friends/QXFriendInfoManager.h"

#include <algorithm>

#include "core/QXContext.h"

namespace {
struct FriendInfoSlot {
  QXFriendInfoManager* manager = nullptr;
};
}  // namespace

QXFriendInfoManager::QXFriendInfoManager() { QXContext::current().slot<FriendInfoSlot>().manager = this; }

QXFriendInfoManager::~QXFriendInfoManager() {
  // A newer manager may have taken the slot, so only the instance that still holds it clears it.
  if (FriendInfoSlot* slot = QXContext::current().findSlot<FriendInfoSlot>(); slot != nullptr && slot->manager == this)
    slot->manager = nullptr;
}

QXFriendInfoManager* QXFriendInfoManager::current() {
  FriendInfoSlot* slot = QXContext::current().findSlot<FriendInfoSlot>();
  return slot ? slot->manager : nullptr;
}

void QXFriendInfoManager::addFriendInfoList(const std::string& userId, Rows list) { friendsMap_[userId] = std::move(list); }

void QXFriendInfoManager::addFriendInfo(const std::string& userId, const std::shared_ptr<QXFriendBaseInfo>& row) {
  const auto found = friendsMap_.find(userId);
  // No list is created here: addFriendInfoList has to come first for this user, or the row is
  // dropped.
  if (found == friendsMap_.end() || !row) return;
  // Compares pointers, not ids, so a second object with the same friendId is appended and then
  // wins the lookups.
  if (std::find(found->second.begin(), found->second.end(), row) == found->second.end()) found->second.push_back(row);
}

// The pointer leads into the map; a later addFriendInfoList for the same user changes the rows
// behind it.
const QXFriendInfoManager::Rows* QXFriendInfoManager::getFriendList(const std::string& userId) const {
  const auto found = friendsMap_.find(userId);
  return found == friendsMap_.end() ? nullptr : &found->second;
}

std::shared_ptr<QXFriendBaseInfo> QXFriendInfoManager::getFriendBaseInfo(const std::string& userId,
                                                                         const std::string& friendId) const {
  const Rows* rows = getFriendList(userId);
  if (rows == nullptr) return nullptr;
  for (auto row = rows->rbegin(); row != rows->rend(); ++row)
    if (*row && (*row)->friendId == friendId) return *row;
  return nullptr;
}

std::optional<std::string> QXFriendInfoManager::getFriendNameById(const std::string& userId, const std::string& friendId) const {
  const auto row = getFriendBaseInfo(userId, friendId);
  return row ? row->friendName : std::nullopt;
}

std::optional<std::string> QXFriendInfoManager::getFriendFigureUrlById(const std::string& userId,
                                                                       const std::string& friendId) const {
  const auto row = getFriendBaseInfo(userId, friendId);
  return row ? row->headAssetUrl : std::nullopt;
}
