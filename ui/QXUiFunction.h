#pragma once
// Small helpers the interface controls share.
#include <any>
#include <string_view>

#include "runtime/display/Node.h"

class QXUiFunction {
 public:
  // Enabled: no filters; disabled: the black-and-white filter. A disabled
  // button ignores clicks.
  static void enabledButton(runtime::display::Node& object, bool enabled);
  // A run-time property of a node as T, or the fallback when absent or of another type.
  template <class T>
  static T property(const runtime::display::Node& node, std::string_view key, T fallback) {
    const std::any* value = node.property(std::string(key));
    if (value == nullptr) return fallback;
    const T* typed = std::any_cast<T>(value);
    return typed != nullptr ? *typed : fallback;
  }
};
