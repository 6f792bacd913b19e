/*
 * Fits a skin bubble to its text: the constructor looks up the parts once, and each `fill` sets
 * the text, then sizes the field from it and the background from the field.
 */
#include "ui/QXGuideBubble.h"

#include "runtime/display/TextBox.h"
#include "ui/QXUiFunction.h"

QXGuideBubble::QXGuideBubble(std::shared_ptr<runtime::display::Group> clip, std::string_view who)
    : clip_(std::move(clip)) {
  // Plain pointers to children of the clip, which `clip_` keeps alive.
  bg_ = QXUiFunction::skinChild<runtime::display::Node>(*clip_, "mc_bg", who);
  text_ = QXUiFunction::skinChild<runtime::display::TextBox>(*clip_, "txt_input", who);
  if (text_ != nullptr) {
    text_->setMultiline(true);
    text_->setWordWrap(false);
  }
}

void QXGuideBubble::fill(const std::string& stepText, bool html) {
  std::string text;
  for (const char c : stepText) {
    if (c != '#') text += c;
    else text += html ? "<br>" : "\n";
  }
  if (text_ == nullptr) return;
  if (html) text_->setHtmlText(text);
  else text_->setText(text);
  // Measured only after the text is set: text 100 wide gives a field of 105 and a background of
  // 130.
  text_->setWidth(text_->textWidth() + 5);
  text_->setHeight(text_->textHeight() + 5);
  text_->setPosition(12, 12);
  if (bg_ != nullptr) {
    bg_->setPosition(0, 0);
    bg_->setWidth(text_->width() + 25);
    bg_->setHeight(text_->height() + 25);
    bg_->setVisible(!stepText.empty());
  }
}
