#include "ui/QXUiFunction.h"

#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "templates/QXAssetPreloadTemplate.h"
#include "templates/QXDirectoryVersionTemplate.h"
#include "templates/QXTemplateDataManager.h"


int QXUiFunction::countNamed(const runtime::display::Group& parent, std::string_view prefix) {
  int count = 0;
  for (const auto& child : parent.children())
    if (child->name().rfind(prefix, 0) == 0) ++count;
  return count;
}

std::optional<std::string> QXUiFunction::movieAssetPath(std::string_view preloadId) {
  auto* tables = QXTemplateDataManager::instance();
  if (tables == nullptr || !tables->preloadLoader) return std::nullopt;
  auto row = tables->preloadLoader->getValue(preloadId);
  if (!row) return std::nullopt;
  auto directory =
      tables->directoryVersionLoader ? tables->directoryVersionLoader->getValue(QXGlobaldef::MOVIE_ASSETS_ID) : nullptr;
  const std::string& cache = QXSession::cacheVersion();
  return row->getSourceUrl(directory.get(), cache.empty() ? std::nullopt : std::optional<std::string>(cache));
}
