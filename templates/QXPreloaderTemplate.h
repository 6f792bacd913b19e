#pragma once
// One background-preload task of "preloader_list_info.txt": the row
// `asset_id` of the table `type`, whose address is worked out on first use
// and kept. A map task with strategy ALL_URL has no single address but a
// child list (grid file, jpg, png).
#include <optional>
#include <string>
#include <vector>

#include "data/QXBaseTemplate.h"

class QXPreloaderTemplate : public QXBaseTemplate {
 public:
  // Kinds of table the task's asset row is in.
  static constexpr int ASSET_PRELOADER_INFO_TXT = 0;
  static constexpr int DIRECTORYVERSION_TXT = 1;
  static constexpr int MAP_RES_INFO_TXT = 2;
  static constexpr int MAP_THEME_RES_INFO_TXT = 3;
  static constexpr int MONSTERS_RES_INFO_TXT = 4;
  static constexpr int PRINCESS_IMAGE_RES_INFO_TXT = 5;
  static constexpr int PRINCESS_SKILLS_RES_INFO_TXT = 6;
  static constexpr int SOUL_ENTITY_RES_INFO_TXT = 7;
  static constexpr int SOUNDS_RES_INFO_TXT = 8;
  static constexpr int TOWER_RES_INFO_TXT = 9;
  // Which files of a map row the task fetches.
  static constexpr int ALL_URL = 0;
  static constexpr int TXT_URL = 1;
  static constexpr int PNG_URL = 2;
  static constexpr int JPG_URL = 3;

  std::optional<std::string> id;
  std::optional<std::string> asset_id;
  int type = -1;
  int strategy = -1;
  QX_COLUMNS(QXPreloaderTemplate, QXBaseTemplate, id, asset_id, type, strategy)

  // None without an asset id, for an unknown type or a missing row.
  std::optional<std::string> getAssetUrl();
  // The child addresses of a map task with strategy ALL_URL; none otherwise.
  const std::optional<std::vector<std::string>>& getChildAssetList();

 private:
  void resolve();

  bool resolved_ = false;
  std::optional<std::string> url_;
  std::optional<std::vector<std::string>> children_;
};
