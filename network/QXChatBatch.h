#pragma once
// The chat batch ("contents" of the chat requests and pushes): the lines as
// AMF3 objects {userId, name, content, isSelf, vipLvl, isSystem} written one
// after another with no count or separator, the whole buffer one zlib
// stream. Reading is bounded (the bytes come from the server): a stream that
// inflates past kMaxBytes, more than kMaxLines lines or any fault gives an
// error and no line. A received line's isSystem is always false.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/QXChatMessage.h"

namespace QXChatBatch {

inline constexpr std::size_t kMaxBytes = 256 * 1024;
inline constexpr std::size_t kMaxLines = 1000;

std::string write(const std::vector<QXChatMessage>& lines);
// The lines of a batch in order, or none for a bad batch.
std::optional<std::vector<QXChatMessage>> read(std::string_view bytes);

}  // namespace QXChatBatch
