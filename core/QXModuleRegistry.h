#pragma once
// The modules compiled into the program, by name ("login", "mainscene" ...).
// The switcher loads a module's asset bundle and then makes the module here.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QXModule;

class QXModuleRegistry {
 public:
  using Factory = std::function<std::shared_ptr<QXModule>()>;

  // Registers (or replaces) the factory of a name in the current context.
  static void registerModule(std::string_view name, Factory factory);
  static bool hasModule(std::string_view name);
  // A new module of that name, or null when none is registered.
  static std::shared_ptr<QXModule> create(std::string_view name);
};
