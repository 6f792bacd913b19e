/*
 * Builds bold markup, counts clips, resolves movie addresses and passes pictures to the loader
 * held in QXUiContext. A missing table, row or loader gives an empty result or a logged warning.
 * No state is kept here between calls.
 */
#include "ui/QXUiFunction.h"

#include <string>

#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "runtime/Log.h"
#include "templates/QXAssetPreloadTemplate.h"
#include "templates/QXDirectoryVersionTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXUiContext.h"

// Escaping comes first; done after the wrapping, it would turn the bold tags themselves into text.
std::string QXUiFunction::boldText(std::string_view plain) { return boldHtml(QXGlobalFunction::escapeHtml(plain)); }

std::string QXUiFunction::boldHtml(std::string_view html) { return "<b>" + std::string(html) + "</b>"; }

int QXUiFunction::countNamed(const runtime::display::Group& parent, std::string_view prefix) {
  int count = 0;
  // rfind from position 0 matches only at the start: "item" counts "item_1" but not "my_item".
  for (const auto& child : parent.children())
    if (child->name().rfind(prefix, 0) == 0) ++count;
  return count;
}

std::optional<std::string> QXUiFunction::movieAssetPath(std::string_view preloadId) {
  auto* tables = QXTemplateDataManager::instance();
  if (tables == nullptr || !tables->preloadLoader) return std::nullopt;
  auto row = tables->preloadLoader->getValue(preloadId);
  if (!row) return std::nullopt;
  // Unlike the preload row, the directory row is optional: without it a null pointer is passed on.
  auto directory =
      tables->directoryVersionLoader ? tables->directoryVersionLoader->getValue(QXGlobaldef::MOVIE_ASSETS_ID) : nullptr;
  const std::string& cache = QXSession::cacheVersion();
  return row->getSourceUrl(directory.get(), cache.empty() ? std::nullopt : std::optional<std::string>(cache));
}

void QXUiFunction::showPicture(runtime::display::Group& holder, const std::string& path) {
  if (path.empty()) {
    // Emptying needs no loader, so it works before one is installed.
    holder.removeChildren();
    return;
  }
  const auto& load = QXUiContext::current().loadPicture;
  if (!load) {
    runtime::trace(runtime::LogLevel::Warn, "[QXUiFunction.showPicture]no picture holder for " + path);
    return;
  }
  load(holder, path);
}

void QXUiFunction::missingChild(const runtime::display::Group& part, std::string_view name, std::string_view who) {
  runtime::trace(runtime::LogLevel::Warn, std::string(who) + " the skin part \"" + part.name() + "\" has no child \"" +
                                              std::string(name) + "\"; skipped");
}
