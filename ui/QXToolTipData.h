#pragma once
// One field of a tooltip: which child of the tip's skin is filled (by its
// instance name), with what, and how. The tooltip engine applies a list of
// them in list order.
#include <string>
#include <string_view>
#include <utility>

#include "runtime/amf/Value.h"

class QXToolTipData {
 public:
  // A text field: null leaves the skin's own text, anything else becomes its
  // HTML text (numbers in decimal, the empty text empties it).
  static constexpr std::string_view TEXT = "text";
  // A picture holder: the value is the picture's path.
  static constexpr std::string_view PICTURE = "picture";
  // Five marks "mc_stepper_<i>" over five slots "mc_star_bottomt_<i>": {curValue, maxValue}.
  static constexpr std::string_view NUM_STEPPER = "numStepper";
  // A bar "mc_top_layer" over a track "mc_bottom_layer": {curValue, maxValue}.
  static constexpr std::string_view PROGRESS_BAR = "progressBar";
  // A count-down in a text field: {time (seconds), format}.
  static constexpr std::string_view TIME = "time";
  // A clip stopped on a frame number or label.
  static constexpr std::string_view CLIP_FRAME = "clipFrame";

  explicit QXToolTipData(std::string_view kind = TEXT, runtime::amf::Value filling = runtime::amf::Value::null(),
                         std::string child = {})
      : type(kind), value(std::move(filling)), assetName(std::move(child)) {}

  std::string type;
  runtime::amf::Value value;
  std::string assetName;
};
