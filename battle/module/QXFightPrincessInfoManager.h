#pragma once
// The princesses of every battle participant, by user id and user princess
// id (in that id order), and the halo bonuses they give the towers; emptied
// when the battle module closes. Adding or removing counts as a change of
// the battle warrior records' inputs.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/objects/QXPrincessInfo.h"
#include "runtime/amf/Value.h"

class QXFightPrincessInfoManager {
 public:
  QXFightPrincessInfoManager() = default;

  void addArray(std::string_view userId, const runtime::amf::Value& princesses);
  std::vector<std::shared_ptr<QXPrincessInfo>> getPrincessInfoList(std::string_view userId) const;
  // Among the user's princesses, the one whose halo skill row has that type
  // gives the row's value_a times her halo points; 0 when none does.
  double getPrincessHaloSkillAdd(std::string_view userId, std::int32_t kind) const;
  void removeAll();

 private:
  std::map<std::string, std::map<std::int32_t, std::shared_ptr<QXPrincessInfo>>, std::less<>> users_;
};
