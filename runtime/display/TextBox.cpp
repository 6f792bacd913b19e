/*
 * Keeps a field's shown text, its HTML source, its caret and its scroll line in step. `text_` is
 * what gets measured, edited and hit-tested; `html_` is only parsed again to find links. Both text
 * setters and `setScrollV` end in `scrolled`, which clamps the line and notifies listeners.
 * `typeText` and `editKey` build a new string, pass it to `setText`, and place the caret
 * afterwards, because `setText` moves it to the end.
 */
#include "runtime/display/TextBox.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <algorithm>

#include "runtime/display/Event.h"
#include "runtime/numbers.h"
#include "runtime/utf8.h"

namespace runtime::display {

namespace {

const ApproximateTextMeasurer kApproximate;

// Skips a leading '/' so that an opening and a closing tag give the same name, and stops at the
// first character that is no letter or digit, so "br/" gives "br".
std::string lowerTagName(std::string_view tag) {
  std::size_t i = 0;
  if (i < tag.size() && tag[i] == '/') ++i;
  std::string name;
  while (i < tag.size() && std::isalnum(static_cast<unsigned char>(tag[i]))) {
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(tag[i])));
    ++i;
  }
  return name;
}

// The character of the entity that starts at html[i] ('&'), with i moved past
// it; 0 (and i unmoved) when there is none.
std::uint32_t entityAt(std::string_view html, std::size_t& i) {
  // The ';' must come within 10 bytes of the '&', so a stray '&' in running text does not swallow
  // what follows it.
  const std::size_t end = html.find(';', i);
  const std::string_view entity =
      end == std::string_view::npos || end - i > 10 ? std::string_view{} : html.substr(i + 1, end - i - 1);
  std::uint32_t cp = 0;
  if (entity == "lt") cp = '<';
  else if (entity == "gt") cp = '>';
  else if (entity == "amp") cp = '&';
  else if (entity == "quot") cp = '"';
  else if (entity == "apos") cp = '\'';
  else if (entity.size() > 1 && entity[0] == '#') {
    const bool hex = entity[1] == 'x' || entity[1] == 'X';
    // "&#x41;" goes 4, then 4 * 16 + 1 = 65, which is 'A'. The range test before each step keeps
    // `cp` from overflowing on long digit runs, and a bad digit sets it to 0, meaning no entity.
    for (std::size_t k = hex ? 2 : 1; k < entity.size(); ++k) {
      const char d = entity[k];
      const int v = std::isdigit(static_cast<unsigned char>(d)) ? d - '0'
                    : hex && std::isxdigit(static_cast<unsigned char>(d))
                        ? std::tolower(static_cast<unsigned char>(d)) - 'a' + 10
                        : -1;
      if (v < 0 || cp > 0x10FFFF) {
        cp = 0;
        break;
      }
      cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
    }
  }
  if (cp == 0 || cp > 0x10FFFF) return 0;
  i = end + 1;
  return cp;
}

// An '&' that starts no entity is copied as it stands.
std::string decodeEntities(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '&')
      if (const std::uint32_t cp = entityAt(text, i)) {
        utf8::append(out, cp);
        continue;
      }
    out += text[i++];
  }
  return out;
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The value of attribute `key` (lower case) in the inside of a tag, quoted
// either way or bare; nullopt when the tag has none.
std::optional<std::string> attributeOf(std::string_view tag, std::string_view key) {
  std::size_t i = 0;
  while (i < tag.size() && !blank(tag[i])) ++i;  // the tag's name
  while (i < tag.size()) {
    while (i < tag.size() && (blank(tag[i]) || tag[i] == '/')) ++i;
    std::string name;
    while (i < tag.size() && !blank(tag[i]) && tag[i] != '=')
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(tag[i++])));
    while (i < tag.size() && blank(tag[i])) ++i;
    std::string value;
    if (i < tag.size() && tag[i] == '=') {
      ++i;
      while (i < tag.size() && blank(tag[i])) ++i;
      if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
        const char quote = tag[i++];
        // Without a closing quote the value runs to the end of the tag.
        const std::size_t stop = std::min(tag.find(quote, i), tag.size());
        value = std::string(tag.substr(i, stop - i));
        i = stop + 1;
      } else {
        while (i < tag.size() && !blank(tag[i])) value += tag[i++];
      }
    }
    // The first attribute of that name wins; one written without '=' gives an empty string, not
    // nullopt.
    if (name == key) return value;
    if (name.empty() && value.empty()) ++i;
  }
  return std::nullopt;
}

}  // namespace

