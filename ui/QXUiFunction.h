#pragma once
// Small helpers the interface controls share.
#include <any>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/display/Group.h"

class QXUiFunction {
 public:
  // The children named by the prefix: the item clips of a list, the tabs of
  // a menu bar (placeholder art may carry an unnamed background beside them).
  static int countNamed(const runtime::display::Group& parent, std::string_view prefix);
  // The address of the asset movie of an asset-preload row, with the movie
  // directory's version and the session's cache version; none without the
  // tables or the row.
  static std::optional<std::string> movieAssetPath(std::string_view preloadId);
  // A run-time property of a node as T, or the fallback when absent or of another type.
  template <class T>
  static T property(const runtime::display::Node& node, std::string_view key, T fallback) {
    const std::any* value = node.property(std::string(key));
    if (value == nullptr) return fallback;
    const T* typed = std::any_cast<T>(value);
    return typed != nullptr ? *typed : fallback;
  }
};
