#pragma once
// Colour-matrix filters for display objects: two fixed grey looks and six
// looks made from a parameter. Every call returns a new filter; the caller
// puts it in a node's filter list, and an empty list takes the look away.
// Only the deep grey marks things in this game: what the player cannot use yet.
//
//   picture.setFilters({QXFilterFactory::DeepGray()});
#include "runtime/display/Filters.h"

class QXFilterFactory {
 public:
  using Filter = runtime::display::ColorMatrixFilter;

  // Luminance weights of the saturation and threshold looks.
  static constexpr double R = 0.3086;
  static constexpr double G = 0.6094;
  static constexpr double B = 0.082;

  // Each channel 0.5 r + 0.5 g + 0.082 b: a grey a little brighter than the colour.
  static Filter DeepGray();
  // Each channel 0.25 (r + g + b): a darkened grey.
  static Filter LightGray();

  // 1 keeps the colours, 0 is the grey of the weights R, G, B.
  static Filter createSaturationFilter(double s);
  // Scales around the middle value 128.
  static Filter createContrastFilter(double c);
  // Adds v to every colour channel.
  static Filter createBrightnessFilter(double v);
  static Filter createInversionFilter();
  // The hue rotation of the W3C filter effects ("hueRotate").
  static Filter createHueFilter(double degrees);
  // White where R r + G g + B b exceeds about t, black below.
  static Filter createThresholdFilter(double t);
};
