// GIF through giflib's record reader: the first frame only, read line by line
// into memory sized from the checked screen and frame sizes.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "runtime/render/ImageDecoders.h"

namespace runtime::render {

namespace {

// A read cursor over the caller's bytes, which it does not own. It must outlive the GIF handle,
// which keeps a pointer to it; at never passes size.
struct Input {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
};

// Copies what is left when less than wanted remains: with size 10 and at 8, a request for 4 yields
// 2. giflib takes the short count as a read error, so truncated data ends decoding. A negative
// request counts as 0 instead of turning into a huge size.
int readInput(GifFileType* file, GifByteType* into, int wanted) {
  auto& input = *static_cast<Input*>(file->UserData);
  const std::size_t count = std::min(input.size - input.at, static_cast<std::size_t>(std::max(wanted, 0)));
  std::memcpy(into, input.data + input.at, count);
  input.at += count;
  return static_cast<int>(count);
}

// Lets unique_ptr close the handle on every return path of decodeGif.
struct CloseGif {
  void operator()(GifFileType* file) const {
    int error = 0;
    DGifCloseFile(file, &error);
  }
};

// The transparent colour index of a graphic control block, or -1.
int transparentIndex(GifFileType* file, int code, GifByteType* block) {
  int transparent = -1;
  // Runs through all sub-blocks until giflib hands back null, even after the index is found, so
  // that the next record read starts in the right place.
  while (block != nullptr) {
    if (code == GRAPHICS_EXT_FUNC_CODE && block[0] == 4) {
      GraphicsControlBlock control{};
      if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) transparent = control.TransparentColor;
      // Only the first sub-block can be the control data; changing the code stops a later one of
      // length 4 from being read as such.
      code = CONTINUE_EXT_FUNC_CODE;
    }
    if (DGifGetExtensionNext(file, &block) != GIF_OK) return -2;
  }
  return transparent;
}

bool readFrame(GifFileType* file, int transparent, DecodedImage& out) {
  if (DGifGetImageDesc(file) != GIF_OK) return false;
  const GifImageDesc& frame = file->Image;
  if (!imageSizeFits(frame.Width, frame.Height) || frame.Left < 0 || frame.Top < 0) return false;
  // A frame's own palette wins over the one shared by the file.
  const ColorMapObject* colours = frame.ColorMap != nullptr ? frame.ColorMap : file->SColorMap;
  if (colours == nullptr || colours->Colors == nullptr) return false;
  std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
  // Interlaced frames send every eighth row from 0, then from 4, then every
  // fourth from 2, then every second from 1.
  static constexpr int kStart[] = {0, 4, 2, 1};
  // A frame 10 rows high is sent as rows 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
  static constexpr int kStep[] = {8, 8, 4, 2};
  const int passes = frame.Interlace ? 4 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const int step = frame.Interlace ? kStep[pass] : 1;
    for (int row = frame.Interlace ? kStart[pass] : 0; row < frame.Height; row += step) {
      // Lines come from one compressed stream, so each must be read even when it falls below the
      // screen and is then skipped.
      if (DGifGetLine(file, line.data(), frame.Width) != GIF_OK) return false;
      const long long y = static_cast<long long>(frame.Top) + row;
      if (y >= out.height) continue;
      std::uint32_t* target = out.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width);
      // Cuts the frame at the right edge of the screen: width 20 at left 90 on a screen of 100
      // shows 10. It is zero or negative when the frame starts beyond the edge, and the loop then
      // draws nothing.
      const int visible = static_cast<int>(std::min<long long>(frame.Width, out.width - static_cast<long long>(frame.Left)));
      for (int x = 0; x < visible; ++x) {
        const int index = line[static_cast<std::size_t>(x)];
        // Skipped pixels keep the 0 they were filled with and stay transparent, as does the screen
        // around the frame. An index of -1 matches no pixel.
        if (index == transparent || index >= colours->ColorCount) continue;
        const GifColorType& c = colours->Colors[index];
        target[frame.Left + x] = premultipliedPixel(c.Red, c.Green, c.Blue, 255);
      }
    }
  }
  return true;
}

}  // namespace

std::optional<DecodedImage> decodeGif(const std::uint8_t* data, std::size_t size) {
  Input input{data, size};
  int error = 0;
  std::unique_ptr<GifFileType, CloseGif> file(DGifOpen(&input, readInput, &error));
  if (!file) return std::nullopt;
  // The screen is read; no pixel memory yet.
  if (!imageSizeFits(file->SWidth, file->SHeight)) return std::nullopt;
  DecodedImage out;
  out.width = file->SWidth;
  out.height = file->SHeight;
  out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
  int transparent = -1;
  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(file.get(), &record) != GIF_OK) return std::nullopt;
    if (record == IMAGE_DESC_RECORD_TYPE) {
      if (!readFrame(file.get(), transparent, out)) return std::nullopt;
      return out;
    }
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(file.get(), &code, &block) != GIF_OK) return std::nullopt;
      const int found = transparentIndex(file.get(), code, block);
      if (found == -2) return std::nullopt;
      // Only a graphic control block may change the index; comments and other extensions between
      // it and the frame leave it alone. -1 here clears an earlier one.
      if (code == GRAPHICS_EXT_FUNC_CODE) transparent = found;
      continue;
    }
    return std::nullopt;  // end of file before any frame
  }
}

}  // namespace runtime::render
