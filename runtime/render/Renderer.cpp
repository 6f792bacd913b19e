/*
 * Walks the display tree and paints it on a Cairo canvas. Renderer::draw sets up the pass and
 * collects the masks; then drawNode and drawContent call each other down the tree, each child's
 * matrix being multiplied onto its parent's. Nodes with filters, partial alpha or a mask take a
 * detour through drawLayer, which draws them into a surface of their own and composites that.
 * Matrices passed down lead straight to the pixels of the surface being drawn on, so each drawing
 * step sets its matrix anew instead of adding to the context's.
 */
#include "runtime/render/Renderer.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "runtime/display/BitmapView.h"
#include "runtime/display/Button.h"
#include "runtime/display/Group.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"
#include "runtime/render/FilterPass.h"
#include "runtime/render/Image.h"
#include "runtime/render/TextOptions.h"
#include "runtime/utf8.h"

namespace runtime::render {

namespace {

using display::Matrix;
using display::Node;

// What stays the same during one draw call, handed down by reference through the recursion.
struct Pass {
  const TextEngine& text;
  Quality quality;
  Matrix rootToTarget;  // the draw root's stage coordinates onto the canvas (for masks)
  std::unordered_set<const Node*> masks;  // shapes that only mask: never drawn themselves
};

// Runs over the tree before anything is drawn, because a mask may come earlier in the drawing
// order than the node that uses it.
void collectMasks(const Node& node, std::unordered_set<const Node*>& out) {
  if (node.mask()) out.insert(node.mask().get());
  if (const display::Group* group = node.asGroup())
    for (const auto& child : group->children()) collectMasks(*child, out);
}

// Replaces the context's matrix instead of multiplying onto it, as m already holds the whole way
// to the surface.
void setMatrix(cairo_t* cr, const Matrix& m) {
  cairo_matrix_t cm;
  cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
  cairo_set_matrix(cr, &cm);
}

// Cairo puts a context into a lasting error state when given a singular matrix, and later drawing
// on it would then do nothing. A node scaled to zero width is therefore skipped before setMatrix.
// A NaN in a to d makes the determinant NaN, which isfinite refuses.
bool invertible(const Matrix& m) {
  const double det = m.a * m.d - m.b * m.c;
  return det != 0 && std::isfinite(det) && std::isfinite(m.tx) && std::isfinite(m.ty);
}

// A closed sub-path of the rectangle, its corners rounded when both radii are above 0.
void roundedPath(cairo_t* cr, const display::Rect& r, double rx, double ry) {
  if (!(rx > 0 && ry > 0)) {
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    return;
  }
  // Without a new sub-path the first arc would be joined by a line to the end of the path before
  // it, such as the outer edge when the hole is added.
  cairo_new_sub_path(cr);
  // Each corner is a quarter of a unit circle stretched to the radii. The restore brings back only
  // the matrix; the path points stay. Cairo joins each arc to the previous one with a straight
  // line, which forms the sides, clockwise from the top right corner.
  const auto corner = [&](double cx, double cy, double from) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, from, from + M_PI / 2);
    cairo_restore(cr);
  };
  corner(r.right() - rx, r.y + ry, -M_PI / 2);
  corner(r.right() - rx, r.bottom() - ry, 0);
  corner(r.x + rx, r.bottom() - ry, M_PI / 2);
  corner(r.x + rx, r.y + ry, M_PI);
  cairo_close_path(cr);
}

