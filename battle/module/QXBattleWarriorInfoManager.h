#pragma once
// The battle warrior records of every participant, by user id and user
// warrior id (in that id order), for the whole battle; emptied when the
// battle module closes.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/objects/QXBattleWarriorInfo.h"
#include "runtime/amf/Value.h"

class QXBattleWarriorInfoManager {
 public:
  QXBattleWarriorInfoManager() = default;

  // A record per warrior object, with the participant's equipment objects.
  void addArray(std::string_view userId, const runtime::amf::Value& warriors, const runtime::amf::Value& equipments);
  // Files the record under the user and its userWarriorID (replacing an earlier one); both must be given.
  void add(std::string_view userId, std::shared_ptr<QXBattleWarriorInfo> info);
  std::shared_ptr<QXBattleWarriorInfo> getBattleWarriorInfo(std::string_view userId, std::int32_t userWarriorId) const;
  // The user's records by user warrior id.
  std::vector<std::shared_ptr<QXBattleWarriorInfo>> getBattleWarriorInfoList(std::string_view userId) const;
  // The user's distinct warrior ids but the given one, in user warrior id order (the copy skill's candidates).
  std::vector<std::int32_t> getWarriorIDListExceptWarriorID(std::string_view userId, std::int32_t warriorId) const;
  void removeAll();

 private:
  std::map<std::string, std::map<std::int32_t, std::shared_ptr<QXBattleWarriorInfo>>, std::less<>> users_;
};
