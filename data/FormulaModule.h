#pragma once
// One loaded formula module: a Lua state of its own holding the module's
// `Formula` table. The state is a sandbox: base functions without loading,
// printing, garbage-collector control or protected calls (which could swallow
// the limit errors), `math` without its own random source (formulas draw from
// the generator handed over with setRandomSeed), `string` without dump and
// the pattern functions (whose C loops run outside the instruction count),
// and `table`; no io, os, debug, package or require. Every call runs under an
// instruction budget and the state under a memory cap; exceeding either, or
// any Lua error, raises FormulaError and leaves the module usable.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "data/FormulaError.h"

struct lua_State;
class QXRandomSeed;

namespace formula {

// One named argument of a ...ByObject formula.
struct Arg {
  std::string_view key;
  double value;
};

// Lets the caches find a name by string_view without building a string.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
};

struct Limits {
  std::int64_t instructionBudget = 1'000'000;
  std::size_t memoryCap = 16u * 1024u * 1024u;
};

class FormulaModule {
 public:
  // Runs the chunk (text only; binary chunks are refused) and finds its
  // `Formula` table, returned by the chunk or left as a global. Throws
  // FormulaError when either fails.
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

  struct Sandbox;

 private:
  using RefCache = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

  // The registry reference of Formula[functionName] when it is a function, else nullopt.
  std::optional<int> findFunction(RefCache& cache, std::string_view name, std::string_view suffix);
  double run(int functionRef, const Arg* args, std::size_t argCount, bool withArgs);
  // Runs a protected step; a Lua error becomes FormulaError.
  void protectedCall(int (*step)(lua_State*), void* request);

  std::unique_ptr<Sandbox> sandbox_;
  lua_State* state_ = nullptr;
  int formulaRef_ = -1;
  std::shared_ptr<QXRandomSeed> generator_;
  RefCache plain_;
  RefCache byObject_;
};

}  // namespace formula