// The object has static storage, so a field can hold its address for as long as it lives.
const TextMeasurer& approximateTextMeasurer() { return kApproximate; }

TextMetrics ApproximateTextMeasurer::measure(std::string_view text, const TextFormat& format,
                                             double wrapWidth) const {
  // A size that is zero, negative or not finite is measured as 12; `charAt` must fall back the
  // same way or its lines would not match.
  const double size = format.size > 0 && std::isfinite(format.size) ? format.size : 12;
  TextMetrics m;
  // Empty text has 0 lines and no height, which callers that divide by the line count must check
  // for.
  if (text.empty()) return m;
  double line = 0;
  m.lines = 1;
  for (std::size_t i = 0; i < text.size();) {
    const std::uint32_t cp = utf8::next(text, i);
    if (cp == '\n' || cp == '\r') {
      m.width = std::max(m.width, line);
      line = 0;
      ++m.lines;
      continue;
    }
    const double w = cp < 0x80 ? size * 0.6 : size;
    // At size 10 and wrap width 20, "abcd" reaches 18 after three letters and the fourth would
    // make 24, so it starts line two. The `line > 0` test lets a character wider than the box
    // stand alone instead of leaving an empty line before it.
    if (wrapWidth > 0 && line > 0 && line + w > wrapWidth) {
      m.width = std::max(m.width, line);
      line = 0;
      ++m.lines;
    }
    line += w;
  }
  m.width = std::max(m.width, line);
  m.height = m.lines * size * 1.2;
  return m;
}

std::optional<std::size_t> TextMeasurer::charAt(std::string_view, const TextFormat&, double, Point) const {
  return std::nullopt;
}

std::optional<std::size_t> ApproximateTextMeasurer::charAt(std::string_view text, const TextFormat& format,
                                                           double wrapWidth, Point at) const {
  const double size = format.size > 0 && std::isfinite(format.size) ? format.size : 12;
  // Written as a negated comparison so that NaN is turned away along with negative coordinates.
  if (!(at.x >= 0) || !(at.y >= 0)) return std::nullopt;
  const auto wanted = static_cast<long>(at.y / (size * 1.2));
  long line = 0;
  double x = 0;
  // The same walk as measure's.
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const std::uint32_t cp = utf8::next(text, i);
    if (cp == '\n' || cp == '\r') {
      x = 0;
      ++line;
      continue;
    }
    const double w = cp < 0x80 ? size * 0.6 : size;
    if (wrapWidth > 0 && x > 0 && x + w > wrapWidth) {
      x = 0;
      ++line;
    }
    if (line == wanted && at.x >= x && at.x < x + w) return start;
    // Lines only grow during the walk, so once past the wanted one nothing can match; the point
    // lies right of that line's last character.
    if (line > wanted) break;
    x += w;
  }
  return std::nullopt;
}

// One pass copies characters, decodes entities and drops tags, while links are noted as byte
// offsets into the output: x<a href="u">go</a> gives "xgo" with a link over [1, 3). Links are
// appended to `links`, so pass an empty vector.
std::string htmlToPlainText(std::string_view html, std::vector<TextLink>* links) {
  std::string out;
  std::optional<TextLink> open;
  const auto closeLink = [&] {
    if (open && links != nullptr) {
      open->end = out.size();
      links->push_back(std::move(*open));
    }
    open.reset();
  };
  for (std::size_t i = 0; i < html.size();) {
    const char c = html[i];
    if (c == '<') {
      const std::size_t end = html.find('>', i);
      if (end == std::string_view::npos) break;  // an unfinished tag shows nothing
      const std::string_view tag = html.substr(i + 1, end - i - 1);
      const std::string name = lowerTagName(tag);
      const bool closing = !tag.empty() && tag[0] == '/';
      // A paragraph breaks the line at its closing tag only; its opening tag adds nothing.
      if (name == "br" || (name == "p" && closing)) out += '\n';
      if (name == "a") {
        closeLink();  // links do not nest
        if (!closing)
          if (auto href = attributeOf(tag, "href")) open = TextLink{out.size(), out.size(), decodeEntities(*href)};
      }
      i = end + 1;
    } else if (c == '&') {
      if (const std::uint32_t cp = entityAt(html, i)) {
        utf8::append(out, cp);
      } else {
        out += '&';
        ++i;
      }
    } else {
      out += c;
      ++i;
    }
  }
  // Ends a link whose closing tag never came, so that it covers the rest of the text.
  closeLink();
  while (!out.empty() && out.back() == '\n') out.pop_back();
  // The line breaks just removed may have been inside a link, so its end is pulled back to the
  // text that is left.
  if (links != nullptr)
    for (TextLink& link : *links) link.end = std::min(link.end, out.size());
  return out;
}

