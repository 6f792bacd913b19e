#pragma once
// A text field: plain text or HTML text, a box size, a default format and the
// input restrictions. Drawing and real layout come with the renderer.
//
// An input field (setInput(true)) is edited by the stage while it holds the
// focus: typed text goes in at the caret under `restrict` and `maxChars`,
// backspace and delete remove a character, the arrows, Home and End move the
// caret. Taking the focus selects the whole text, so the first typed
// character replaces it. Setting the text from code puts the caret at its end.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/Node.h"
#include "runtime/display/TextMeasurer.h"

namespace runtime::display {

class TextBox : public Node {
 public:
  // Setting plain text drops the HTML; setting HTML keeps both the markup and
  // the text it shows.
  const std::string& text() const { return text_; }
  void setText(std::string text);
  const std::string& htmlText() const { return html_; }
  void setHtmlText(std::string html);
  bool isHtml() const { return isHtml_; }

  // The box: its size is the field's, not a scale.
  double boxWidth() const { return boxWidth_; }
  double boxHeight() const { return boxHeight_; }
  void setWidth(double w) override;
  void setHeight(double h) override;

  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool v) { wordWrap_ = v; }
  bool multiline() const { return multiline_; }
  void setMultiline(bool v) { multiline_ = v; }
  bool selectable() const { return selectable_; }
  void setSelectable(bool v) { selectable_ = v; }
  // Characters a player may type ("" = any) and the most he may type (0 = no limit).
  const std::string& restrict() const { return restrict_; }
  void setRestrict(std::string chars) { restrict_ = std::move(chars); }
  int maxChars() const { return maxChars_; }
  void setMaxChars(int n) { maxChars_ = n < 0 ? 0 : n; }

  const std::string& font() const { return font_; }
  void setFont(std::string font) { font_ = std::move(font); }
  TextFormat format() const { return {font_, size_, color_, bold_}; }
  void setFormat(double size, unsigned color, bool bold) {
    size_ = size;
    color_ = color;
    bold_ = bold;
  }

  // Measured size of the shown text (wrapped at the box width when wrapping).
  double textWidth() const { return metrics().width; }
  double textHeight() const { return metrics().height; }
  int numLines() const { return metrics().lines; }
  // Scrolling by whole lines: scrollV is the first line shown (1-based),
  // maxScrollV the highest it can be (1 while the text fits). Any change of
  // either dispatches a Scroll event to the field.
  int scrollV() const { return scrollV_; }
  void setScrollV(int line);
  int maxScrollV() const;
  // Lines the box shows at once.
  int visibleLines() const;
  // The target ("href") of the HTML link under a point of the field (its
  // own coordinates, the scrolling counted), or nullopt.
  std::optional<std::string> linkAt(Point local) const;
  void setMeasurer(const TextMeasurer* measurer) { measurer_ = measurer != nullptr ? measurer : &approximateTextMeasurer(); }

  bool interactive() const override { return true; }

  // Editing (input fields only; the others ignore all of it).
  bool isInput() const { return input_; }
  void setInput(bool v) { input_ = v; }
  bool focused() const { return focused_; }
  void focusIn();
  void focusOut();
  // The caret as a byte offset into text(), always at a character boundary.
  std::size_t caret() const { return caret_; }
  bool allSelected() const { return allSelected_ && !text_.empty(); }
  // Selects the whole text, focused or not, so the next typing replaces it.
  void selectAll();
  // Types at the caret (over the selection); returns what was taken in.
  std::string typeText(std::string_view typed);
  // An editing key (kKeyBackspace, kKeyDelete, kKeyLeft, ...); true when the
  // text changed.
  bool editKey(int keyCode);

 protected:
  std::optional<Rect> contentRect() const override { return Rect{0, 0, boxWidth_, boxHeight_}; }

 private:
  TextMetrics metrics() const;
  // Clamps the scroll line to the text and tells listeners when anything moved.
  void scrolled(int wasLine, int wasMax);
  std::string text_;
  std::string html_;
  bool isHtml_ = false;
  double boxWidth_ = 100;
  double boxHeight_ = 100;
  bool wordWrap_ = false;
  bool multiline_ = false;
  bool selectable_ = true;
  std::string restrict_;
  int maxChars_ = 0;
  std::string font_ = "WenQuanYi Zen Hei";
  double size_ = 12;
  unsigned color_ = 0;
  bool bold_ = false;
  const TextMeasurer* measurer_ = &approximateTextMeasurer();
  bool input_ = false;
  bool focused_ = false;
  bool allSelected_ = false;
  std::size_t caret_ = 0;
  int scrollV_ = 1;
};

// Whether `restrict` lets the character in: "" lets everything in; ranges
// as "a-z"; '^' turns the following characters into exclusions (and back);
// '\' takes the next character literally.
bool restrictAllows(std::string_view restrict, std::uint32_t codePoint);

// A link of an HTML text: the bytes [begin, end) of the text it shows and its href.
struct TextLink {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::string href;
};

// The text an HTML fragment shows: tags dropped, <br> and paragraph ends as
// line breaks, the five named entities and numeric ones decoded (in link
// targets too); its <a href> links into `links` when given.
std::string htmlToPlainText(std::string_view html, std::vector<TextLink>* links = nullptr);

}  // namespace runtime::display
