// Reads arbitrary bytes as an inflated pack container: it is read or refused
// with PackError, never past its end, and every name it keeps is a game file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "launcher/update/ParseZip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const ParseZip pack(std::string_view(reinterpret_cast<const char*>(data), size));
    std::size_t bytes = 0;
    for (const auto& [name, content] : pack.list) {
      if (!pack::isGameFileName(name)) std::abort();
      bytes += content.size();
    }
    if (bytes > size) std::abort();
  } catch (const PackError&) {
  }
  return 0;
}
