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
  // Plain text as bold markup for an HTML field, escaped so that it never
  // makes a tag.
  static std::string boldText(std::string_view plain);
  // Markup made bold as it is ("<b>" + html + "</b>").
  static std::string boldHtml(std::string_view html);
  // Shows the picture of a path in a picture holder; an empty path empties it.
  static void showPicture(runtime::display::Group& holder, const std::string& path);
  // The named child of a skin part as T, or null with a log line naming the
  // part and the child, so that a skin without it is skipped, not a crash.
  template <class T>
  static T* skinChild(const runtime::display::Group& part, std::string_view name, std::string_view who) {
    T* child = dynamic_cast<T*>(part.childByName(name));
    if (child == nullptr) missingChild(part, name, who);
    return child;
  }
  static void missingChild(const runtime::display::Group& part, std::string_view name, std::string_view who);
  // The named child of a node that is a group, or null (a null or plain node has none).
  static runtime::display::Node* childIn(runtime::display::Node* parent, std::string_view name) {
    auto* group = dynamic_cast<runtime::display::Group*>(parent);
    return group ? group->childByName(name) : nullptr;
  }
  // A run-time property of a node as T, or the fallback when absent or of another type.
  template <class T>
  static T property(const runtime::display::Node& node, std::string_view key, T fallback) {
    const std::any* value = node.property(std::string(key));
    if (value == nullptr) return fallback;
    const T* typed = std::any_cast<T>(value);
    return typed != nullptr ? *typed : fallback;
  }
};
