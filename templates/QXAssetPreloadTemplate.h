#pragma once
#include "templates/QXVersionTemplate.h"

// A row of "asset_preloader_info.txt", keyed by asset name.
class QXAssetPreloadTemplate : public QXVersionTemplate {
 public:
  static constexpr int PRELOAD = 1;      // loaded by the start-up chain
  static constexpr int NOT_PRELOAD = 2;  // loaded when needed
  static constexpr int BACK_LOAD = 3;

  int type = 0;
  QX_COLUMNS(QXAssetPreloadTemplate, QXVersionTemplate, type)
};
