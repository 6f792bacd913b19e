#pragma once
// The bus by which features reach each other: callbacks registered under a
// text key, called synchronously in registration order by executeFunction.
// A pass walks the list as it was when the pass began: callbacks registered
// during it wait for the next execution, callbacks removed during it still run.
#include <any>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/QXFunctionArgs.h"
#include "core/QXFunctionData.h"

// A key together with the values it carries, so that executors and callbacks
// are checked against each other when they compile:
//   inline constexpr QXFunctionKey<int> GOLD_KEY{QXGlobaldef::USER_GOLD_CHANGE};
template <class... Values>
struct QXFunctionKey {
  std::string_view key;
};

namespace qxbus {
template <class... T>
struct TypeList {};

template <class M>
struct Signature;
template <class R, class C, class... P>
struct Signature<R (C::*)(P...)> {
  using Owner = C;
  using Params = TypeList<P...>;
};
template <class R, class C, class... P>
struct Signature<R (C::*)(P...) const> : Signature<R (C::*)(P...)> {};
template <class R, class C, class... P>
struct Signature<R (C::*)(P...) noexcept> : Signature<R (C::*)(P...)> {};
template <class R, class C, class... P>
struct Signature<R (C::*)(P...) const noexcept> : Signature<R (C::*)(P...)> {};
template <class R, class... P>
struct Signature<R (*)(P...)> {
  using Params = TypeList<P...>;
};
template <class R, class... P>
struct Signature<R (*)(P...) noexcept> : Signature<R (*)(P...)> {};

// A callback takes its values by value or by const reference.
template <class P>
inline constexpr bool takesValue = !(std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>) &&
                                   !std::is_rvalue_reference_v<P>;

// True when the callback's parameters are the first values of the key.
template <class Params, class KeyValues>
struct IsPrefix;
template <class... K>
struct IsPrefix<TypeList<>, TypeList<K...>> : std::true_type {};
template <class P, class... Ps>
struct IsPrefix<TypeList<P, Ps...>, TypeList<>> : std::false_type {};
template <class P, class... Ps, class K, class... Ks>
struct IsPrefix<TypeList<P, Ps...>, TypeList<K, Ks...>>
    : std::bool_constant<std::is_same_v<std::remove_cvref_t<P>, K> && IsPrefix<TypeList<Ps...>, TypeList<Ks...>>::value> {
};

template <auto Method, class Owner, class... P>
QXCallback bindMethod(Owner* owner, TypeList<P...>) {
  static_assert((takesValue<P> && ...), "bus callbacks take their values by value or const reference");
  return [owner](const QXFunctionArgs& args) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      std::invoke(Method, owner, args.get<std::remove_cvref_t<P>>(I)...);
    }(std::index_sequence_for<P...>{});
  };
}

template <auto Function, class... P>
QXCallback bindFunction(TypeList<P...>) {
  static_assert((takesValue<P> && ...), "bus callbacks take their values by value or const reference");
  return [](const QXFunctionArgs& args) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      std::invoke(Function, args.get<std::remove_cvref_t<P>>(I)...);
    }(std::index_sequence_for<P...>{});
  };
}

template <class V>
inline constexpr bool isCarriedValue =
    !std::is_same_v<std::decay_t<V>, const char*> && !std::is_same_v<std::decay_t<V>, char*>;
}  // namespace qxbus

class QXFunctionManager {
 public:
  QXFunctionManager();
  QXFunctionManager(const QXFunctionManager&) = delete;
  QXFunctionManager& operator=(const QXFunctionManager&) = delete;

  // The bus of the current context.
  static QXFunctionManager& instance();

  // Appends {fun, weak} to the key's list. A callback already under the key is
  // not added again (the warning goes to QXLogger) and keeps its own weak flag.
  void registerFunction(std::string_view key, QXFunctionId id, QXCallback fun, bool weak = false);

