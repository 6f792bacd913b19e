#include "runtime/display/TextBox.h"

#include <cctype>
#include <cmath>
#include <cstdint>

#include "runtime/utf8.h"

namespace runtime::display {

namespace {

const ApproximateTextMeasurer kApproximate;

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

}  // namespace

const TextMeasurer& approximateTextMeasurer() { return kApproximate; }

TextMetrics ApproximateTextMeasurer::measure(std::string_view text, const TextFormat& format,
                                             double wrapWidth) const {
  const double size = format.size > 0 && std::isfinite(format.size) ? format.size : 12;
  TextMetrics m;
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

std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string htmlToPlainText(std::string_view html) {
  std::string out;
  for (std::size_t i = 0; i < html.size();) {
    const char c = html[i];
    if (c == '<') {
      const std::size_t end = html.find('>', i);
      if (end == std::string_view::npos) break;  // an unfinished tag shows nothing
      const std::string_view tag = html.substr(i + 1, end - i - 1);
      const std::string name = lowerTagName(tag);
      if (name == "br" || (name == "p" && !tag.empty() && tag[0] == '/')) out += '\n';
      i = end + 1;
    } else if (c == '&') {
      const std::size_t end = html.find(';', i);
      const std::string_view entity = end == std::string_view::npos || end - i > 10 ? std::string_view{}
                                                                                     : html.substr(i + 1, end - i - 1);
      std::uint32_t cp = 0;
      if (entity == "lt") cp = '<';
      else if (entity == "gt") cp = '>';
      else if (entity == "amp") cp = '&';
      else if (entity == "quot") cp = '"';
      else if (entity == "apos") cp = '\'';
      else if (entity.size() > 1 && entity[0] == '#') {
        const bool hex = entity[1] == 'x' || entity[1] == 'X';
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
      if (cp != 0 && cp <= 0x10FFFF) {
        utf8::append(out, cp);
        i = end + 1;
      } else {
        out += '&';
        ++i;
      }
    } else {
      out += c;
      ++i;
    }
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

void TextBox::setText(std::string text) {
  text_ = std::move(text);
  html_.clear();
  isHtml_ = false;
}

void TextBox::setHtmlText(std::string html) {
  text_ = htmlToPlainText(html);
  html_ = std::move(html);
  isHtml_ = true;
}

void TextBox::setWidth(double w) {
  if (std::isfinite(w)) boxWidth_ = std::max(0.0, w);
}

void TextBox::setHeight(double h) {
  if (std::isfinite(h)) boxHeight_ = std::max(0.0, h);
}

TextMetrics TextBox::metrics() const {
  return measurer_->measure(text_, format(), wordWrap_ ? boxWidth_ : 0);
}

}  // namespace runtime::display
