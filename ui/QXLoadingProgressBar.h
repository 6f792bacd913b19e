#pragma once
// The one shared loading bar that screens show while their skins load: a
// pop-up over the application, centred, showing the whole percentage loaded.
// Until a real load reports, it creeps forward by one point a second up to 20.
// The skin is the class "LoadingProgressBar" of the shared class space: the
// track "mc_wide" uncovered by its mask "mc_mask" as the percentage grows,
// the marker "mc_rabbit" at the mask's edge and "txt_percent". Without the
// class the bar shows the percentage alone, after an error naming it.
#include <memory>

#include "runtime/display/Group.h"

class QXLoadingProgressBar {
 public:
  // Shows the bar at 0 % (or brings the shown one to the front) and returns it.
  static runtime::display::Group& open(bool modal = true);
  // Removes the bar and stops its creeping; nothing when it is not shown.
  static void close();
  // Shows the whole percentage of the fraction when it is above the last shown.
  static void update(double fraction = 0);

  static bool isOpen();
  static int percent();
};
