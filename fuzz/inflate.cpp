// Inflates arbitrary bytes under a 1 MiB cap; whatever inflates must survive
// a deflate/inflate round trip unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/zlib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kCap = 1 << 20;
  std::string out;
  try {
    out = runtime::zlib::inflate(std::string_view(reinterpret_cast<const char*>(data), size), kCap);
  } catch (const runtime::zlib::Error&) {
    return 0;
  }
  if (out.size() > kCap) std::abort();
  if (runtime::zlib::inflate(runtime::zlib::deflate(out), kCap) != out) std::abort();
  return 0;
}
