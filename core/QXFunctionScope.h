#pragma once
// The bus registrations of one owner (a screen, a manager, a module): made
// through the scope, removed together by close() or when the scope goes.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/QXFunctionManager.h"

class QXFunctionScope {
 public:
  // On the bus of the current context.
  QXFunctionScope();
  explicit QXFunctionScope(QXFunctionManager& bus);
  ~QXFunctionScope() { close(); }
  QXFunctionScope(const QXFunctionScope&) = delete;
  QXFunctionScope& operator=(const QXFunctionScope&) = delete;

  void registerFunction(std::string_view key, QXFunctionId id, QXCallback fun, bool weak = false);

  template <auto Method, class Owner>
    requires std::is_member_function_pointer_v<decltype(Method)>
  void registerFunction(std::string_view key, Owner* owner, bool weak = false) {
    bus_->registerFunction<Method>(key, owner, weak);
    held_.emplace_back(std::string(key), QXFunctionManager::idOf<Method>(owner));
  }
  template <auto Method, class Owner, class... Values>
    requires std::is_member_function_pointer_v<decltype(Method)> &&
             qxbus::IsPrefix<typename qxbus::Signature<decltype(Method)>::Params, qxbus::TypeList<Values...>>::value
  void registerFunction(QXFunctionKey<Values...> key, Owner* owner, bool weak = false) {
    bus_->registerFunction<Method>(key, owner, weak);
    held_.emplace_back(std::string(key.key), QXFunctionManager::idOf<Method>(owner));
  }

  // Removes every registration made through this scope that is still on the bus.
  void close();

 private:
  QXFunctionManager* bus_;
  std::weak_ptr<void> busAlive_;
  std::vector<std::pair<std::string, QXFunctionId>> held_;
};
