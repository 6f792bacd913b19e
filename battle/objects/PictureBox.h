#pragma once
// The one rule by which a picture holder shows a picture or movie in a
// placeholder clip of a skin (BmdLoader for embedded pictures, UILoader for
// files): the placeholder's on-screen size becomes the box; the content is
// never enlarged, shrinks keeping its shape when it does not fit, and stands
// centred across on the bottom edge of the box.
#include "runtime/display/Group.h"

struct PictureFit {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

namespace PictureBox {
// Where a content of w x h goes in a box of boxW x boxH.
PictureFit fit(double w, double h, double boxW, double boxH);

struct Size {
  double width = 0;
  double height = 0;
};
// Measures the placeholder (its scale included), sets its scale to 1, removes
// its children and fills its footprint with a transparent rectangle, so that
// it keeps its size while empty. Gives the measured box.
Size prepare(runtime::display::Group& placeholder);
}  // namespace PictureBox
