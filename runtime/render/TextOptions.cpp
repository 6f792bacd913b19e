#include "runtime/render/TextOptions.h"

#include <algorithm>
#include <any>

#include "runtime/numbers.h"
#include "runtime/render/TextEngine.h"
#include "runtime/utf8.h"

namespace runtime::render {

namespace {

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
    utf8::next(text, i);
    out += '*';
  }
  return out;
}

}  // namespace runtime::render