void TextBox::setText(std::string text) {
  // Has to be read before `text_` changes, since `maxScrollV` measures the current text and
  // `scrolled` compares old with new.
  const int wasMax = maxScrollV();
  text_ = std::move(text);
  // The markup goes too, so typing into a field that held HTML turns it into a plain one.
  html_.clear();
  isHtml_ = false;
  caret_ = text_.size();
  scrolled(scrollV_, wasMax);
}

void TextBox::setHtmlText(std::string html) {
  const int wasMax = maxScrollV();
  // Must run before `html` is moved from on the next line.
  text_ = htmlToPlainText(html);
  html_ = std::move(html);
  isHtml_ = true;
  caret_ = text_.size();
  scrolled(scrollV_, wasMax);
}

int TextBox::visibleLines() const {
  const TextMetrics m = metrics();
  if (m.lines <= 0 || m.height <= 0) return 1;
  const double lineHeight = m.height / m.lines;
  // At the default size 12 the approximate measurer gives lines of 14.4, so a box 100 high shows
  // 6. A box lower than one line still counts as showing one, which keeps `maxScrollV` within the
  // number of lines.
  return std::max(1, static_cast<int>(std::floor(boxHeight_ / lineHeight)));
}

int TextBox::maxScrollV() const { return std::max(1, metrics().lines - visibleLines() + 1); }

void TextBox::setScrollV(int line) {
  const int was = scrollV_;
  // Stored unchecked for a moment; `scrolled` brings it into range before any listener runs.
  scrollV_ = line;
  scrolled(was, maxScrollV());
}

void TextBox::scrolled(int wasLine, int wasMax) {
  const int highest = maxScrollV();
  scrollV_ = std::clamp(scrollV_, 1, highest);
  // A new maximum is reported even if the line stayed put. As the line is already clamped here, a
  // listener that sets the same line again ends at this test and does not loop.
  if (scrollV_ == wasLine && highest == wasMax) return;
  Event event(EventType::Scroll);
  event.setTarget(this);
  event.setCurrentTarget(this);
  invokeListeners(event);
}

void TextBox::focusIn() {
  if (!input_) return;
  focused_ = true;
  allSelected_ = true;
  caret_ = text_.size();
}

void TextBox::selectAll() {
  if (!input_) return;
  allSelected_ = true;
  caret_ = text_.size();
}

// Has no `input_` check, so a field that stopped being an input field can still lose its focus
// state. The caret stays where it was.
void TextBox::focusOut() {
  focused_ = false;
  allSelected_ = false;
}

namespace {
// The start of the character before `at`.
std::size_t previousBoundary(const std::string& text, std::size_t at) {
  // Steps back over UTF-8 continuation bytes (10xxxxxx): in a text of one ASCII letter and one
  // three-byte character, offset 4 goes back to 1.
  if (at == 0) return 0;
  std::size_t i = at - 1;
  while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
  return i;
}
std::size_t nextBoundary(const std::string& text, std::size_t at) {
  if (at >= text.size()) return text.size();
  std::size_t i = at;
  utf8::next(text, i);
  return i;
}
}  // namespace

std::string TextBox::typeText(std::string_view typed) {
  if (!input_) return {};
  std::string kept = text_;
  std::size_t at = std::min(caret_, kept.size());
  // The selection is removed from the copy before counting, so the characters it held do not use
  // up `maxChars_`.
  if (allSelected()) {
    kept.clear();
    at = 0;
  }
  std::size_t units = runtime::utf16Length(kept);
  std::string taken;
  for (std::size_t i = 0; i < typed.size();) {
    const std::size_t start = i;
    const std::uint32_t cp = utf8::next(typed, i);
    // Control characters, line breaks among them, and refused characters are skipped, and the rest
    // of the typed text still goes in.
    if (cp < 0x20 || cp == 0x7F || !restrictAllows(restrict_, cp)) continue;
    // Lengths count in UTF-16 units, so a character above U+FFFF takes two. With a limit of 5 and
    // 4 units used it does not fit, and typing ends there even if a narrower character follows.
    const std::size_t width = cp >= 0x10000 ? 2 : 1;
    if (maxChars_ > 0 && units + width > static_cast<std::size_t>(maxChars_)) break;
    units += width;
    taken.append(typed.substr(start, i - start));
  }
  // When nothing was accepted, the text and the selection stay as they were.
  if (taken.empty()) return taken;
  kept.insert(at, taken);
  setText(std::move(kept));
  caret_ = at + taken.size();
  allSelected_ = false;
  return taken;
}

