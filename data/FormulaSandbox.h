#pragma once
// The Lua state a formula module runs in, and the limits that make it
// impossible for the module to hang the game: every protected run (the
// module's load, each call) may execute at most `instructionBudget` Lua
// instructions plus the work its library calls are charged with, may last at
// most `timeLimit` of wall time, and the state may hold at most `memoryCap`
// bytes. The source itself may be at most `sourceCap` bytes, which bounds the
// compile.
//
// The time limit counts the run's processor time, not its waiting: once its
// wall time is up, the thread must also use half of `timeLimit` in processor
// time before the limit fires, so a run that a loaded machine only delays
// gives the same result as anywhere else, while a run that burns the
// processor still ends within one and a half times the limit.
//
// How the time limit holds: a count hook checks the clock every HOOK_STEP
// instructions; while the state holds a block of BIG_BLOCK bytes or more (a
// long string, a big table, a deep stack), or once an allocation has been
// refused, it checks at every instruction, because one instruction on such a
// block (a concatenation, a comparison) can cost a millisecond. Every library
// function checks the clock before it runs, and the ones whose work a formula
// could make unbounded are bounded replacements (FormulaLibrary.h). Once a
// limit has fired it stays fired until the run ends: every later instruction
// and library call raises it again, so to-be-closed handlers run after it
// cannot go on. Finalizers cannot be set (they run without the hook). The
// compiler runs no hook either: its allocations look at the clock (compile).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "data/FormulaError.h"

struct lua_State;
struct lua_Debug;

namespace formula {

struct Limits {
  std::int64_t instructionBudget = 1'000'000;
  std::size_t memoryCap = 16u * 1024u * 1024u;
  std::chrono::milliseconds timeLimit{25};
  std::size_t sourceCap = 1024u * 1024u;
};

class FormulaSandbox {
 public:
  static constexpr int HOOK_STEP = 1000;
  static constexpr std::size_t BIG_BLOCK = 64u * 1024u;

  // Makes the state and opens the formula library in it. Throws FormulaError.
  explicit FormulaSandbox(Limits limits);
  ~FormulaSandbox();
  FormulaSandbox(const FormulaSandbox&) = delete;
  FormulaSandbox& operator=(const FormulaSandbox&) = delete;

  lua_State* state() const { return state_; }
  const Limits& limits() const { return limits_; }
  std::size_t memoryInUse() const { return used_; }

  // Runs step(L) in protected mode with `request` as its one light-userdata
  // argument, under a fresh budget and deadline. Throws FormulaError with the
  // limit that fired, or the Lua error's text (cut to a readable length);
  // FormulaTimeError when it was the time limit.
  void run(int (*step)(lua_State*), void* request);

  // For the library and the steps, inside a run: raise the fired limit (a Lua
  // error, which does not return) when one has fired or the deadline passed.
  static void check(lua_State* L);
  // Charges `units` of work to the run's budget first, then checks.
  static void charge(lua_State* L, std::uint64_t units);
  // luaL_loadbufferx of a text chunk under the run's deadline: the compiler
  // runs no hook, so while it runs, an allocation past the deadline is
  // refused and the compile fails with the time limit.
  static int compile(lua_State* L, std::string_view source, const char* chunkName);
  // The sandbox of a state it made.
  static FormulaSandbox& of(lua_State* L);

 private:
  enum class Limit { none, instructions, time };

  static void* allocate(void* self, void* block, std::size_t oldSize, std::size_t newSize);
  static void countHook(lua_State* L, lua_Debug* debug);
  [[noreturn]] static void raise(lua_State* L, Limit limit);
  void checkEveryInstruction();
  void arm();
  // Whether the run has used up its time (see the header's opening).
  bool pastDeadline();

  Limits limits_;
  lua_State* state_ = nullptr;
  std::size_t used_ = 0;
  std::size_t bigBlocks_ = 0;
  bool refused_ = false;
  bool everyInstruction_ = false;
  bool running_ = false;
  bool compiling_ = false;
  std::int64_t remaining_ = 0;
  std::chrono::steady_clock::time_point deadline_{};
  // Set once the wall deadline has passed: the thread's processor time at
  // which the run's time is up.
  std::optional<std::chrono::nanoseconds> cpuDeadline_;
  Limit fired_ = Limit::none;
};

}  // namespace formula