void fillGraphics(cairo_t* cr, const display::Graphics& g, const Matrix& m) {
  if (g.empty() || !invertible(m)) return;
  setMatrix(cr, m);
  for (const auto& f : g.fills()) {
    if (!(f.alpha > 0)) continue;
    cairo_set_source_rgba(cr, ((f.color >> 16) & 0xFF) / 255.0, ((f.color >> 8) & 0xFF) / 255.0,
                          (f.color & 0xFF) / 255.0, std::min(1.0, f.alpha));
    cairo_new_path(cr);
    roundedPath(cr, f.rect, f.radiusX, f.radiusY);
    if (f.hasHole()) {
      roundedPath(cr, f.hole, f.holeRadiusX, f.holeRadiusY);
      // Both outlines run the same way round, so the winding rule would fill the hole as well.
      // Under even-odd a point in the hole lies inside two outlines and stays empty.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    }
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  }
}

void drawPixmap(cairo_t* cr, display::Pixmap& pixmap, bool smoothing, const Matrix& m, Quality q) {
  if (!invertible(m) || !ensureDecoded(pixmap)) return;
  const auto& pixels = pixmap.pixels();
  // The surface borrows the pixmap's memory without copying it, so the pixels must not be replaced
  // before the fill below is done. ARGB32 matches the premultiplied 32-bit pixels, at four bytes
  // each with no row padding.
  cairo_surface_t* image = cairo_image_surface_create_for_data(
      const_cast<unsigned char*>(reinterpret_cast<const unsigned char*>(pixels.data())), CAIRO_FORMAT_ARGB32,
      pixmap.width(), pixmap.height(), pixmap.width() * 4);
  setMatrix(cr, m);
  cairo_set_source_surface(cr, image, 0, 0);
  // The filter belongs to the source pattern, so it can only be set once the source is in place.
  // StageLow still smooths here; only Low forces nearest pixels.
  cairo_pattern_set_filter(cairo_get_source(cr),
                           smoothing && q != Quality::Low ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, pixmap.width(), pixmap.height());
  cairo_fill(cr);
  cairo_surface_destroy(image);
}

// Where the caret of an input field stands in its layout: a byte index of
// the text shown (one '*' per character of a password).
int caretIndex(const display::TextBox& box) {
  // The caret is a byte offset and must not lie past the end of the text, or substr throws.
  const std::string_view before = std::string_view(box.text()).substr(0, box.caret());
  if (!displayAsPassword(box)) return static_cast<int>(before.size());
  int chars = 0;
  // Counts characters, not bytes: with the caret after "aé" the offset is 3, but two stars stand
  // before it, so the index is 2.
  for (std::size_t i = 0; i < before.size();) {
    utf8::next(before, i);
    ++chars;
  }
  return chars;
}

// How far the layout moves up so that line `scrollV` (1-based) is the first shown.
double scrolledHeight(PangoLayout* layout, int scrollV) {
  if (scrollV <= 1) return 0;
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  // Stops at the last line when scrollV asks for more lines than there are, so the text cannot be
  // scrolled out completely.
  for (int line = 1; line < scrollV && pango_layout_iter_next_line(iter);) ++line;
  int top = 0;
  pango_layout_iter_get_line_yrange(iter, &top, nullptr);
  pango_layout_iter_free(iter);
  return static_cast<double>(top) / PANGO_SCALE;
}

void drawText(cairo_t* cr, const display::TextBox& box, const Matrix& m, const Pass& pass) {
  // An empty field is still drawn while it is being edited, since its caret has to show. HTML
  // fields get neither caret nor selection.
  const bool editing = box.isInput() && box.focused() && !box.isHtml();
  if ((box.text().empty() && !editing) || !invertible(m)) return;
  PangoLayout* layout = pass.text.layoutFor(box, pass.quality != Quality::Low);
  setMatrix(cr, m);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, box.boxWidth(), box.boxHeight());
  cairo_clip(cr);
  const unsigned c = box.format().color;
  if (editing && box.allSelected()) {
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    // The selection is painted before the text, so the glyphs stay on top of it.
    cairo_set_source_rgba(cr, 0.2, 0.45, 0.9, 0.45);
    cairo_rectangle(cr, kTextGutter + logical.x, kTextGutter + logical.y, logical.width, logical.height);
    cairo_fill(cr);
  }
  // The field's colour is the default; spans whose markup sets a colour of their own override it.
  cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
  cairo_move_to(cr, kTextGutter, kTextGutter - scrolledHeight(layout, box.scrollV()));
  pango_cairo_show_layout(cr, layout);
  if (editing && !box.allSelected()) {
    PangoRectangle strong;
    pango_layout_get_cursor_pos(layout, caretIndex(box), &strong, nullptr);
    const double x = kTextGutter + static_cast<double>(strong.x) / PANGO_SCALE;
    const double y = kTextGutter + static_cast<double>(strong.y) / PANGO_SCALE;
    // The caret is at least as tall as the font size, even if the layout reports less.
    const double h = std::max(static_cast<double>(strong.height) / PANGO_SCALE, box.format().size);
    cairo_rectangle(cr, x, y, 1.5, h);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // layoutFor hands over a reference of its own, which is dropped here.
  g_object_unref(layout);
}

void drawNode(cairo_t* cr, const Node& node, const Matrix& m, const Pass& pass);

// Draws what a node holds, without looking at its visibility, alpha, filters or mask. Those are
// settled by the caller, which is why drawLayer can also use it to draw a mask. The save and
// restore keep the clip from reaching the siblings.
void drawContent(cairo_t* cr, const Node& node, const Matrix& m, const Pass& pass) {
  cairo_save(cr);
  if (const auto& clip = node.clipRect()) {
    if (!invertible(m)) {
      cairo_restore(cr);
      return;
    }
    setMatrix(cr, m);
    cairo_rectangle(cr, clip->x, clip->y, clip->width, clip->height);
    cairo_clip(cr);
  }
  if (const display::Group* group = node.asGroup()) {
    // A group's own graphics lie under its children, and later children cover earlier ones.
    fillGraphics(cr, group->graphics(), m);
    for (const auto& child : group->children()) drawNode(cr, *child, m * child->localMatrix(), pass);
  } else if (const auto* shape = dynamic_cast<const display::Shape*>(&node)) {
    fillGraphics(cr, shape->graphics(), m);
  } else if (const auto* view = dynamic_cast<const display::BitmapView*>(&node)) {
    if (const auto& source = view->source()) {
      const display::PictureSource::Placed placed = source->resolve();
      const auto& p = placed.pixmap;
      if (p && p->width() > 0 && p->height() > 0) {
        // Stretches the pixmap onto the placed rectangle: 100 pixels wide in a rectangle 50 wide
        // at x = 10 gives scale 0.5, so the right edge lands at 100 * 0.5 + 10 = 60.
        const Matrix fit{placed.rect.width / p->width(), 0, 0, placed.rect.height / p->height(), placed.rect.x,
                         placed.rect.y};
        drawPixmap(cr, *p, view->smoothing(), m * fit, pass.quality);
      }
    } else if (view->pixmap()) {
      drawPixmap(cr, *view->pixmap(), view->smoothing(), m, pass.quality);
    }
  } else if (const auto* box = dynamic_cast<const display::TextBox*>(&node)) {
    drawText(cr, *box, m, pass);
  } else if (const auto* button = dynamic_cast<const display::Button*>(&node)) {
    if (const Node* shown = button->shownState()) drawNode(cr, *shown, m * shown->localMatrix(), pass);
  }
  cairo_restore(cr);
}

// A node with filters, partial alpha or a mask is drawn alone into a layer
// of its bounds (plus what its filters reach), which is then filtered and
// painted.
void drawLayer(cairo_t* cr, const Node& node, const Matrix& m, const Pass& pass) {
  display::BoundsBuilder builder;
  node.collectBounds(m, builder);
  if (builder.empty()) return;
  int margin = 0;
  // Margins add up because each filter works on the previous one's result: reaches of 4 and 6 need
  // 10 pixels on each side.
  for (const auto& f : node.filters()) margin += filterMargin(f);
  double cx1, cy1, cx2, cy2;
  cairo_save(cr);
  // Under the identity matrix the clip extents come back in surface pixels, the same units as the
  // bounds.
  cairo_identity_matrix(cr);
  cairo_clip_extents(cr, &cx1, &cy1, &cx2, &cy2);
  cairo_restore(cr);
  const display::Rect r = builder.rect();
  // The layer covers whole pixels and no more than the clip. Bounds from 10.4 to 20.2 with a
  // margin of 4 give 6 to 25, so a layer 19 wide.
  const double x1 = std::max(std::floor(r.x) - margin, std::floor(cx1));
  const double y1 = std::max(std::floor(r.y) - margin, std::floor(cy1));
  const double x2 = std::min(std::ceil(r.right()) + margin, std::ceil(cx2));
  const double y2 = std::min(std::ceil(r.bottom()) + margin, std::ceil(cy2));
  // The negated test also refuses NaN bounds. A layer longer than 8192 on a side is not made, and
  // the node is left out.
  if (!(x2 > x1 && y2 > y1) || x2 - x1 > 8192 || y2 - y1 > 8192) return;
  const int w = static_cast<int>(x2 - x1), h = static_cast<int>(y2 - y1);
  // Moves the layer's corner (x1, y1) to its pixel (0, 0).
  const Matrix shift = Matrix::translation(-x1, -y1);

  cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* lc = cairo_create(layer);
  // A new context starts with Cairo's default, so the pass's anti-aliasing has to be carried over.
  cairo_set_antialias(lc, cairo_get_antialias(cr));
  drawContent(lc, node, shift * m, pass);
  cairo_destroy(lc);
  // Cairo needs the flush before its pixels are touched directly, and the mark_dirty afterwards so
  // that it notices the change. The filters run in list order on the same pixels.
  cairo_surface_flush(layer);
  auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(layer));
  for (const auto& f : node.filters()) applyFilter(f, pixels, w, h);
  cairo_surface_mark_dirty(layer);

  cairo_surface_t* maskLayer = nullptr;
  if (const auto& mask = node.mask()) {
    maskLayer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* mc = cairo_create(maskLayer);
    // The mask stands where it stands on the stage, whatever the node's transform.
    drawContent(mc, *mask, shift * pass.rootToTarget * mask->concatenatedMatrix(), pass);
    cairo_destroy(mc);
  }
  cairo_save(cr);
  // The layer is already in surface pixels and x1 and y1 are whole numbers, so it is copied
  // without resampling.
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, layer, x1, y1);
  const double alpha = std::clamp(node.alpha(), 0.0, 1.0);
  if (maskLayer != nullptr) {
    // The faded layer is first made the source as a group, then painted through the mask. Only the
    // mask's alpha counts, not its colours: node alpha 0.5 under a mask pixel of alpha 0.5 leaves
    // 0.25.
    cairo_push_group(cr);
    cairo_set_source_surface(cr, layer, x1, y1);
    cairo_paint_with_alpha(cr, alpha);
    cairo_pop_group_to_source(cr);
    cairo_mask_surface(cr, maskLayer, x1, y1);
    cairo_surface_destroy(maskLayer);
  } else {
    cairo_paint_with_alpha(cr, alpha);
  }
  cairo_restore(cr);
  cairo_surface_destroy(layer);
}

