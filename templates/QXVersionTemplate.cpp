/*
 * Builds asset addresses whose "?ver=" query joins the cache, directory and file versions.
 * getSourceUrl and pictureUrl both store the caller's cache version in the directory row and then
 * read it back through getDirectoryVersion, so the store has to come first.
 */
#include "templates/QXVersionTemplate.h"

#include "templates/QXDirectoryVersionTemplate.h"

std::optional<std::string> QXVersionTemplate::getSourceUrl(QXDirectoryVersionTemplate* directory,
                                                           const std::optional<std::string>& cacheVersion) {
  if (!directory) return std::nullopt;
  directory->cacheVersion = cacheVersion;
  return versionedUrl(*directory, url.value_or(""), "", version.value_or(""));
}

// Uses whatever cacheVersion the directory row holds at the time, so a caller sets it beforehand.
std::string QXVersionTemplate::versionedUrl(QXDirectoryVersionTemplate& directory, std::string_view file,
                                            std::string_view separator, std::string_view fileVersion) {
  std::string out = directory.url.value_or("");
  out += file;
  out += "?ver=";
  out += directory.getDirectoryVersion();
  out += separator;
  out += fileVersion;
  return out;
}

// Cache "5" and version "12" give "512_"; an absent part adds nothing, so "_" is the least it
// returns.
std::string QXDirectoryVersionTemplate::getDirectoryVersion() const {
  return cacheVersion.value_or("") + version.value_or("") + "_";
}

std::string QXDirectoryVersionTemplate::pictureUrl(std::string_view name, int type,
                                                   const std::optional<std::string>& cache) {
  cacheVersion = cache;
  // Any type other than 2 or 3 falls back to png.
  const char* extension = type == 2 ? ".jpg" : type == 3 ? ".gif" : ".png";
  return url.value_or("") + std::string(name) + extension + "?ver=" + getDirectoryVersion();
}
