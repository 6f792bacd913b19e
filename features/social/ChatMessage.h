#pragma once
// A line of the world chat screen's stack: outgoing, the typed text; received,
// the finished markup of the line (names and texts already escaped).
#include <cstdint>
#include <string>

struct ChatMessage {
  std::int32_t type = 0;  // a ChatType
  std::string sender;
  std::string receiver;  // never set by the screen: a world line has none
  std::string msgBody;
  std::int32_t vipLvl = 0;
};
