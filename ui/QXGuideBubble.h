#pragma once
// The text bubble of the guide overlays: a skin clip with a background
// "mc_bg" and a multi-line text field "txt_input". Filling it sizes the text
// field to its text plus 5 pixels each way, the background to the text field
// plus 25, and puts the text 12 pixels right of and below the corner.
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/Group.h"

namespace runtime::display {
class TextBox;
}

class QXGuideBubble {
 public:
  // Takes the parts of a bubble clip; a missing part is logged and skipped.
  explicit QXGuideBubble(std::shared_ptr<runtime::display::Group> clip, std::string_view who);

  // "#" marks become line breaks; html chooses an HTML or a plain text.
  void fill(const std::string& stepText, bool html);
  double width() const { return clip_->width(); }
  double height() const { return clip_->height(); }
  const std::shared_ptr<runtime::display::Group>& clip() const { return clip_; }
  runtime::display::Node* background() const { return bg_; }

 private:
  std::shared_ptr<runtime::display::Group> clip_;
  runtime::display::Node* bg_ = nullptr;
  runtime::display::TextBox* text_ = nullptr;
};
