#pragma once
// The HTML subset of text fields turned into Pango markup: <font> with
// color, size and face (quoted either way or not at all), <b>, <u>, <p> (centred
// when align="center"), <br>. Other tags are dropped and their text kept;
// every piece of text is escaped, so the result always parses.
#include <string>
#include <string_view>

namespace runtime::render {

struct PangoMarkup {
  std::string markup;
  bool centred = false;  // some paragraph asked to be centred
};

// `baseSize` is the field's own size, for relative sizes such as size="+2".
PangoMarkup htmlToPangoMarkup(std::string_view html, double baseSize = 12);

// Text made safe for Pango markup: valid UTF-8, no control characters but
// line breaks and tabs, and the markup characters escaped.
std::string escapeMarkup(std::string_view text);

}  // namespace runtime::render
