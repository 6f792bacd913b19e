#pragma once
// One loaded formula module: a sandboxed Lua state (FormulaSandbox, with the
// library of FormulaLibrary.h) holding the module's functions. Loading runs
// the chunk (text only) under the sandbox's limits and then takes the
// functions of its `Formula` table, returned by the chunk or left as a
// global: those definitions, as they stand when the load has ended, are the
// ones every later call runs, whatever a call reassigns. Every call runs
// under the sandbox's limits; exceeding one, or any Lua error, raises
// FormulaError and leaves the module usable.
#include <concepts>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "data/FormulaError.h"
#include "data/FormulaSandbox.h"

class QXRandomSeed;

namespace formula {

// One named argument of a ...ByObject formula. Any number converts, so that
// callers pass their int fields as they are.
struct Arg {
  template <class Number>
    requires(std::is_arithmetic_v<Number> && !std::same_as<Number, bool>)
  constexpr Arg(std::string_view k, Number v) : key(k), value(static_cast<double>(v)) {}

  std::string_view key;
  double value;
};

class FormulaModule {
 public:
  // Throws FormulaError when the source is too long, does not compile, fails
  // or passes a limit while it runs, or leaves no Formula table.
  FormulaModule(std::string_view source, const std::string& chunkName, Limits limits);
  ~FormulaModule();
  FormulaModule(const FormulaModule&) = delete;
  FormulaModule& operator=(const FormulaModule&) = delete;

  // Formula.<name>(): its number, or nullopt when the module has no such function.
  std::optional<double> call(std::string_view name);
  // Formula.<name>ByObject(args), args as a fresh table of named numbers.
  std::optional<double> callByObject(std::string_view name, std::span<const Arg> args);

  // Formula.setRandomSeed(generator) as a userdata with rand, isHit,
  // betweenNumber and betweenInt; nothing when the module has no such function.
  // The module keeps the generator for its lifetime.
  void setRandomSeed(std::shared_ptr<QXRandomSeed> generator);

  // Bytes the state holds now.
  std::size_t memoryInUse() const;

 private:
  std::optional<double> run(std::string_view name, bool byObject, std::span<const Arg> args);

  // Declared first so that it outlives the state that points at it.
  std::shared_ptr<QXRandomSeed> generator_;
  FormulaSandbox sandbox_;
};

}  // namespace formula
