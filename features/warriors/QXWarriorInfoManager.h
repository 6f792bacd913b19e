#pragma once
// Holds the warriors of each user id (in practice the local player's) and
// the owned warrior skins. The login merge fills it (onRecvLoginWarriorInfo:
// "warriors" and "statuary" of the merged reply); the lists and lookups
// below answer the screens, the main scene and the combat-power valuation.
// Every list is a new array in the manager's order (the login's order).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "features/warriors/QXWarriorInfo.h"
#include "runtime/amf/Value.h"

class QXWarriorSkinTemplate;

class QXWarriorInfoManager {
 public:
  QXWarriorInfoManager() = default;

  void onRecvLoginWarriorInfo(const runtime::amf::Value& response);

  // That user's list itself, or null.
  const std::vector<std::shared_ptr<QXWarriorInfo>>* getWarriorInfoList(std::string_view userId) const;
  std::shared_ptr<QXWarriorInfo> getWarriorInfo(std::string_view userId, std::int32_t userWarriorId) const;
  std::shared_ptr<QXWarriorInfo> getItemByUserWarriorId(std::int32_t userWarriorId) const;
  std::shared_ptr<QXWarriorInfo> getItemById(std::int32_t warriorId) const;
  // Ordinary warriors, and festival warriors won over or whose festival runs.
  std::vector<std::shared_ptr<QXWarriorInfo>> activeWarriorList() const;
  // The active warriors in the battle list.
  std::vector<std::shared_ptr<QXWarriorInfo>> getRecruitList() const;

  void addWarriorSkinList(std::string_view userId, std::vector<std::shared_ptr<QXWarriorSkinTemplate>> rows);
  std::vector<std::shared_ptr<QXWarriorSkinTemplate>> getWarriorSkinList(std::string_view userId) const;

 private:
  const std::vector<std::shared_ptr<QXWarriorInfo>>& localList() const;

  std::map<std::string, std::vector<std::shared_ptr<QXWarriorInfo>>, std::less<>> userWarriorInfoListMap_;
  std::map<std::string, std::vector<std::shared_ptr<QXWarriorSkinTemplate>>, std::less<>> userWarriorSkinListMap_;
};
