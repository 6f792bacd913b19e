#pragma once
// Draws the display tree with Cairo. The same call renders the stage and
// rasterises a subtree for the bitmap cache: the node's own transform is left
// out and `matrix` maps its coordinates onto the canvas.
#include "runtime/display/Geometry.h"
#include "runtime/display/Node.h"
#include "runtime/display/Pixmap.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/TextEngine.h"

namespace runtime::render {

// Low draws without anti-aliasing and with nearest-pixel pictures (the
// bitmap cache's drawing). StageLow is a stage shown at low quality as the
// phones' runtime shows it: vector edges without anti-aliasing, but pictures
// smoothed where they ask for it and text drawn smooth by the font engine.
enum class Quality { Low, StageLow, Medium, High };

// The quality a stage of that setting is presented with.
Quality presentQuality(display::StageQuality quality);

class Renderer {
 public:
  explicit Renderer(const TextEngine& text = TextEngine::shared()) : text_(text) {}

  void draw(const display::Node& node, Canvas& target, const display::Matrix& matrix, Quality quality) const;
  // Draws into a pixmap's pixels (transparent ones when it holds none).
  void draw(const display::Node& node, display::Pixmap& target, const display::Matrix& matrix,
            Quality quality) const;
  // The whole stage on a background (opaque black by default: the letterbox bars).
  void renderStage(const display::Stage& stage, Canvas& target, Quality quality,
                   std::uint32_t background = 0xFF000000) const;

 private:
  const TextEngine& text_;
};

}  // namespace runtime::render
