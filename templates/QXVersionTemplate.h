#pragma once
// The row of one versioned asset file in a resource-version table. Its address
// carries a version query, so a new file or directory version gives a new URL.
#include <optional>
#include <string>
#include <string_view>

#include "data/QXBaseTemplate.h"

class QXDirectoryVersionTemplate;

class QXVersionTemplate : public QXBaseTemplate {
 public:
  std::optional<std::string> id;
  std::optional<std::string> url;
  std::optional<std::string> dirVersion;  // accepted as a column, not used
  std::optional<std::string> version;
  QX_COLUMNS(QXVersionTemplate, QXBaseTemplate, id, url, dirVersion, version)

  // The row form: {dir url}{url}?ver={cache}{dir version}_{version}. Stores
  // the cache version in the shared directory row first. No directory row,
  // no URL.
  virtual std::optional<std::string> getSourceUrl(QXDirectoryVersionTemplate* directory,
                                                  const std::optional<std::string>& cacheVersion);

  // {dir url}{file}?ver={dir version}_{separator}{fileVersion}: the row form
  // has no separator; modules, maps and map themes put a second "_" there.
  static std::string versionedUrl(QXDirectoryVersionTemplate& directory, std::string_view file,
                                  std::string_view separator, std::string_view fileVersion);
};

// Rows of the resource-version tables that add nothing to the versioned row.
class QXSoundsSourceTemplate : public QXVersionTemplate {};
class QXMonstersSourceTemplate : public QXVersionTemplate {};
class QXSkillSourceTemplate : public QXVersionTemplate {};
class QXPrincessImageSourceTemplate : public QXVersionTemplate {};
class QXSoulEntitySourceTemplate : public QXVersionTemplate {};
