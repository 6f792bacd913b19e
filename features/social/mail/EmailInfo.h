#pragma once
// One mail of either box. On the wire a mail is a positional Array of eleven
// values: id, sender, title, content, appendixNum, appendixs, sendTime,
// confirmTime, status, emailType, senderId (index 0 to 10). A missing value
// reads as 0 or as an empty text. The attachments are kept as they came; the
// record does not check them against appendixNum.
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/amf/Value.h"

struct EmailInfo {
  // One attachment, [item id, kind, count] on the wire.
  struct Attachment {
    std::int32_t itemId = 0;
    std::int32_t kind = 0;
    std::int32_t count = 0;
  };

  std::int32_t id = 0;
  std::string sender;
  std::string senderId;
  std::string title;
  std::string content;
  std::int32_t appendixNum = 0;
  runtime::amf::Value appendixs = runtime::amf::Value::array({});
  std::string sendTime;
  std::string confirmTime;
  // 0 unread; any other value read (a system mail's attachments taken).
  std::int32_t status = 0;
  std::int32_t emailType = 0;

  static EmailInfo fromRow(const runtime::amf::Value& row);
  bool unread() const { return status == 0; }
  // Attachment INDEX, or none when the list has no such entry.
  std::optional<Attachment> attachment(std::size_t index) const;
};
