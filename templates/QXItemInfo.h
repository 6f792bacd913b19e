#pragma once
// One stack of the player's warehouse: the preference row it holds and how many.
#include <cstdint>
#include <memory>

#include "templates/QXWarriorPreferTemplate.h"

struct QXItemInfo {
  std::shared_ptr<QXWarriorPreferTemplate> template_;
  std::int32_t num = 0;
};
