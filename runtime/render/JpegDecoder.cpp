// JPEG through libjpeg-turbo. Its errors leave by a long jump back into
// decodeJpeg's frame; nothing between the jump and its target owns memory.
#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>

#include <csetjmp>
#include <vector>

#include "runtime/render/ImageDecoders.h"

namespace runtime::render {

namespace {

// Progressive files may carry any number of scans, each a pass over the
// whole picture; real pictures have about ten.
constexpr int kMaxScans = 100;
// Corrupt data is passed over with a warning; a file full of it is refused.
constexpr long kMaxWarnings = 100;

struct ErrorExit {
  jpeg_error_mgr manager;
  jpeg_progress_mgr progress;
  std::jmp_buf jump;
};

[[noreturn]] void leave(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorExit*>(info->err)->jump, 1); }

void onMessage(j_common_ptr info, int level) {
  if (level < 0 && info->err->num_warnings++ >= kMaxWarnings) leave(info);
}

void onProgress(j_common_ptr info) {
  if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans) {
    leave(info);
  }
}

}  // namespace

namespace {

// Everything after setjmp lives in the caller's frame or the library's, so a
// jump back here leaves no C++ object behind or half changed in this frame.
bool readJpeg(jpeg_decompress_struct& info, ErrorExit& errors, const std::uint8_t* data, std::size_t size,
              DecodedImage& out, std::vector<std::uint8_t>& row) {
  if (setjmp(errors.jump) != 0) return false;
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
  // The header is read; no pixel memory yet.
  if (!imageSizeFits(info.image_width, info.image_height)) return false;
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  row.resize(static_cast<std::size_t>(out.width) * 3);
  while (info.output_scanline < info.output_height) {
    std::uint32_t* line = out.pixels.data() + std::size_t{info.output_scanline} * static_cast<std::size_t>(out.width);
    JSAMPROW rows[] = {row.data()};
    if (jpeg_read_scanlines(&info, rows, 1) != 1) return false;
    for (std::size_t x = 0; x < static_cast<std::size_t>(out.width); ++x) {
      line[x] = premultipliedPixel(row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 255);
    }
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

std::optional<DecodedImage> decodeJpeg(const std::uint8_t* data, std::size_t size) {
  jpeg_decompress_struct info{};
  ErrorExit errors{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = leave;
  errors.manager.emit_message = onMessage;
  errors.progress.progress_monitor = onProgress;
  jpeg_create_decompress(&info);
  info.progress = &errors.progress;
  DecodedImage out;
  std::vector<std::uint8_t> row;
  const bool decoded = readJpeg(info, errors, data, size, out, row);
  jpeg_destroy_decompress(&info);
  if (!decoded) return std::nullopt;
  return out;
}

}  // namespace runtime::render