bool TextBox::editKey(int keyCode) {
  if (!input_) return false;
  caret_ = std::min(caret_, text_.size());
  const bool selected = allSelected();
  // Cleared up front because every editing key ends the selection; the default case puts it back.
  allSelected_ = false;
  switch (keyCode) {
    case kKeyBackspace:
    case kKeyDelete: {
      if (selected) {
        setText({});
        return true;
      }
      const std::size_t from = keyCode == kKeyBackspace ? previousBoundary(text_, caret_) : caret_;
      const std::size_t to = keyCode == kKeyBackspace ? caret_ : nextBoundary(text_, caret_);
      // Backspace at the start or Delete at the end has nothing to remove and reports no change.
      if (from == to) return false;
      std::string kept = text_;
      kept.erase(from, to - from);
      setText(std::move(kept));
      caret_ = from;
      return true;
    }
    case kKeyLeft:
      // Left goes to the start of a selection. Right needs no such case: selecting puts the caret
      // at the end, and `nextBoundary` stays there.
      caret_ = selected ? 0 : previousBoundary(text_, caret_);
      return false;
    case kKeyRight:
      caret_ = nextBoundary(text_, caret_);
      return false;
    case kKeyHome:
      caret_ = 0;
      return false;
    case kKeyEnd:
      caret_ = text_.size();
      return false;
    default:
      // Not an editing key: the key-down of a typed character comes before
      // its text, which must still replace the selection.
      allSelected_ = selected;
      return false;
  }
}

// Walks the whole pattern and lets the last entry that matches decide: in "a-z^m" the letter m is
// let in by the range and then taken out again.
bool restrictAllows(std::string_view restrict, std::uint32_t cp) {
  if (restrict.empty()) return true;
  // Starting with '^', everything is in at first and what follows is taken out.
  bool allowed = restrict.front() == '^';
  bool excluding = false;
  for (std::size_t i = 0; i < restrict.size();) {
    if (restrict[i] == '^') {
      // A leading '^' is also read here, so in "^0-9" everything starts allowed and the digits are
      // excluded.
      excluding = !excluding;
      ++i;
      continue;
    }
    if (restrict[i] == '\\' && i + 1 < restrict.size()) ++i;
    const std::uint32_t first = utf8::next(restrict, i);
    std::uint32_t last = first;
    // A '-' that ends the pattern has no upper bound to read, so it is taken as a plain character
    // on the next turn.
    if (i + 1 < restrict.size() && restrict[i] == '-') {
      ++i;
      if (restrict[i] == '\\' && i + 1 < restrict.size()) ++i;
      last = utf8::next(restrict, i);
    }
    if (cp >= first && cp <= last) allowed = !excluding;
  }
  return allowed;
}

void TextBox::setWidth(double w) {
  // NaN and infinity leave the old width in place; a negative width becomes 0.
  if (std::isfinite(w)) boxWidth_ = std::max(0.0, w);
}

void TextBox::setHeight(double h) {
  if (std::isfinite(h)) boxHeight_ = std::max(0.0, h);
}

std::optional<std::string> TextBox::linkAt(Point local) const {
  if (!isHtml_ || !contentRect()->contains(local)) return std::nullopt;
  std::vector<TextLink> links;
  // The same function made `text_` from this markup, so the link offsets fit the offsets `charAt`
  // returns.
  htmlToPlainText(html_, &links);
  if (links.empty()) return std::nullopt;
  const TextMetrics m = metrics();
  const double lineHeight = m.lines > 0 ? m.height / m.lines : 0;
  // Moves the point from the box into the whole text: with 14.4 high lines and `scrollV_` 3, y = 7
  // becomes 7 - 2 + 28.8 = 33.8, which is on the third line.
  const Point at{local.x - kTextGutter, local.y - kTextGutter + (scrollV_ - 1) * lineHeight};
  const auto offset = measurer_->charAt(text_, format(), wordWrap_ ? boxWidth_ : 0, at);
  if (!offset) return std::nullopt;
  for (const TextLink& link : links)
    if (*offset >= link.begin && *offset < link.end) return link.href;
  return std::nullopt;
}

// Measures afresh on each call, so setters have no stored layout to refresh. `measurer_` is never
// null, as `setMeasurer` replaces null by the approximate one, but the field does not own it and
// it must outlive the field.
TextMetrics TextBox::metrics() const {
  return measurer_->measure(text_, format(), wordWrap_ ? boxWidth_ : 0);
}

}  // namespace runtime::display
