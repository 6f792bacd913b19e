#pragma once
// Holds the fight data of every participant of the battle, by user id (an
// empty or missing id is the local user's). Storing or removing fight data
// counts as a change of the battle warrior records' inputs.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/module/QXFightData.h"

class QXFightDataManager {
 public:
  QXFightDataManager() = default;

  // Files the participant under its user id, replacing an earlier one.
  void addFightData(std::shared_ptr<QXFightData> data);
  std::shared_ptr<QXFightData> getFightData(std::string_view userId) const;
  // Every participant; with excludeLocal the local user's is left out.
  std::vector<std::shared_ptr<QXFightData>> getFightDataList(bool excludeLocal = false) const;
  // Every participant's user id, in id order.
  std::vector<std::string> getUserIdList() const;
  // True when any participant is privileged.
  bool getPopularStarEffect() const;
  void removeAll();

 private:
  static std::string keyOf(const QXFightData& data);
  std::map<std::string, std::shared_ptr<QXFightData>, std::less<>> participants_;
};
