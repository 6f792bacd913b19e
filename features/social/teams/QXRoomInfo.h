#pragma once
// One team room as the room lists, the create and join answers and the
// invitation push describe it. Screens carry it in their data as an object
// of the same field names (toValue / fromValue).
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/amf/Value.h"

class QXRoomInfo {
 public:
  std::int32_t roomId = 0;
  std::int32_t tollgateId = 0;
  std::int32_t difficulty = 0;
  bool hasPassword = false;
  std::int32_t currentNum = 0;
  std::int32_t status = 1;
  std::optional<std::string> pwd;  // none: null on the wire
  double sort = 0;
  std::int32_t fightLimit = 0;
  std::optional<std::string> userName;

  runtime::amf::Value toValue() const;
  static QXRoomInfo fromValue(const runtime::amf::Value& value);
};
