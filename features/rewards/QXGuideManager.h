#pragma once
// The beginner guide's manager, as far as the main scene uses it: init()
// registers "checkPopPanel", remove() takes it down again. On the key, when
// no modal screen is open, it names the running main-line task from which
// the guide's arrows start (the arrows themselves are the guide feature's).
#include <cstdint>
#include <functional>

#include "core/QXFunctionScope.h"

class QXUserInfo;

class QXGuideManager {
 public:
  using ModalCount = std::function<std::size_t()>;

  void init(const QXUserInfo& account, ModalCount modalCount);
  void remove();
  bool initialized() const { return account_ != nullptr; }
  // The main-line task the last check found running, or 0.
  std::int32_t guidedTask() const { return guidedTask_; }

 private:
  void onCheckPopPanel();

  const QXUserInfo* account_ = nullptr;
  ModalCount modalCount_;
  std::int32_t guidedTask_ = 0;
  QXFunctionScope bus_;
};
