#pragma once
// The one tooltip of the game. A tip is a new instance of a named class of
// the tooltip skin movie ("ToolTipAsset") whose named children are filled
// from a list of QXToolTipData, or a text tip: the class "SingleTextTip" with
// one generated text field per line of HTML. The tip lies on the stage itself,
// above every screen and pop-up, takes no pointer input, and either follows
// the pointer or stays where it was first placed.
//
// Contract:
// - At most one tip is on show; every request passes through hide() first.
// - The skin movie is loaded on the first request, once: requests made while
//   it loads wait, and only the latest of them is shown when it arrives.
// - hide() ends everything the last request started: a pending delayed show,
//   a request still waiting for the movie (it will never appear), the tip on
//   show and the count-downs of its TIME children.
// - A child that the skin lacks is logged ("<tip name> <tipsNull message>")
//   and skipped; the rest of the tip is filled.
// - Everything runs on the loop's thread; state is per context.
//
//   QXToolTip::init(stage);
//   QXToolTip::show("Tip_fruit", {QXToolTipData(QXToolTipData::TEXT, Value("苹果"), "txt_0")});
//   QXToolTip::hide();
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/display/Group.h"
#include "ui/QXToolTipData.h"

namespace runtime::display {
class Stage;
}

class QXToolTip {
 public:
  using Entries = std::vector<QXToolTipData>;

  static constexpr int GAP = 5;
  static constexpr std::string_view ASSET_ID = "ToolTipAsset";
  static constexpr std::string_view TEXT_TIP = "SingleTextTip";
  static constexpr double TEXT_MAX_WIDTH = 250;

  // Keeps the stage whose top the tips lie on.
  static void init(runtime::display::Stage& stage);

  // A tip of the skin class `sourceID`, filled from `data` in list order.
  // Not fixed: it follows the pointer. Fixed: it is placed once, at
  // `fixPosition` (logical 800 x 480 coordinates) or next to the pointer.
  // A `timeDuration` above 0 delays the show by that many ms.
  static void show(std::string_view sourceID, Entries data, bool fixed = false,
                   std::optional<runtime::display::Point> fixPosition = std::nullopt, int timeDuration = 0);
  // One line per HTML text; an empty list shows nothing and keeps the tip on show.
  static void showTextTip(std::vector<std::string> htmlTexts, bool fixed = true);
  // One text, cut into three lines when lineMode is not 1 and it is long.
  static void showSimpleTextTip(const std::string& text, bool fixed = true, int lineMode = 1);
  static void hide();

  // The child of that name of the tip on show, or null.
  static runtime::display::Node* getCurrentSubChild(std::string_view name);
  // The tip on show, or null.
  static runtime::display::Group* currentTip();
  // A delayed show is pending.
  static bool delayed();

  // The top-left corner of a w x h tip next to the pointer at (px, py), all
  // in logical coordinates: below right, flipped above at the bottom edge,
  // to the left at the right edge, pinned to the top when too tall for both.
  static runtime::display::Point placeNextToPointer(double px, double py, double w, double h);
  // The lines of a simple text tip (thirds of a text of more than 20 UTF-16
  // units when the line mode is not 1).
  static std::vector<std::string> simpleTextLines(const std::string& text, int lineMode);
};
