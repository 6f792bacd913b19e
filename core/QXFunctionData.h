#pragma once
#include <functional>

#include "core/QXFunctionArgs.h"

// Identity of a bus callback: the object and the method it is bound to. The
// same method of two objects are two callbacks; a free function has no owner.
// A closure brings its own token as `method`.
struct QXFunctionId {
  const void* owner = nullptr;
  const void* method = nullptr;
  friend bool operator==(const QXFunctionId&, const QXFunctionId&) = default;
};

// One address per method or function: the `method` half of its identity.
// Not const, so the linker never folds two of them together.
template <auto Method>
inline char qxMethodTag = 0;

template <auto Method>
const void* qxMethodId() {
  return &qxMethodTag<Method>;
}

using QXCallback = std::function<void(const QXFunctionArgs&)>;

// One entry of a key's list; a weak entry lives for one call.
struct QXFunctionData {
  QXFunctionId id;
  QXCallback fun;
  bool weak = false;
};
