#include "runtime/render/TextOptions.h"

#include <algorithm>
#include <any>

#include "runtime/numbers.h"
#include "runtime/render/TextEngine.h"

namespace runtime::render {

namespace {

// One code point at `i`; a bad byte counts as itself.
std::uint32_t nextCodePoint(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  const int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
  if (extra <= 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return b0;
  }
  std::uint32_t cp = b0 & (0x3Fu >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return b0;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

template <class T>
T propertyOr(const display::TextBox& box, std::string_view key, T fallback) {
  const std::any* v = box.property(std::string(key));
  if (v == nullptr) return fallback;
  const T* typed = std::any_cast<T>(v);
  return typed != nullptr ? *typed : fallback;
}

}  // namespace

void setAutoSize(display::TextBox& box, AutoSize mode) { box.setProperty(std::string(kAutoSizeProperty), mode); }
AutoSize autoSize(const display::TextBox& box) { return propertyOr(box, kAutoSizeProperty, AutoSize::None); }
void setDisplayAsPassword(display::TextBox& box, bool password) {
  box.setProperty(std::string(kPasswordProperty), password);
}
bool displayAsPassword(const display::TextBox& box) { return propertyOr(box, kPasswordProperty, false); }

void applyAutoSize(display::TextBox& box) {
  const AutoSize mode = autoSize(box);
  if (mode == AutoSize::None) return;
  const display::TextMetrics m = TextEngine::shared().measureBox(box);
  const double height = m.height + 2 * kTextGutter;
  if (!box.wordWrap()) {
    const double width = m.width + 2 * kTextGutter;
    const double shift = mode == AutoSize::Left ? 0 : mode == AutoSize::Center ? (box.boxWidth() - width) / 2
                                                                               : box.boxWidth() - width;
    if (shift != 0) box.setX(box.x() + shift * box.scaleX());
    box.setWidth(width);
  }
  box.setHeight(height);
}

std::string passwordMask(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    nextCodePoint(text, i);
    out += '*';
  }
  return out;
}

bool restrictAllows(std::string_view restrict, std::uint32_t cp) {
  if (restrict.empty()) return true;
  // Starting with '^', everything is in at first and what follows is taken out.
  bool allowed = restrict.front() == '^';
  bool excluding = false;
  for (std::size_t i = 0; i < restrict.size();) {
    if (restrict[i] == '^') {
      excluding = !excluding;
      ++i;
      continue;
    }
    if (restrict[i] == '\\' && i + 1 < restrict.size()) ++i;
    const std::uint32_t first = nextCodePoint(restrict, i);
    std::uint32_t last = first;
    if (i + 1 < restrict.size() && restrict[i] == '-') {
      ++i;
      if (restrict[i] == '\\' && i + 1 < restrict.size()) ++i;
      last = nextCodePoint(restrict, i);
    }
    if (cp >= first && cp <= last) allowed = !excluding;
  }
  return allowed;
}

std::string typeInto(display::TextBox& box, std::string_view typed) {
  std::string text = box.text();
  std::size_t units = runtime::utf16Length(text);
  std::string taken;
  for (std::size_t i = 0; i < typed.size();) {
    const std::size_t start = i;
    const std::uint32_t cp = nextCodePoint(typed, i);
    if (!restrictAllows(box.restrict(), cp)) continue;
    const std::size_t width = cp >= 0x10000 ? 2 : 1;
    if (box.maxChars() > 0 && units + width > static_cast<std::size_t>(box.maxChars())) break;
    units += width;
    taken.append(typed.substr(start, i - start));
  }
  if (!taken.empty()) box.setText(text + taken);
  return taken;
}

}  // namespace runtime::render
