#pragma once
// Rising, fading words over a screen (the loot upgrade shows one above its
// button). Each `show` is a task; its words rise one after another from the
// same point, each as soon as there is room below the previous one (at the
// latest when the previous one has faded). A word rises `riseDistance` over
// `riseSeconds`, then its own height plus `disappearDistance` while fading
// over `disappearSeconds`, on the stage's tool-tip layer. The frame handler
// runs only while a word is shown or a task waits. `init` keeps the stage
// (the system manager) once at start-up; without it nothing is shown.
// Words are escaped before they go into the HTML text.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/display/Filters.h"
#include "runtime/display/Geometry.h"

namespace runtime::display {
class Stage;
}

class QXRiseWord {
 public:
  struct Style {
    const char* color;
    runtime::display::GlowFilter glow;
  };
  static const Style TYPE_WARN;
  static const Style TYPE_NORMAL;

  QXRiseWord() = delete;

  static void init(runtime::display::Stage& systemManager);
  static void show(runtime::display::Point point, const std::vector<std::string>& texts,
                   const Style& type = TYPE_NORMAL, double riseDistance = 60, double riseSeconds = 2,
                   double disappearDistance = 60, double disappearSeconds = 2);

  // Words on screen now, tasks waiting, and whether the frame handler runs.
  static std::int32_t textCount();
  static std::size_t taskCount();
  static bool runFlag();
};
