#include <string>
#include <string_view>
#include <utility>

#include "core/QXSession.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "templates/QXGlobalFunction.h"
#include "templates/RegistryLookup.h"

namespace {
// What the player reads when a message is asked for before the message table
// has loaded (a failed start-up, an early alert): never the raw key.
constexpr std::pair<std::string_view, std::string_view> kBuiltIn[] = {
    {"cozyPrompt", "温馨提示"},
    {"assetLoadFailed", "资源加载失败，请稍后再试"},
};
}  // namespace

namespace QXGlobalFunction {

std::string getLocalMessage(std::string_view key) {
  const auto row = tables::lookup(&QXTemplateDataManager::localMessageLoader, key);
  if (!row) {
    runtime::trace(runtime::LogLevel::Warn,
                   "[QXGlobalFunction.getLocalMessage] no message \"" + std::string(key) + "\"");
    for (const auto& [builtInKey, text] : kBuiltIn) {
      if (builtInKey == key) return std::string(text);
    }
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
