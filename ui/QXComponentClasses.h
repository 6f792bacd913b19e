#pragma once
// Screen classes by name, for callers below the interface layer that open a
// screen by its class name. Each feature registers its screens at start-up.
#include <map>
#include <string>
#include <string_view>

#include "ui/QXCompomentManager.h"

class QXComponentClasses {
 public:
  // The registry of the current context.
  static QXComponentClasses& instance();

  void registerClass(std::string name, QXCompomentManager::Factory make) { classes_[std::move(name)] = std::move(make); }
  template <class T>
  void registerClass(std::string name) {
    registerClass(std::move(name), [] { return QXComponent::create<T>(); });
  }
  // The factory of that class, or null.
  const QXCompomentManager::Factory* find(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, QXCompomentManager::Factory, std::less<>> classes_;
};
