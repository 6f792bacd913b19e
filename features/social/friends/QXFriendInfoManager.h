#pragma once
// The platform friend cache: a list of platform friends per user id (only the
// local user's is ever filled). Lookups by friend id take the last row of
// that id; a user without a list, or no such row, gives none.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/social/friends/QXFriendBaseInfo.h"

class QXFriendInfoManager {
 public:
  using Rows = std::vector<std::shared_ptr<QXFriendBaseInfo>>;

  QXFriendInfoManager();
  ~QXFriendInfoManager();
  QXFriendInfoManager(const QXFriendInfoManager&) = delete;
  QXFriendInfoManager& operator=(const QXFriendInfoManager&) = delete;
  static QXFriendInfoManager* current();

  void addFriendInfoList(const std::string& userId, Rows list);
  // Appends ROW when the user has a list that does not hold that very row.
  void addFriendInfo(const std::string& userId, const std::shared_ptr<QXFriendBaseInfo>& row);
  const Rows* getFriendList(const std::string& userId) const;
  std::shared_ptr<QXFriendBaseInfo> getFriendBaseInfo(const std::string& userId, const std::string& friendId) const;
  std::optional<std::string> getFriendNameById(const std::string& userId, const std::string& friendId) const;
  std::optional<std::string> getFriendFigureUrlById(const std::string& userId, const std::string& friendId) const;

 private:
  std::map<std::string, Rows> friendsMap_;
};
