#pragma once
// Minimal platform adapter: the issue of "Launcher, updates and start-up"
// adds the store platforms and their login checks.
#include "runtime/amf/Value.h"

class QXBasePlatform {
 public:
  virtual ~QXBasePlatform() = default;
  // The body of LOGIN.
  virtual runtime::amf::Value getParams() const { return runtime::amf::Value::object(); }
};
