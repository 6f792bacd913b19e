/*
 * Reads the pixel size out of a PNG header and builds whole PNG files in memory. Encoding asks a
 * callback for each pixel, lays the answers out as raw rows, deflates them with zlib and frames
 * the result as chunks. The solid picture takes the same path with a constant callback. PNG
 * integers are big-endian, which the two 32-bit helpers handle in each direction.
 */
#include "runtime/assets/Png.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace runtime::assets {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

std::uint32_t readBe32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void putBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The checksum covers the type and the data but not the length, so start is taken after the length
// is written. Empty data is valid and gives a zero length, as for IEND.
void putChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
  putBe32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
  putBe32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::optional<PngSize> readPngSize(const std::vector<std::uint8_t>& bytes) {
  // signature, then the IHDR chunk: length 13, type, width, height
  if (bytes.size() < 24 || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) return std::nullopt;
  if (readBe32(bytes.data() + 8) != 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return std::nullopt;
  const std::uint32_t w = readBe32(bytes.data() + 16);
  const std::uint32_t h = readBe32(bytes.data() + 20);
  // The upper bound keeps both casts to int in range.
  if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;
  return PngSize{static_cast<int>(w), static_cast<int>(h)};
}

std::vector<std::uint8_t> encodeSolidPng(int width, int height, std::uint32_t argb) {
  return encodePng(width, height, [argb](int, int) { return argb; });
}

std::vector<std::uint8_t> encodePng(int width, int height, const std::function<std::uint32_t(int x, int y)>& pixel) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) throw std::invalid_argument("png size");
  std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());
  std::vector<std::uint8_t> header;
  putBe32(header, static_cast<std::uint32_t>(width));
  putBe32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter method, no interlace
  putChunk(out, "IHDR", header);

  // A row is one filter byte and then four bytes per pixel, so a width of 3 gives 13.
  const std::size_t row = 1 + 4 * static_cast<std::size_t>(width);
  std::vector<std::uint8_t> raw(row * static_cast<std::size_t>(height));
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    std::uint8_t* p = raw.data() + y * row;
    p[0] = 0;  // filter: none
    for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
      const std::uint32_t argb = pixel(static_cast<int>(x), static_cast<int>(y));
      // The colour arrives as ARGB and is stored as R, G, B, A: 0x80336699 becomes 33 66 99 80.
      p[1 + 4 * x] = static_cast<std::uint8_t>(argb >> 16);
      p[2 + 4 * x] = static_cast<std::uint8_t>(argb >> 8);
      p[3 + 4 * x] = static_cast<std::uint8_t>(argb);
      p[4 + 4 * x] = static_cast<std::uint8_t>(argb >> 24);
    }
  }
  // The buffer starts at zlib's worst case; compress2 then replaces packedSize with the real
  // length, and the buffer is cut to it.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) {
    throw std::runtime_error("png: deflate failed");
  }
  packed.resize(packedSize);
  putChunk(out, "IDAT", packed);
  putChunk(out, "IEND", {});
  return out;
}

}  // namespace runtime::assets
