// Arbitrary bytes into the AMF3 decoder: it must fail cleanly or give a value
// that writes out and reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/amf/Amf3.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  runtime::amf::Value value;
  try {
    value = runtime::amf::decodePrefix(input).value;
  } catch (const runtime::amf::DecodeError&) {
    return 0;
  }
  const std::string once = runtime::amf::encode(value);
  const std::string twice = runtime::amf::encode(runtime::amf::decode(once));
  if (once != twice) __builtin_trap();
  return 0;
}
