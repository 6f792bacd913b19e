#pragma once
// One chat line, the unit of the chat batches in both directions.
#include <cstdint>
#include <string>

struct QXChatMessage {
  std::string userId;
  std::string name;
  // Already passed through the word filter by its sender.
  std::string content;
  // Set on the copies handed to local listeners for the player's own lines.
  bool isSelf = false;
  std::int32_t vipLvl = 0;
  bool isSystem = false;

  bool isVIP() const { return vipLvl > 0; }
};
