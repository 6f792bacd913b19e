/*
 * Changes a block of premultiplied pixels in place by a colour matrix, a blur or a glow.
 * applyFilter picks the routine from the type held in the variant. Blur and glow split the pixels
 * into float planes, run repeated box passes over them and pack the result back with colour held
 * at or below alpha. filterMargin uses the same radius and pass rules, so a caller can size the
 * layer before filtering; the passes themselves never grow the block.
 */
#include "runtime/render/FilterPass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/numbers.h"
#include "runtime/render/PixmapOps.h"

namespace runtime::render {

namespace {

using Plane = std::vector<float>;

int radiusOf(double blur) {
  if (!(blur > 0) || !std::isfinite(blur)) return 0;
  return std::clamp(runtime::cutInt32(std::lround(blur / 2.0)), 0, 128);
}
int passesOf(int quality) { return std::clamp(quality, 1, 3); }

// One box pass along rows (dx = 1) or columns, edges repeated.
void boxPass(Plane& p, int w, int h, int r, bool rows) {
  if (r <= 0) return;
  const int n = rows ? w : h;
  const int lines = rows ? h : w;
  // Holds the line's old values, because the loop below overwrites the plane while the sliding
  // window still needs what was there.
  std::vector<float> line(static_cast<std::size_t>(n));
  const float scale = 1.0f / static_cast<float>(2 * r + 1);
  for (int l = 0; l < lines; ++l) {
    const auto at = [&](int k) -> float& {
      return rows ? p[static_cast<std::size_t>(l) * static_cast<std::size_t>(w) + static_cast<std::size_t>(k)]
                  : p[static_cast<std::size_t>(k) * static_cast<std::size_t>(w) + static_cast<std::size_t>(l)];
    };
    for (int k = 0; k < n; ++k) line[static_cast<std::size_t>(k)] = at(k);
    const auto get = [&](int k) { return line[static_cast<std::size_t>(std::clamp(k, 0, n - 1))]; };
    float sum = 0;
    for (int k = -r; k <= r; ++k) sum += get(k);
    for (int k = 0; k < n; ++k) {
      at(k) = sum * scale;
      sum += get(k + r + 1) - get(k - r);
    }
  }
}

// Repeated box passes approach a smooth bell-shaped blur. A radius of 0 leaves that direction
// alone, so rows and columns can blur by different amounts.
void blurPlane(Plane& p, int w, int h, int rx, int ry, int passes) {
  for (int i = 0; i < passes; ++i) {
    boxPass(p, w, h, rx, true);
    boxPass(p, w, h, ry, false);
  }
}

std::uint32_t channel(std::uint32_t px, int shift) { return (px >> shift) & 0xFF; }
std::uint32_t toByte(float v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

// Each pass spreads a pixel by one more radius, so the reach is radius times passes, plus one
// spare pixel: blur 10 at quality 2 gives 5 * 2 + 1 = 11. Keep this in step with applyBlur and
// applyGlow, or their edges are cut off.
int filterMargin(const display::Filter& filter) {
  if (const auto* b = std::get_if<display::BlurFilter>(&filter))
    return std::max(radiusOf(b->blurX), radiusOf(b->blurY)) * passesOf(b->quality) + 1;
  if (const auto* g = std::get_if<display::GlowFilter>(&filter))
    return std::max(radiusOf(g->blurX), radiusOf(g->blurY)) * passesOf(g->quality) + 1;
  return 0;
}

void applyFilter(const display::Filter& filter, std::uint32_t* pixels, int width, int height) {
  std::visit(
      [&](const auto& f) {
        using F = std::decay_t<decltype(f)>;
        if constexpr (std::is_same_v<F, display::ColorMatrixFilter>) applyColorMatrix(f, pixels, width, height);
        else if constexpr (std::is_same_v<F, display::BlurFilter>) applyBlur(f, pixels, width, height);
        else applyGlow(f, pixels, width, height);
      },
      filter);
}

void applyColorMatrix(const display::ColorMatrixFilter& f, std::uint32_t* pixels, int width, int height) {
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  const auto& m = f.matrix;
  for (std::size_t i = 0; i < count; ++i) {
    // The matrix works on straight colour, so the pixel is unpremultiplied first and premultiplied
    // again after.
    const Rgba c = unpremultiply(pixels[i]);
    const double in[4] = {static_cast<double>(c.r), static_cast<double>(c.g), static_cast<double>(c.b),
                          static_cast<double>(c.a)};
    std::uint32_t out[4];
    for (int row = 0; row < 4; ++row) {
      // Each output channel has five factors, in the order red, green, blue, alpha and a constant
      // on the 0..255 scale. The row -1, 0, 0, 0, 255 inverts red: 200 becomes 55.
      const double* k = &m[static_cast<std::size_t>(row) * 5];
      const double v = k[0] * in[0] + k[1] * in[1] + k[2] * in[2] + k[3] * in[3] + k[4];
      out[row] = std::isfinite(v) ? static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)) : 0;
    }
    pixels[i] = premultiply((out[3] << 24) | (out[0] << 16) | (out[1] << 8) | out[2]);
  }
}

void applyBlur(const display::BlurFilter& f, std::uint32_t* pixels, int width, int height) {
  const int rx = radiusOf(f.blurX), ry = radiusOf(f.blurY);
  if ((rx == 0 && ry == 0) || width <= 0 || height <= 0) return;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  Plane planes[4];
  for (int c = 0; c < 4; ++c) {
    planes[c].resize(count);
    // Plane 0 is alpha, then red, green and blue. Blurring premultiplied values weights colour by
    // coverage, so clear pixels do not darken the edges.
    for (std::size_t i = 0; i < count; ++i) planes[c][i] = static_cast<float>(channel(pixels[i], 24 - 8 * c));
    blurPlane(planes[c], width, height, rx, ry, passesOf(f.quality));
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t a = toByte(planes[0][i]);
    const auto fit = [a](float v) { return std::min(a, toByte(v)); };  // stays premultiplied
    pixels[i] = (a << 24) | (fit(planes[1][i]) << 16) | (fit(planes[2][i]) << 8) | fit(planes[3][i]);
  }
}

void applyGlow(const display::GlowFilter& f, std::uint32_t* pixels, int width, int height) {
  if (width <= 0 || height <= 0) return;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  Plane a(count);
  for (std::size_t i = 0; i < count; ++i) {
    const float alpha = static_cast<float>(pixels[i] >> 24);
    // An inner glow blurs the empty area instead, so it spreads from the outline into the shape.
    a[i] = f.inner ? 255.0f - alpha : alpha;
  }
  blurPlane(a, width, height, radiusOf(f.blurX), radiusOf(f.blurY), passesOf(f.quality));
  const float strength = std::isfinite(f.strength) ? static_cast<float>(std::clamp(f.strength, 0.0, 255.0)) : 0;
  const float opacity = std::isfinite(f.alpha) ? static_cast<float>(std::clamp(f.alpha, 0.0, 1.0)) : 0;
  const float cr = static_cast<float>((f.color >> 16) & 0xFF), cg = static_cast<float>((f.color >> 8) & 0xFF),
              cb = static_cast<float>(f.color & 0xFF);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t src = pixels[i];
    const float sa = static_cast<float>(src >> 24) / 255.0f;
    // Strength saturates before opacity applies, so opacity is the ceiling: a blurred value of 100
    // with strength 2 and opacity 0.5 gives 200 * 0.5 / 255, about 0.39.
    const float g = std::min(255.0f, a[i] * strength) * opacity / 255.0f;  // glow coverage 0..1
    const float ga = f.inner ? g * sa : g;                                   // inner: inside the shape only
    const float keep = f.knockout ? 0.0f : 1.0f - g;
    float outA, outR, outG, outB;
    if (f.inner) {
      // Glow atop the source: alpha stays the source's (or the glow's alone on knockout).
      outA = f.knockout ? ga * 255.0f : static_cast<float>(src >> 24);
      outR = cr * ga + static_cast<float>(channel(src, 16)) * keep;
      outG = cg * ga + static_cast<float>(channel(src, 8)) * keep;
      outB = cb * ga + static_cast<float>(channel(src, 0)) * keep;
    } else {
      // Source over the glow.
      const float under = ga * (1.0f - sa);
      const float srcKeep = f.knockout ? 0.0f : 1.0f;
      outA = static_cast<float>(src >> 24) * srcKeep + under * 255.0f;
      outR = static_cast<float>(channel(src, 16)) * srcKeep + cr * under;
      outG = static_cast<float>(channel(src, 8)) * srcKeep + cg * under;
      outB = static_cast<float>(channel(src, 0)) * srcKeep + cb * under;
    }
    const std::uint32_t oa = toByte(outA);
    const auto fit = [oa](float v) { return std::min(oa, toByte(v)); };
    pixels[i] = (oa << 24) | (fit(outR) << 16) | (fit(outG) << 8) | fit(outB);
  }
}

}  // namespace runtime::render
