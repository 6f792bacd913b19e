#pragma once
// The colour-matrix utility: one colour-matrix filter from brightness,
// contrast, saturation and hue adjustments, each from -100 to 100 (hue in
// degrees, -180 to 180), 0 leaving the colours as they are. Applied in the
// order brightness, contrast, saturation, hue. Display only: nothing in a
// battle reads the result.
#include "runtime/display/Filters.h"

namespace runtime::display {

ColorMatrixFilter adjustColor(double brightness, double contrast, double saturation, double hue);

}  // namespace runtime::display
