/*
 * Turns a small set of HTML tags (font, b, u, p, br) into well-formed Pango markup.
 * htmlToPangoMarkup walks the text once: tags go through parseTag and onto a stack of open
 * elements, while entities and plain characters become code points that appendEscaped writes out.
 * The stack supplies the closing texts in the right order and the font size in force. Unknown tags
 * vanish but their content stays, so faulty input still gives balanced markup.
 */
#include "runtime/render/HtmlMarkup.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "runtime/numbers.h"
#include "runtime/utf8.h"

namespace runtime::render {

namespace {

// Once this many tags are open, further opening tags are ignored and their text is still shown.
constexpr std::size_t kMaxDepth = 64;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// One code point at `i`, or U+FFFD for a bad sequence (one byte consumed).
std::uint32_t decodeUtf8(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  // The leading bits of the first byte tell how many bytes follow. A stray continuation byte, or a
  // first byte of 0xF8 and up, gives -1.
  const int extra = (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the payload bits of the first byte: 0x1F, 0x0F or 0x07 for one, two or three
  // following bytes. E2 82 AC starts as 2 and grows to 0x82 and then 0x20AC.
  std::uint32_t cp = b0 & (0x3Fu >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      // Moves one byte only, so a valid character that begins inside the broken sequence is still
      // found.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr std::uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms (C0 80 for zero), values past the Unicode range and surrogates.
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

void appendEscaped(std::string& out, std::uint32_t cp) {
  switch (cp) {
    case '<': out += "&lt;"; return;
    case '>': out += "&gt;"; return;
    case '&': out += "&amp;"; return;
    case '"': out += "&quot;"; return;
    case '\'': out += "&apos;"; return;
    default: break;
  }
  // XML text may not hold most control characters, and one of them would make the whole markup
  // fail to parse. Carriage returns go too, so a CR LF pair leaves a single line break.
  if ((cp < 0x20 && cp != '\n' && cp != '\t') || cp == 0x7F || cp == 0xFFFE || cp == 0xFFFF) return;
  utf8::append(out, cp);
}

// An entity at `i` (pointing at '&'): its code point, or 0 when it is none.
std::uint32_t entityAt(std::string_view s, std::size_t& i) {
  const std::size_t end = s.find(';', i);
  // Looks for the semicolon within 10 characters, so that an ampersand in ordinary text does not
  // swallow what follows.
  if (end == std::string_view::npos || end - i > 10) return 0;
  const std::string_view name = s.substr(i + 1, end - i - 1);
  std::uint32_t cp = 0;
  if (name == "lt") cp = '<';
  else if (name == "gt") cp = '>';
  else if (name == "amp") cp = '&';
  else if (name == "quot") cp = '"';
  else if (name == "apos") cp = '\'';
  else if (name == "nbsp") cp = 0xA0;
  else if (name.size() > 1 && name[0] == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::size_t first = hex ? 2 : 1;
    if (first >= name.size()) return 0;
    for (std::size_t k = first; k < name.size(); ++k) {
      const char d = lower(name[k]);
      int v = -1;
      if (d >= '0' && d <= '9') v = d - '0';
      else if (hex && d >= 'a' && d <= 'f') v = d - 'a' + 10;
      if (v < 0) return 0;
      // The name #x41 gives 4 * 16 + 1 = 65. The range test after each digit keeps the value from
      // overflowing, however many digits come.
      cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
      if (cp > 0x10FFFF) return 0;
    }
    if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  }
  // The position moves past the semicolon only on success; on 0 the caller treats the ampersand as
  // plain text.
  if (cp != 0) i = end + 1;
  return cp;
}

// Names and keys are stored in lower case, so lookups must use lower case too. For a repeated
// attribute the first one wins; the returned pointer lives as long as the tag, and null means
// absent, whereas an attribute without a value gives an empty string.
struct Tag {
  bool closing = false;
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  const std::string* attribute(std::string_view key) const {
    for (const auto& [k, v] : attributes)
      if (k == key) return &v;
    return nullptr;
  }
};

// Parses the inside of <...>. Attribute values may be in double or single
// quotes or bare, with blanks around '='.
Tag parseTag(std::string_view body) {
  Tag tag;
  std::size_t i = 0;
  while (i < body.size() && isSpace(body[i])) ++i;
  if (i < body.size() && body[i] == '/') {
    tag.closing = true;
    ++i;
  }
  while (i < body.size() && std::isalnum(static_cast<unsigned char>(body[i]))) tag.name += lower(body[i++]);
  while (i < body.size()) {
    while (i < body.size() && (isSpace(body[i]) || body[i] == '/')) ++i;
    std::string key;
    while (i < body.size() && !isSpace(body[i]) && body[i] != '=' && body[i] != '/') key += lower(body[i++]);
    while (i < body.size() && isSpace(body[i])) ++i;
    std::string value;
    if (i < body.size() && body[i] == '=') {
      ++i;
      while (i < body.size() && isSpace(body[i])) ++i;
      if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
        const char quote = body[i++];
        const std::size_t end = body.find(quote, i);
        // A quote that is never closed takes the rest of the tag as its value.
        const std::size_t stop = end == std::string_view::npos ? body.size() : end;
        value = std::string(body.substr(i, stop - i));
        i = stop == body.size() ? stop : stop + 1;
      } else {
        while (i < body.size() && !isSpace(body[i])) value += body[i++];
      }
    }
    // A lone '=' leaves both empty; without the step forward, some inputs would keep the loop in
    // place.
    if (key.empty() && value.empty()) {
      if (i < body.size()) ++i;  // a stray character: skip it
      continue;
    }
    if (!key.empty()) tag.attributes.emplace_back(std::move(key), std::move(value));
  }
  return tag;
}

// "#rrggbb", "0xrrggbb" or "rrggbb" (also #rgb) to "#rrggbb"; empty when not a colour.
std::string parseColour(std::string_view v) {
  while (!v.empty() && isSpace(v.front())) v.remove_prefix(1);
  while (!v.empty() && isSpace(v.back())) v.remove_suffix(1);
  if (!v.empty() && v.front() == '#') v.remove_prefix(1);
  else if (v.size() > 2 && v[0] == '0' && lower(v[1]) == 'x') v.remove_prefix(2);
  // What passes here is 3 or 6 hex digits, so the result can go into an attribute without
  // escaping.
  if (v.size() != 6 && v.size() != 3) return {};
  for (char c : v)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
  std::string out = "#";
  for (char c : v) {
    out += lower(c);
    // The short form doubles each digit: f80 becomes #ff8800.
    if (v.size() == 3) out += lower(c);
  }
  return out;
}

// A size in pixels, "+n"/"-n" relative to the current one; nullopt when bad.
std::optional<double> parseSize(std::string_view v, double current) {
  while (!v.empty() && isSpace(v.front())) v.remove_prefix(1);
  while (!v.empty() && isSpace(v.back())) v.remove_suffix(1);
  if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
  int sign = 0;
  if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
    sign = v.front() == '+' ? 1 : -1;
    v.remove_prefix(1);
  }
  const double n = runtime::textToNumber(v);
  if (!std::isfinite(n)) return std::nullopt;
  // At a current size of 12, "+4" gives 16 and "-20" gives -8, which the clamp raises to 1.
  const double size = sign == 0 ? n : current + sign * n;
  return std::clamp(size, 1.0, 500.0);
}

// One element still open in the output. size is the font size inside it, so popping the entry
// brings back the size of the element around it.
struct Open {
  std::string name;  // html tag name
  std::string close;  // the Pango closing text
  double size;
};

}  // namespace

// The loop has no step of its own because decodeUtf8 advances i by at least one byte. Quotes are
// escaped as well, so the result fits in an attribute value.
std::string escapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) appendEscaped(out, decodeUtf8(text, i));
  return out;
}

