/*
 * Makes a new display object from a symbol, picking the node type by kind and filling it from the
 * fields that belong to that kind. A button recurses through make, so each of its states is a
 * freshly created node.
 */
#include "runtime/assets/Symbol.h"

#include "runtime/display/BitmapView.h"
#include "runtime/display/Button.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextBox.h"

namespace runtime::assets {

namespace {
void drawFills(display::Graphics& g, const std::vector<display::Graphics::Fill>& fills) {
  for (const auto& f : fills) {
    g.beginFill(f.color, f.alpha);
    // Corners are rounded only when both radii are positive. drawRoundRect is passed doubled
    // values, so radii 4 and 3 go in as 8 and 6.
    if (f.radiusX > 0 && f.radiusY > 0) {
      g.drawRoundRect(f.rect.x, f.rect.y, f.rect.width, f.rect.height, f.radiusX * 2, f.radiusY * 2);
    } else {
      g.drawRect(f.rect.x, f.rect.y, f.rect.width, f.rect.height);
    }
    g.endFill();
  }
}

// A button state that has no symbol becomes a null node.
std::shared_ptr<display::Node> make(const std::shared_ptr<const Symbol>& s) { return s ? s->create() : nullptr; }
}  // namespace

std::shared_ptr<display::Node> Symbol::create() const {
  switch (kind_) {
    case SymbolKind::Clip:
      return std::make_shared<display::Clip>(clip);
    case SymbolKind::Shape: {
      auto shape = std::make_shared<display::Shape>();
      drawFills(shape->graphics(), fills);
      return shape;
    }
    case SymbolKind::Picture:
      // The view gets the symbol's own pixmap handle, the same one for each instance.
      return std::make_shared<display::BitmapView>(pixmap);
    case SymbolKind::Text: {
      auto box = std::make_shared<display::TextBox>();
      box->setWidth(text.width);
      box->setHeight(text.height);
      box->setFormat(text.size, text.color, text.bold);
      box->setWordWrap(text.wordWrap);
      box->setMultiline(text.multiline);
      if (text.html) {
        box->setHtmlText(text.text);
      } else {
        box->setText(text.text);
      }
      return box;
    }
    case SymbolKind::Button:
      return std::make_shared<display::Button>(make(up), make(over), make(down), make(hit));
  }
  return nullptr;
}

}  // namespace runtime::assets
