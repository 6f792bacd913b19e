#pragma once
// Texts of the local-message table that the interface shows.
#include <string>
#include <string_view>

class QXUiTexts {
 public:
  // Shown when a screen's skin cannot be read and the screen closes.
  static constexpr std::string_view ASSET_LOAD_FAILED = "assetLoadFailed";
  // The row's text with its placeholders filled; the key itself when the
  // table or the row is missing, so that a gap shows instead of nothing.
  static std::string localMessage(std::string_view key);
};
