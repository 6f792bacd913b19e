#pragma once
#include "templates/QXAssetPreloadTemplate.h"

// A row of "module_preloader_info.txt", keyed by module name. Its address is
// always in the "modules" directory; the module switcher appends the game version.
class QXModulePreloadTemplate : public QXAssetPreloadTemplate {
 public:
  static constexpr const char* MODULES_DIRECTORY = "modules";

  // The module form: {dir url}{url}?ver={cache}{dir version}__{version}. Both
  // arguments are ignored: the registry's "modules" row and the session's
  // cache version are used.
  std::optional<std::string> getSourceUrl(QXDirectoryVersionTemplate* ignored,
                                          const std::optional<std::string>& cacheVersion) override;
};
