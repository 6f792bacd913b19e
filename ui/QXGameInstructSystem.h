#pragma once
// Suggestion panels that slide up into the bottom right corner of the device
// screen, above the whole application: a title, a description, a picture and
// one button that leads to the screen acting on the suggestion. One panel
// shows at a time; a suggestion that comes while one shows is dropped, not
// queued. Every panel goes 10 s after the last one was shown; a click removes
// its panel at once, after the button's action; `hidePanel` slides one down.
//
// Panels are instances of the class "InstructSystemAsset" of the program's
// own graphics (the shared class space): "txt_title", "txt_description",
// "mc_loader", "mc_func" with "txt_func", and "btn_func". Stage pixels are
// the device's, unscaled. Frames drive the motion; the hide timer is the loop's.
//
//   QXGameInstructSystem::showPanel({1, "供奉圣物", "祭坛已开放", icon, "前往"}, loot);
#include <cstdint>
#include <string>

#include "runtime/amf/Value.h"

namespace runtime::display {
class Stage;
}

class QXGameInstructSystem {
 public:
  static constexpr double RISE_STEP = 6;
  static constexpr double FALL_STEP = 4;
  static constexpr std::int64_t HIDE_DELAY = 10000;
  static constexpr const char* ASSET_CLASS = "InstructSystemAsset";

  // What a suggestion shows (the fields the caller fills by name).
  struct Info {
    int type = 0;
    std::string title;
    std::string description;
    std::string icon;
    std::string label;
  };

  // Keeps the stage panels go on. Called once at start-up.
  static void init(runtime::display::Stage& stage);
  // `data` is what the button works on: a loot object ("lootId", "pos") for
  // types 1 and 2, a grow-award row object for type 5, null otherwise.
  static void showPanel(const Info& info, runtime::amf::Value data = runtime::amf::Value::null());
  // Clears the showing mark; the panel of that type slides down (or goes at once).
  static void hidePanel(int type, bool atOnce = false);
  // Stops the hide timer, clears the mark, removes every panel at once.
  static void hidePanels();

  // Observers.
  static bool isShowPanel();
  static bool hasPanel(int type);
};
