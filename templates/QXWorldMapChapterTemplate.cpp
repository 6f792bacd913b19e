/*
 * Splits a map page's chapter cell and copies each view into an owned string.
 */
#include "templates/QXWorldMapChapterTemplate.h"

#include "templates/RegistryLookup.h"

std::vector<std::string> QXWorldMapChapterTemplate::getChapters() const {
  std::vector<std::string> chapters;
  // An absent cell gives no entries, while a present but empty one gives a single empty string.
  if (!chapterIdStr) return chapters;
  for (const std::string_view part : tables::splitText(*chapterIdStr, ',')) chapters.emplace_back(part);
  return chapters;
}
