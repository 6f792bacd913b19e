/*
 * Turns an attachment into a name and a picture path. describe chooses by kind: the first three
 * kinds have a fixed message and picture and ignore the item id, while the other four look the id
 * up in their own table and pass the row to fromRow.
 */
#include "features/social/mail/MailAttachment.h"

#include <string_view>

#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "templates/QXGlobalFunction.h"
#include "templates/RegistryLookup.h"

namespace MailAttachment {

namespace {

std::string picture(std::string_view directory, const std::string& name) {
  return QXGlobalFunction::getDirectoryVersion(directory, name, QXGlobaldef::ASSET_TYPE_GIF);
}

Shown fixed(std::string_view message, const std::string& pictureName) {
  return {QXCoreServices::localMessage(message), picture(QXGlobaldef::DEFAULT_ASSETS_ID, pictureName)};
}

// Serves each table whose row has an optional name and an assets_id. The picture is named after
// assets_id, not the item id: item 12 with assets_id 305 shows "305".
template <class Row>
Shown fromRow(const std::shared_ptr<Row>& row, std::string_view directory) {
  // An id without a row ends here as two empty texts, the same result as an unknown kind.
  if (!row) return {};
  return {row->name.value_or(""), picture(directory, std::to_string(row->assets_id))};
}

}  // namespace

Shown describe(const EmailInfo::Attachment& attachment) {
  using M = QXTemplateDataManager;
  const std::int32_t id = attachment.itemId;
  switch (attachment.kind) {
    case MAIL_ACCESSORY_TYPE_GOLD: return fixed("gold", "gold");
    case MAIL_ACCESSORY_TYPE_SILVER: return fixed("silverCoin", "silver");
    case MAIL_ACCESSORY_TYPE_FRAGMENT: return fixed("equipmentFragment", "piece");
    case MAIL_ACCESSORY_TYPE_CARD:
      return fromRow(tables::lookup(&M::itemSundryInfoTemplateLoader, id), QXGlobaldef::ITEM_ASSETS_ID);
    case MAIL_ACCESSORY_TYPE_EQUIPMENT:
      return fromRow(tables::lookup(&M::equipmentInfoLoader, id), QXGlobaldef::EQUIPMENT_ASSETS_ID);
    case MAIL_ACCESSORY_TYPE_ARTIFACT:
      return fromRow(tables::lookup(&M::lootLoader, id), QXGlobaldef::DECORATION_ASSETS_ID);
    // Souls have their own table but share the picture directory of the cards.
    case MAIL_ACCESSORY_TYPE_SOUL:
      return fromRow(tables::lookup(&M::itemSoulInfoTemplateLoader, id), QXGlobaldef::ITEM_ASSETS_ID);
    default: return {};
  }
}

}  // namespace MailAttachment
