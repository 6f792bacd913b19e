#pragma once
#include <pugixml.hpp>

#include <string>
#include <vector>

// One server of the server list.
struct QXServiceConfigInfo {
  int id = 0;
  std::string area;  // shown area name
  std::string name;  // shown server name
  int status = 0;
  int type = 0;
  std::vector<pugi::xml_node> serviceConfig;  // the entry's `config` elements (in the list's document)
};
