#pragma once
// One page of the world map and the chapters it shows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/QXBaseTemplate.h"

class QXWorldMapChapterTemplate : public QXBaseTemplate {
 public:
  std::optional<std::string> id;
  std::optional<std::string> chapterIdStr;
  std::int32_t worldMapMax = 0;
  QX_COLUMNS(QXWorldMapChapterTemplate, QXBaseTemplate, id, chapterIdStr, worldMapMax)

  // chapterIdStr split on ","; empty when the cell is absent.
  std::vector<std::string> getChapters() const;
  std::int32_t getWorldMapMaxNumber() const { return worldMapMax; }
};
