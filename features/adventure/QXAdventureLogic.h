#pragma once
// The older adventure panel's controller is not built: no screen makes it.
// Only its bus key stays, the text under which the story page hears "back
// to the world map".
#include <string_view>

class QXAdventureLogic {
 public:
  static constexpr std::string_view SHOW_WORLD_MAP = "QXAdventureLogic.showWorldMap";
};