PangoMarkup htmlToPangoMarkup(std::string_view html, double baseSize) {
  PangoMarkup result;
  std::string& out = result.markup;
  std::vector<Open> open;
  // Relative sizes build on the innermost open element: from a base of 12, two nested "+2" fonts
  // give 14 and then 16.
  const auto currentSize = [&] { return open.empty() ? baseSize : open.back().size; };
  bool lineHasText = false;  // a paragraph start breaks the line only after text
  // Closes from the innermost outwards, since Pango rejects markup whose elements overlap.
  const auto closeDownTo = [&](std::size_t depth) {
    while (open.size() > depth) {
      out += open.back().close;
      open.pop_back();
    }
  };
  for (std::size_t i = 0; i < html.size();) {
    const char c = html[i];
    if (c == '<') {
      const std::size_t end = html.find('>', i + 1);
      if (end == std::string_view::npos) break;  // an unfinished tag shows nothing
      const Tag tag = parseTag(html.substr(i + 1, end - i - 1));
      i = end + 1;
      if (tag.name == "br") {
        out += '\n';
        lineHasText = false;
        continue;
      }
      if (tag.name != "font" && tag.name != "b" && tag.name != "u" && tag.name != "p") continue;
      if (tag.closing) {
        // Close the innermost open tag of that name and everything inside it.
        for (std::size_t k = open.size(); k-- > 0;) {
          if (open[k].name != tag.name) continue;
          // If u was opened inside b and b closes first, both are closed here; the later closing u
          // finds no match and is dropped.
          closeDownTo(k);
          if (tag.name == "p") {
            out += '\n';
            // Clearing the flag keeps a paragraph that follows directly from adding a second line
            // break.
            lineHasText = false;
          }
          break;
        }
        continue;
      }
      if (open.size() >= kMaxDepth) continue;
      if (tag.name == "b" || tag.name == "u") {
        out += "<" + tag.name + ">";
        // Bold and underline pass the current size on, so a relative font size inside them still
        // has the right base.
        open.push_back({tag.name, "</" + tag.name + ">", currentSize()});
      } else if (tag.name == "p") {
        if (lineHasText) {
          out += '\n';
          lineHasText = false;
        }
        if (const std::string* align = tag.attribute("align")) {
          std::string a = *align;
          std::transform(a.begin(), a.end(), a.begin(), lower);
          // Centring holds for the whole result: one centred paragraph sets it and later ones do
          // not undo it.
          if (a == "center") result.centred = true;
        }
        // A paragraph has no Pango element of its own; the plain span gives it a closing text like
        // the others.
        out += "<span>";
        open.push_back({"p", "</span>", currentSize()});
      } else {
        std::string span = "<span";
        double size = currentSize();
        if (const std::string* colour = tag.attribute("color")) {
          const std::string rgb = parseColour(*colour);
          if (!rgb.empty()) span += " foreground=\"" + rgb + "\"";
        }
        if (const std::string* s = tag.attribute("size")) {
          if (auto px = parseSize(*s, size)) {
            size = *px;
            char buf[32];
            // Pango takes a numeric size in 1024ths, so 12 is written as 12288. The limit of 500
            // gives 512000, which fits the buffer easily.
            std::snprintf(buf, sizeof buf, " size=\"%d\"", static_cast<int>(std::lround(size * 1024)));
            span += buf;
          }
        }
        if (const std::string* face = tag.attribute("face")) {
          // The face name is free text from the input, so it is escaped; a quote in it would
          // otherwise end the attribute.
          if (!face->empty()) span += " font_family=\"" + escapeMarkup(*face) + "\"";
        }
        span += ">";
        out += span;
        // Pushed even when no attribute was usable, so that the matching closing tag has an entry
        // to close.
        open.push_back({"font", "</span>", size});
      }
    } else if (c == '&') {
      std::size_t j = i;
      if (const std::uint32_t cp = entityAt(html, j)) {
        appendEscaped(out, cp);
        i = j;
      } else {
        // An ampersand that starts no entity is shown as itself, and only that one character is
        // consumed.
        out += "&amp;";
        ++i;
      }
      lineHasText = true;
    } else {
      const std::uint32_t cp = decodeUtf8(html, i);
      appendEscaped(out, cp);
      if (cp == '\n') lineHasText = false;
      else lineHasText = true;
    }
  }
  // Elements the text left open are closed here, or Pango would refuse the markup.
  closeDownTo(0);
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return result;
}

}  // namespace runtime::render
