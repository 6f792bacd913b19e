#pragma once
// A player as a store platform knows him.
#include <cstdint>
#include <string>

struct QXPlatformPlayerInfo {
  std::string name;
  std::int32_t sex = 0;
  std::string id;
  std::string tinyUrl;
};
