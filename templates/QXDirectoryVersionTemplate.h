#pragma once
// One asset directory of "directoryVersion.txt": its base path and version.
#include <optional>
#include <string>
#include <string_view>

#include "templates/QXVersionTemplate.h"

class QXDirectoryVersionTemplate : public QXVersionTemplate {
 public:
  // Not a column: set by the caller before a URL is built.
  std::optional<std::string> cacheVersion;

  // The cache version when set, then the directory's version, then "_".
  std::string getDirectoryVersion() const;

  // A picture of this directory: {url}{name}{.png|.jpg|.gif}?ver={cache}{version}_
  // (type 1 png, 2 jpg, 3 gif; any other type counts as png).
  std::string pictureUrl(std::string_view name, int type, const std::optional<std::string>& cache);
};