void drawNode(cairo_t* cr, const Node& node, const Matrix& m, const Pass& pass) {
  // The negated comparison also drops a node whose alpha is NaN.
  if (!node.visible() || !(node.alpha() > 0) || pass.masks.contains(&node)) return;
  if (node.alpha() < 1 || !node.filters().empty() || node.mask()) {
    drawLayer(cr, node, m, pass);
  } else {
    drawContent(cr, node, m, pass);
  }
}

void prepare(cairo_t* cr, Quality quality) {
  cairo_set_antialias(cr, quality == Quality::Low || quality == Quality::StageLow ? CAIRO_ANTIALIAS_NONE
                          : quality == Quality::High ? CAIRO_ANTIALIAS_GOOD
                                                     : CAIRO_ANTIALIAS_DEFAULT);
}

}  // namespace

// Quality::Low is never the answer, so a stage set to low keeps its smoothed pictures and text.
// Best is presented like High.
Quality presentQuality(display::StageQuality quality) {
  switch (quality) {
    case display::StageQuality::Low:
      return Quality::StageLow;
    case display::StageQuality::Medium:
      return Quality::Medium;
    case display::StageQuality::High:
    case display::StageQuality::Best:
      break;
  }
  return Quality::High;
}

void Renderer::draw(const Node& node, Canvas& target, const Matrix& matrix, Quality quality) const {
  cairo_t* cr = cairo_create(target.surface());
  prepare(cr, quality);
  // The root's own transform and visibility are left out; its alpha, filters and mask count.
  const Matrix base = matrix * node.concatenatedMatrix().inverse();
  Pass pass{text_, quality, base, {}};
  collectMasks(node, pass.masks);
  // The same choice as in drawNode, but without its tests for visibility and masks, so a hidden
  // node or a mask can still be rasterised as the root.
  if (node.alpha() > 0) {
    if (node.alpha() < 1 || !node.filters().empty() || node.mask()) {
      drawLayer(cr, node, matrix, pass);
    } else {
      drawContent(cr, node, matrix, pass);
    }
  }
  cairo_destroy(cr);
  cairo_surface_flush(target.surface());
}

void Renderer::draw(const Node& node, display::Pixmap& target, const Matrix& matrix, Quality quality) const {
  if (target.width() <= 0 || target.height() <= 0) return;
  Canvas canvas(target);
  draw(node, canvas, matrix, quality);
  // The drawing happens on the canvas; the pixmap gets the result only through setPixels.
  target.setPixels(canvas.toPixmap()->pixels());
}

void Renderer::renderStage(const display::Stage& stage, Canvas& target, Quality quality,
                           std::uint32_t background) const {
  target.clear(background);
  draw(stage, target, Matrix{}, quality);
}

}  // namespace runtime::render
