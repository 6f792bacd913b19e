#pragma once
// Another player's card, made from the server's card object
// (PLAYER_DETAIL_INFO 25006, and the clearers of a tollgate): name, level,
// fight capability, truth-tree level, achievements and the player's loots,
// warriors and princesses in the server's order. Absent lists are empty.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/objects/QXPrincessInfo.h"
#include "features/items/QXLootInfo.h"
#include "features/warriors/QXWarriorInfo.h"
#include "runtime/amf/Value.h"

class QXPlayerDetailInfo {
 public:
  // Null for an absent object.
  static std::shared_ptr<QXPlayerDetailInfo> create(const runtime::amf::Value& object);

  std::string playerID;
  std::string playerName;
  std::int32_t playerLevel = 0;
  std::int32_t fightCapacity = 0;
  std::string figureUrl;
  // The first byte of "truthOfTree" as a signed number; 0 without it.
  std::int32_t playerTruthTreeLevel = 0;
  std::int32_t juiceId = 0;
  // Signed 16-bit progress per achievement (id - 1), -1 = finished.
  std::vector<std::int32_t> achievementList;
  std::vector<QXLootInfo> lootInfoList;
  std::vector<std::shared_ptr<QXWarriorInfo>> warriorInfoList;
  std::vector<std::shared_ptr<QXPrincessInfo>> princessInfoList;
  // Only for tollgate clearers whose replay name is made of plain names.
  std::optional<std::string> replayURL;
};
