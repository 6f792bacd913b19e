#include "runtime/zlib.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <limits>

namespace runtime::zlib {

namespace {

// zlib counts in 32 bits; larger buffers are handed over in slices.
constexpr std::size_t kSlice = std::numeric_limits<uInt>::max();

class InflateStream {
 public:
  InflateStream() {
    if (inflateInit(&stream_) != Z_OK) throw Error("inflate: cannot initialise");
  }
  ~InflateStream() { inflateEnd(&stream_); }
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;
  z_stream* operator->() { return &stream_; }
  z_stream* get() { return &stream_; }

 private:
  z_stream stream_{};
};

}  // namespace

std::string inflate(std::string_view bytes, std::size_t maxOutput, Trailing trailing) {
  // One byte beyond the cap is room enough to see that the cap is exceeded.
  const std::size_t limit = maxOutput == std::numeric_limits<std::size_t>::max() ? maxOutput : maxOutput + 1;
  InflateStream stream;
  std::string out;
  std::size_t produced = 0;
  std::size_t consumed = 0;
  for (;;) {
    if (stream->avail_in == 0 && consumed < bytes.size()) {
      std::size_t slice = std::min(bytes.size() - consumed, kSlice);
      stream->next_in = reinterpret_cast<const Bytef*>(bytes.data() + consumed);
      stream->avail_in = static_cast<uInt>(slice);
      consumed += slice;
    }
    if (produced == out.size()) {
      std::size_t grown = std::max<std::size_t>(out.size() * 2, std::max<std::size_t>(bytes.size() * 4, 4096));
      out.resize(std::min(grown, limit));
    }
    stream->next_out = reinterpret_cast<Bytef*>(out.data() + produced);
    stream->avail_out = static_cast<uInt>(std::min(out.size() - produced, kSlice));
    const uInt roomBefore = stream->avail_out;
    int status = ::inflate(stream.get(), Z_NO_FLUSH);
    produced += roomBefore - stream->avail_out;

    if (produced > maxOutput) throw Error("inflate: output exceeds " + std::to_string(maxOutput) + " bytes");
    if (status == Z_STREAM_END) break;
    if (status == Z_NEED_DICT) throw Error("inflate: stream needs a preset dictionary");
    if (status == Z_DATA_ERROR) throw Error(std::string("inflate: ") + (stream->msg ? stream->msg : "bad data"));
    if (status == Z_MEM_ERROR) throw Error("inflate: out of memory");
    if (status == Z_BUF_ERROR && stream->avail_in == 0 && consumed == bytes.size())
      throw Error("inflate: input ends inside the stream");
    // Z_OK, or Z_BUF_ERROR with more room or input to come: go on.
  }
  if (trailing == Trailing::Reject && (stream->avail_in != 0 || consumed != bytes.size())) throw Error("inflate: bytes follow the end of the stream");
  out.resize(produced);
  return out;
}

std::string deflate(std::string_view bytes, int level) {
  if (level < -1 || level > 9) throw Error("deflate: level " + std::to_string(level) + " is not -1 to 9");
  uLongf size = compressBound(bytes.size());
  std::string out(size, '\0');
  int status = compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                         bytes.size(), level);
  if (status != Z_OK) throw Error("deflate: failed with zlib status " + std::to_string(status));
  out.resize(size);
  return out;
}

}  // namespace runtime::zlib
