/*
 * Turns chat lines into one compressed run of AMF3 objects and back. Writing encodes line after
 * line into one buffer and deflates the whole; reading inflates under a size cap, then decodes
 * object after object, the next starting where the last one ended. Input that inflates to nothing
 * gives an empty list, not an error.
 */
#include "network/QXChatBatch.h"

#include "runtime/amf/Amf3.h"
#include "runtime/zlib.h"

namespace amf = runtime::amf;

namespace {
std::string textOf(const amf::Value& value) {
  return value.isString() ? value.toText() : std::string();
}
}  // namespace

std::string QXChatBatch::write(const std::vector<QXChatMessage>& lines) {
  std::string buffer;
  for (const QXChatMessage& line : lines) {
    buffer += amf::encode(amf::Value::object({{"userId", amf::Value(line.userId)},
                                              {"name", amf::Value(line.name)},
                                              {"content", amf::Value(line.content)},
                                              {"isSelf", amf::Value(line.isSelf)},
                                              {"vipLvl", amf::Value(line.vipLvl)},
                                              {"isSystem", amf::Value(line.isSystem)}}));
  }
  return runtime::zlib::deflate(buffer);
}

std::optional<std::vector<QXChatMessage>> QXChatBatch::read(std::string_view bytes) {
  std::vector<QXChatMessage> lines;
  try {
    const std::string buffer = runtime::zlib::inflate(bytes, kMaxBytes);
    for (std::size_t at = 0; at < buffer.size();) {
      // Tested before decoding, so exactly 1000 lines pass and a 1001st refuses the whole batch.
      if (lines.size() == kMaxLines) return std::nullopt;
      const amf::Decoded one = amf::decodePrefix(buffer, at);
      // Without progress the same bytes would be decoded again until the line limit.
      if (one.consumed == 0) return std::nullopt;
      at += one.consumed;
      const amf::Value& object = one.value;
      QXChatMessage line;
      // An id need not be a string: unless missing or null it goes through toText, whereas a name
      // or content of another type becomes empty.
      line.userId = object["userId"].isUndefined() || object["userId"].isNull() ? std::string() : object["userId"].toText();
      line.name = textOf(object["name"]);
      line.content = textOf(object["content"]);
      line.isSelf = object["isSelf"].toBool();
      line.vipLvl = object["vipLvl"].toInt();
      lines.push_back(std::move(line));
    }
  } catch (const runtime::zlib::Error&) {
    return std::nullopt;
  } catch (const amf::DecodeError&) {
    return std::nullopt;
  }
  return lines;
}
