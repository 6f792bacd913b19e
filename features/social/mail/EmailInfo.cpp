/*
 * Reads a mail by position from its wire row, and hands out attachments one at a time, checking
 * each on access.
 */
#include "features/social/mail/EmailInfo.h"

using runtime::amf::Value;

namespace {
std::string emailTextOf(const Value& value) { return value.isUndefined() || value.isNull() ? std::string() : value.toText(); }
}  // namespace

EmailInfo EmailInfo::fromRow(const Value& row) {
  EmailInfo mail;
  // Anything but an array gives a blank mail with id 0, which counts as unread.
  if (!row.isArray()) return mail;
  mail.id = row.at(0).toInt();
  mail.sender = emailTextOf(row.at(1));
  mail.title = emailTextOf(row.at(2));
  mail.content = emailTextOf(row.at(3));
  mail.appendixNum = row.at(4).toInt();
  // Otherwise the default empty array stays, and attachment() finds no entry in it.
  if (row.at(5).isArray()) mail.appendixs = row.at(5);
  mail.sendTime = emailTextOf(row.at(6));
  mail.confirmTime = emailTextOf(row.at(7));
  mail.status = row.at(8).toInt();
  mail.emailType = row.at(9).toInt();
  mail.senderId = emailTextOf(row.at(10));
  return mail;
}

std::optional<EmailInfo::Attachment> EmailInfo::attachment(std::size_t index) const {
  if (!appendixs.isArray() || index >= appendixs.size()) return std::nullopt;
  const Value& entry = appendixs.at(index);
  if (!entry.isArray()) return std::nullopt;
  // An entry [12, 4, 3] is item 12 of kind 4, three pieces.
  return Attachment{entry.at(0).toInt(), entry.at(1).toInt(), entry.at(2).toInt()};
}
