#pragma once
// One class of a bundle: what `instantiate` by class name makes. Symbols are
// immutable once the bundle is read and shared by every instance.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/ClipDef.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Pixmap.h"

namespace runtime::assets {

enum class SymbolKind { Clip, Shape, Picture, Text, Button };

struct TextSpec {
  double width = 100, height = 20;
  std::string text;
  bool html = false;
  double size = 12;
  std::uint32_t color = 0;
  bool bold = false;
  bool wordWrap = false;
  bool multiline = false;
};

class Symbol final : public display::NodeFactory {
 public:
  Symbol(std::string className, SymbolKind kind) : className_(std::move(className)), kind_(kind) {}

  const std::string& className() const { return className_; }
  SymbolKind kind() const { return kind_; }
  // A new display object of this class (clips stand at frame 1).
  std::shared_ptr<display::Node> create() const override;
  // The one shared picture of a picture class; null for other kinds.
  const display::PixmapHandle& picture() const { return pixmap; }

  // Filled in by the bundle reader.
  std::shared_ptr<const display::ClipDef> clip;
  std::vector<display::Graphics::Fill> fills;
  display::PixmapHandle pixmap;
  TextSpec text;
  std::shared_ptr<const Symbol> up, over, down, hit;

 private:
  std::string className_;
  SymbolKind kind_;
};

}  // namespace runtime::assets
