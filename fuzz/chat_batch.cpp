// Arbitrary bytes as a chat batch: it must fail cleanly or give at most the
// line cap, and what it gives must write and read back to the same lines.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "network/QXChatBatch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto lines = QXChatBatch::read(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!lines) return 0;
  if (lines->size() > QXChatBatch::kMaxLines) __builtin_trap();
  const auto again = QXChatBatch::read(QXChatBatch::write(*lines));
  if (!again || again->size() != lines->size()) __builtin_trap();
  for (std::size_t i = 0; i < lines->size(); ++i) {
    if ((*again)[i].userId != (*lines)[i].userId || (*again)[i].content != (*lines)[i].content) __builtin_trap();
  }
  return 0;
}