  // A method of an object: registerFunction<&Screen::onReply>(key, this).
  // The callback may take fewer values than the key carries; the rest are ignored.
  template <auto Method, class Owner>
    requires std::is_member_function_pointer_v<decltype(Method)>
  void registerFunction(std::string_view key, Owner* owner, bool weak = false) {
    registerFunction(key, idOf<Method>(owner), bind<Method>(owner), weak);
  }
  // On a typed key the callback's parameters must be the key's first values.
  template <auto Method, class Owner, class... Values>
    requires std::is_member_function_pointer_v<decltype(Method)> &&
             qxbus::IsPrefix<typename qxbus::Signature<decltype(Method)>::Params, qxbus::TypeList<Values...>>::value
  void registerFunction(QXFunctionKey<Values...> key, Owner* owner, bool weak = false) {
    registerFunction<Method>(key.key, owner, weak);
  }
  // A free function: registerFunction<&onReply>(key).
  template <auto Function>
    requires std::is_pointer_v<decltype(Function)>
  void registerFunction(std::string_view key, bool weak = false) {
    registerFunction(key, QXFunctionId{nullptr, qxMethodId<Function>()},
                     qxbus::bindFunction<Function>(typename qxbus::Signature<decltype(Function)>::Params{}), weak);
  }

  // Calls every callback of the key with these values, in registration order,
  // and returns after the last. Texts travel as std::string.
  template <class... Values>
    requires(qxbus::isCarriedValue<Values> && ...)
  void executeFunction(std::string_view key, const Values&... values) {
    if constexpr (sizeof...(Values) == 0) {
      execute(key, QXFunctionArgs{});
    } else {
      const std::array<std::any, sizeof...(Values)> carried{QXFunctionArgs::carry(values)...};
      execute(key, QXFunctionArgs(carried));
    }
  }
  template <class... Values>
  void executeFunction(QXFunctionKey<Values...> key, const std::type_identity_t<Values>&... values) {
    executeFunction(key.key, values...);
  }
  void execute(std::string_view key, const QXFunctionArgs& args);

  // Drops the key with all its entries.
  void removeFunction(std::string_view key);
  // Removes one callback from the key; the key goes with its last entry.
  void removeFunction(std::string_view key, QXFunctionId id);
  template <auto Method, class Owner>
    requires std::is_member_function_pointer_v<decltype(Method)>
  void removeFunction(std::string_view key, Owner* owner) {
    removeFunction(key, idOf<Method>(owner));
  }
  template <auto Function>
    requires std::is_pointer_v<decltype(Function)>
  void removeFunction(std::string_view key) {
    removeFunction(key, QXFunctionId{nullptr, qxMethodId<Function>()});
  }

  template <auto Method, class Owner>
  static QXFunctionId idOf(const Owner* owner) {
    return QXFunctionId{static_cast<const void*>(owner), qxMethodId<Method>()};
  }
  template <auto Method, class Owner>
  static QXCallback bind(Owner* owner) {
    static_assert(std::is_base_of_v<typename qxbus::Signature<decltype(Method)>::Owner, Owner>,
                  "the method does not belong to the owner");
    return qxbus::bindMethod<Method>(owner, typename qxbus::Signature<decltype(Method)>::Params{});
  }

  // Lets a registration scope notice that the bus is gone.
  std::weak_ptr<void> lifetime() const { return alive_; }

  // How many entries the key holds (an owner's clean-up can be checked).
  std::size_t functionCount(std::string_view key) const {
    const auto found = functionDataMap_.find(key);
    return found == functionDataMap_.end() || !found->second ? 0 : found->second->size();
  }

 private:
  using Entries = std::vector<QXFunctionData>;
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };

  // A list is shared with the passes walking it and copied before it changes
  // under one of them: an execution copies no entries.
  Entries& writable(std::shared_ptr<Entries>& list);

  std::unordered_map<std::string, std::shared_ptr<Entries>, KeyHash, std::equal_to<>> functionDataMap_;
  std::shared_ptr<void> alive_;
};
