/*
 * Turns the account's taken-award bytes into the next grow award row, and moves a row to and from
 * an object by looking its id up in the table again.
 */
#include "features/rewards/GrowAwardRows.h"

#include "core/QXByteBlob.h"
#include "core/QXGlobalFunction.h"
#include "features/account/QXUserInfo.h"
#include "templates/QXGrowAwardTemplate.h"
#include "templates/QXTemplateDataManager.h"

namespace GrowAwardRows {

std::shared_ptr<QXGrowAwardTemplate> row(std::int32_t id) {
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  return registry && registry->growAwardLoader ? registry->growAwardLoader->getValue(id) : nullptr;
}

std::shared_ptr<QXGrowAwardTemplate> firstNotTaken(const QXUserInfo& account) {
  auto blob = QXByteBlob::fromValue(account.growAward);
  const auto flags = blob ? QXGlobalFunction::parseByteArray(&*blob) : std::nullopt;
  if (!flags) return nullptr;
  // Flag k belongs to id k + 1: with flags 1, 1, 0 the loop stops at k = 2 and asks for row 3.
  for (std::size_t k = 0; k < flags->size(); ++k)
    if (!(*flags)[k]) return row(static_cast<std::int32_t>(k + 1));
  return nullptr;
}

runtime::amf::Value toValue(const QXGrowAwardTemplate& row) {
  return runtime::amf::Value::object({{"id", row.id}, {"need_lvl", row.need_lvl}, {"gift_id", row.gift_id}});
}

// Only "id" is read back; the other two fields come fresh from the table.
std::shared_ptr<QXGrowAwardTemplate> fromValue(const runtime::amf::Value& value) {
  return value.isObject() ? row(value["id"].toInt()) : nullptr;
}

}  // namespace GrowAwardRows
