// Arbitrary bytes decoded as AMF3, then every conversion, both traces and a
// comparison with a second decoding on every distinct value inside: each must
// end in time and memory proportional to the input, however much it shares.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "network/QXReplyTrace.h"
#include "runtime/amf/Amf3.h"
#include "tools/devserver/ServerWire.h"

namespace {

namespace amf = runtime::amf;

void convert(const amf::Value& value, std::size_t inputSize) {
  (void)value.toNumber();
  (void)value.toInt();
  (void)value.toBool();
  try {
    const std::string text = value.toText();
    // The limit is 64 KiB plus eight times what the value holds, and no
    // value holds more than 40 bytes of text per input byte.
    if (text.size() > (std::size_t{64} << 10) + 8 * 40 * inputSize) __builtin_trap();
  } catch (const amf::ConversionLimit&) {
  }
  std::string cut;
  (void)value.appendText(cut, 1000);
  if (cut.size() > 1000) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  amf::Value root;
  try {
    root = amf::decodePrefix(input).value;
  } catch (const amf::DecodeError&) {
    return 0;
  }
  // A second decoding has boxes of its own; comparing pays for shared contents once.
  if (!(amf::decodePrefix(input).value == root)) __builtin_trap();
  if (replyTraceText(1, root).size() > (std::size_t{17} << 10)) __builtin_trap();
  if (serverwire::describe(root).size() > (std::size_t{17} << 10)) __builtin_trap();
  // Each shared array or object once, as the input wrote it.
  std::unordered_set<const void*> seen;
  std::vector<const amf::Value*> pending{&root};
  while (!pending.empty()) {
    const amf::Value& value = *pending.back();
    pending.pop_back();
    convert(value, size);
    if (value.isArray() && seen.insert(&value.elements()).second) {
      for (const amf::Value& element : value.elements()) pending.push_back(&element);
    }
    if ((value.isArray() || value.isObject()) && seen.insert(&value.fields()).second) {
      for (const auto& field : value.fields()) pending.push_back(&field.second);
    }
  }
  return 0;
}
