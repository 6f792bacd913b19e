/*
 * Takes texts from the table registry and falls back to a plain text when the "errorID" row cannot
 * be reached.
 */
#include "network/QXLocalMessageTexts.h"

#include <memory>

#include "templates/QXGlobalFunction.h"
#include "templates/QXTemplateDataManager.h"

namespace {

std::shared_ptr<QXLocalMessage> rowOf(std::string_view key) {
  auto* registry = QXTemplateDataManager::instance();
  if (!registry || !registry->localMessageLoader) return nullptr;
  return registry->localMessageLoader->getValue(key);
}

}  // namespace

std::string QXLocalMessageTexts::getLocalMessage(std::string_view key) { return QXGlobalFunction::getLocalMessage(key); }

std::string QXLocalMessageTexts::errorIdText(std::int32_t code) {
  // The fallback below covers only a missing row; a row without a value gives an empty text.
  if (auto row = rowOf("errorID")) return row->setValue(0, code).value().value_or("");
  return "errorID " + std::to_string(code);
}
