#pragma once
// Base of every module the switcher shows under the application container.
// The switcher executes "onModuleLoadComplete" with its parameter once the
// module is ready; the module hears it once and keeps the parameter.
#include <any>

#include "core/QXFunctionScope.h"
#include "runtime/display/Group.h"

class QXModule : public runtime::display::Group {
 public:
  static constexpr double WIDTH = 800;
  static constexpr double HEIGHT = 480;

  QXModule();
  ~QXModule() override = default;

  // The switch parameter; empty until the module is ready.
  const std::any& para() const { return _para; }

  // Called by the switcher before the module is unloaded; a subclass releases
  // its own keys, listeners and timers and then calls this.
  virtual void onRemove();

 private:
  void onModuleLoadComplete(const std::any& para);

  std::any _para;
  QXFunctionScope functions_;
};
