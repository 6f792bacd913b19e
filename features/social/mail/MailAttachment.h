#pragma once
// What a system mail shows of one attachment [item id, kind, count]: the
// name and picture path by kind (gold, silver and fragments from the local
// messages and the default pictures; cards, equipment, artifacts and souls
// from their table rows). A kind outside 1 to 7, or an id its table lacks,
// gives an empty name and an empty path.
#include <cstdint>
#include <string>

#include "features/social/mail/EmailInfo.h"

namespace MailAttachment {

constexpr std::int32_t MAIL_ACCESSORY_TYPE_GOLD = 1;
constexpr std::int32_t MAIL_ACCESSORY_TYPE_SILVER = 2;
constexpr std::int32_t MAIL_ACCESSORY_TYPE_FRAGMENT = 3;
constexpr std::int32_t MAIL_ACCESSORY_TYPE_CARD = 4;
constexpr std::int32_t MAIL_ACCESSORY_TYPE_EQUIPMENT = 5;
constexpr std::int32_t MAIL_ACCESSORY_TYPE_ARTIFACT = 6;
constexpr std::int32_t MAIL_ACCESSORY_TYPE_SOUL = 7;

struct Shown {
  std::string name;
  std::string picture;
};

Shown describe(const EmailInfo::Attachment& attachment);

}  // namespace MailAttachment
