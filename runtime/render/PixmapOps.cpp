/*
 * Creates, copies, crops and inspects pixmaps. Changes are made in a local pixel vector that is
 * then handed over with setPixels, and a pixmap without decoded pixels is treated as transparent
 * rather than decoded here. cropToOpaque joins opaqueBounds and copyRect, and returns the
 * rectangle too, so the crop can be put back where it came from.
 */
#include "runtime/render/PixmapOps.h"

#include <algorithm>

namespace runtime::render {

namespace {
int clampSide(int v) { return std::clamp(v, 0, 8192); }
// Rows follow each other without padding. Nothing is checked here, so callers keep x and y inside
// the pixmap.
std::size_t index(const display::Pixmap& p, int x, int y) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width()) + static_cast<std::size_t>(x);
}
}  // namespace

std::uint32_t premultiply(std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  const auto pm = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (pm((argb >> 16) & 0xFF) << 16) | (pm((argb >> 8) & 0xFF) << 8) | pm(argb & 0xFF);
}

// Alpha 0 leaves no colour to recover and would divide by zero. Otherwise half the alpha is added
// to round: 101 at alpha 128 gives (25755 + 64) / 128 = 201. The cap at 255 covers a channel
// larger than its alpha.
Rgba unpremultiply(std::uint32_t p) {
  const int a = static_cast<int>(p >> 24);
  if (a == 0) return {};
  const auto un = [a](std::uint32_t c) { return std::min(255, (static_cast<int>(c) * 255 + a / 2) / a); };
  return {un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF), a};
}

display::PixmapHandle createPixmap(int width, int height, std::uint32_t argb) {
  auto pixmap = std::make_shared<display::Pixmap>(clampSide(width), clampSide(height));
  // The pixel count comes from the clamped sides, not the arguments, so a negative width gives an
  // empty vector that matches the pixmap.
  pixmap->setPixels(std::vector<std::uint32_t>(
      static_cast<std::size_t>(pixmap->width()) * static_cast<std::size_t>(pixmap->height()), premultiply(argb)));
  return pixmap;
}

std::vector<std::uint32_t> pixelsOf(const display::Pixmap& pixmap) {
  if (pixmap.decoded()) return pixmap.pixels();
  return std::vector<std::uint32_t>(static_cast<std::size_t>(pixmap.width()) * static_cast<std::size_t>(pixmap.height()), 0);
}

display::PixmapHandle copyPixmap(const display::Pixmap& source) {
  auto copy = std::make_shared<display::Pixmap>(source.width(), source.height());
  copy->setPixels(pixelsOf(source));
  return copy;
}

void thresholdAlphaBelow(display::Pixmap& pixmap, std::uint8_t limit) {
  if (!pixmap.decoded()) return;
  std::vector<std::uint32_t> pixels = pixmap.pixels();
  for (std::uint32_t& p : pixels)
    if ((p >> 24) < limit) p = 0;
  pixmap.setPixels(std::move(pixels));
}

std::optional<PixelRect> opaqueBounds(const display::Pixmap& pixmap) {
  if (!pixmap.decoded()) return std::nullopt;
  // The limits start inside out, so maxX stays -1 unless a pixel is found. Pixels at (2, 3) and
  // (5, 3) give x 2, y 3, width 4, height 1.
  int minX = pixmap.width(), minY = pixmap.height(), maxX = -1, maxY = -1;
  const auto& pixels = pixmap.pixels();
  for (int y = 0; y < pixmap.height(); ++y) {
    for (int x = 0; x < pixmap.width(); ++x) {
      if ((pixels[index(pixmap, x, y)] >> 24) == 0) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  if (maxX < 0) return std::nullopt;
  return PixelRect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

display::PixmapHandle copyRect(const display::Pixmap& source, PixelRect rect) {
  auto out = createPixmap(rect.width, rect.height);
  if (!source.decoded()) return out;
  std::vector<std::uint32_t> pixels = out->pixels();
  // The loops run over the clamped output size. With rect.x = -2 the first two columns have no
  // source and keep the transparent fill.
  for (int y = 0; y < out->height(); ++y) {
    const int sy = rect.y + y;
    if (sy < 0 || sy >= source.height()) continue;
    for (int x = 0; x < out->width(); ++x) {
      const int sx = rect.x + x;
      if (sx < 0 || sx >= source.width()) continue;
      pixels[index(*out, x, y)] = source.pixels()[index(source, sx, sy)];
    }
  }
  out->setPixels(std::move(pixels));
  return out;
}

Cropped cropToOpaque(const display::Pixmap& source) {
  const auto bounds = opaqueBounds(source);
  // An empty picture still yields a pixmap with one pixel, so callers get neither a null handle
  // nor a zero size.
  if (!bounds) return {createPixmap(1, 1), PixelRect{0, 0, 1, 1}};
  return {copyRect(source, *bounds), *bounds};
}

Rgba rgbaAt(const display::Pixmap& pixmap, int x, int y) {
  if (!pixmap.decoded() || x < 0 || y < 0 || x >= pixmap.width() || y >= pixmap.height()) return {};
  return unpremultiply(pixmap.pixels()[index(pixmap, x, y)]);
}

}  // namespace runtime::render
