#include <string>

#include "core/QXSession.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "templates/QXGlobalFunction.h"
#include "templates/RegistryLookup.h"

namespace QXGlobalFunction {

std::string getLocalMessage(std::string_view key) {
  const auto row = tables::lookup(&QXTemplateDataManager::localMessageLoader, key);
  if (!row) {
    runtime::trace(runtime::LogLevel::Warn, "[QXGlobalFunction.getLocalMessage] no message \"" + std::string(key) + "\"");
    return std::string(key);
  }
  return row->value().value_or("");
}

std::string getDirectoryVersion(std::string_view directoryId, std::string_view name, int kind) {
  if (auto url = tables::pictureUrl(directoryId, name, kind)) return std::move(*url);
  runtime::trace(runtime::LogLevel::Warn,
                 "[QXGlobalFunction.getDirectoryVersion] no directory \"" + std::string(directoryId) + "\"");
  return {};
}

std::string getDirectoryVersion(std::string_view directoryId, double name, int kind) {
  return getDirectoryVersion(directoryId, std::string_view(runtime::numberToText(name)), kind);
}

}  // namespace QXGlobalFunction
