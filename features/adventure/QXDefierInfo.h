#pragma once
// One ranked arena player, as the challenge list, the elite list and the top
// three carry it. `update` takes a later entry's values but keeps the name
// the list first gave.
#include <cstdint>
#include <string>

#include "runtime/amf/Value.h"

class QXDefierInfo {
 public:
  std::string id;
  std::string name;
  std::string tinyUrl;
  std::int32_t rank = 0;
  std::int32_t targetId = 0;
  std::int32_t lvl = 0;
  std::int32_t fightCapacity = 0;
  std::int32_t hot = 0;

  static QXDefierInfo createChanllengerObj(const runtime::amf::Value& wire);
  void update(const runtime::amf::Value& wire);
};
