#include "data/FormulaSandbox.h"

#include <lua.hpp>

#include <cstdlib>
#include <string>

#include "data/FormulaLibrary.h"
#include "runtime/ThreadCpuTime.h"

// Lua reports errors by longjmp: every function below that Lua calls keeps
// only trivially destructible locals, and C++ exceptions never cross Lua.

namespace formula {
namespace {

constexpr std::size_t MESSAGE_LENGTH = 300;

// The limit messages live in the registry from the start, so that raising
// them allocates nothing, even with the memory cap reached.
constexpr char INSTRUCTIONS_KEY = 0;
constexpr char TIME_KEY = 0;

std::string timeMessage(const Limits& limits) {
  return "the formula ran past its time limit (" + std::to_string(limits.timeLimit.count()) + " ms)";
}
constexpr const char* INSTRUCTIONS_MESSAGE = "the formula ran past its instruction budget";
constexpr const char* MEMORY_MESSAGE = "the formula ran past its memory cap";

struct OpenRequest {
  const char* timeText;
};

int openState(lua_State* L) {
  const auto* request = static_cast<const OpenRequest*>(lua_touserdata(L, 1));
  lua_pushstring(L, INSTRUCTIONS_MESSAGE);
  lua_rawsetp(L, LUA_REGISTRYINDEX, &INSTRUCTIONS_KEY);
  lua_pushstring(L, request->timeText);
  lua_rawsetp(L, LUA_REGISTRYINDEX, &TIME_KEY);
  openFormulaLibrary(L);
  return 0;
}

std::string errorText(lua_State* L, int status) {
  if (status == LUA_ERRMEM) return MEMORY_MESSAGE;
  if (lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER) {
    std::size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    if (length <= MESSAGE_LENGTH) return std::string(text, length);
    return std::string(text, MESSAGE_LENGTH) + "...";
  }
  return std::string("the formula raised a ") + luaL_typename(L, -1) + " value";
}

}  // namespace

FormulaSandbox::FormulaSandbox(Limits limits) : limits_(limits) {
  state_ = lua_newstate(allocate, this);
  if (state_ == nullptr) throw FormulaError("the formula state cannot be made within its memory cap");
  try {
    const std::string time = timeMessage(limits_);
    OpenRequest request{time.c_str()};
    run(openState, &request);
  } catch (...) {
    lua_close(state_);
    throw;
  }
}

// Closing runs no formula code: finalizers cannot be set, and no run leaves
// a to-be-closed variable open.
FormulaSandbox::~FormulaSandbox() {
  lua_State* closing = state_;
  state_ = nullptr;
  lua_close(closing);
}

FormulaSandbox& FormulaSandbox::of(lua_State* L) {
  void* self = nullptr;
  lua_getallocf(L, &self);
  return *static_cast<FormulaSandbox*>(self);
}

void* FormulaSandbox::allocate(void* self, void* block, std::size_t oldSize, std::size_t newSize) {
  auto& sandbox = *static_cast<FormulaSandbox*>(self);
  // Without a block, oldSize tells the kind of object, not a size.
  const std::size_t old = block != nullptr ? oldSize : 0;
  if (newSize == 0) {
    std::free(block);
    sandbox.used_ -= old;
    if (old >= BIG_BLOCK) --sandbox.bigBlocks_;
    return nullptr;
  }
  if (sandbox.compiling_ && newSize > old && sandbox.pastDeadline()) {
    sandbox.fired_ = Limit::time;
    return nullptr;
  }
  if (newSize > old && newSize - old > sandbox.limits_.memoryCap - sandbox.used_) {
    // Lua collects everything and asks again before it raises the memory
    // error: from now on the hook looks at every instruction, so that a
    // loop at the cap is not one full collection per instruction.
    sandbox.refused_ = true;
    sandbox.checkEveryInstruction();
    return nullptr;
  }
  void* moved = std::realloc(block, newSize);
  if (moved == nullptr) return nullptr;
  sandbox.used_ = sandbox.used_ - old + newSize;
  if (old >= BIG_BLOCK) --sandbox.bigBlocks_;
  if (newSize >= BIG_BLOCK) {
    ++sandbox.bigBlocks_;
    sandbox.checkEveryInstruction();
  }
  return moved;
}

void FormulaSandbox::checkEveryInstruction() {
  if (everyInstruction_ || !running_ || state_ == nullptr) return;
  everyInstruction_ = true;
  // Lua allows setting a hook from anywhere, as a signal handler would.
  lua_sethook(state_, countHook, LUA_MASKCOUNT, 1);
}

void FormulaSandbox::arm() {
  remaining_ = limits_.instructionBudget;
  deadline_ = std::chrono::steady_clock::now() + limits_.timeLimit;
  cpuDeadline_.reset();
  fired_ = Limit::none;
  refused_ = false;
  everyInstruction_ = bigBlocks_ > 0;
  lua_sethook(state_, countHook, LUA_MASKCOUNT, everyInstruction_ ? 1 : HOOK_STEP);
}

void FormulaSandbox::countHook(lua_State* L, lua_Debug*) {
  auto& sandbox = of(L);
  sandbox.remaining_ -= sandbox.everyInstruction_ ? 1 : HOOK_STEP;
  check(L);
}

void FormulaSandbox::check(lua_State* L) {
  auto& sandbox = of(L);
  if (sandbox.fired_ != Limit::none) raise(L, sandbox.fired_);
  if (sandbox.remaining_ <= 0) raise(L, Limit::instructions);
  if (sandbox.pastDeadline()) raise(L, Limit::time);
}

bool FormulaSandbox::pastDeadline() {
  if (std::chrono::steady_clock::now() < deadline_) return false;
  // The wall clock has run out, but a run that was only waiting for the
  // processor (a loaded machine) must not fail for it: from here on the
  // thread's own processor time has to use up half the limit as well, a
  // thousand times what a formula takes.
  if (!cpuDeadline_) cpuDeadline_ = runtime::threadCpuTime() + limits_.timeLimit / 2;
  return runtime::threadCpuTime() >= *cpuDeadline_;
}

void FormulaSandbox::charge(lua_State* L, std::uint64_t units) {
  auto& sandbox = of(L);
  const auto left = static_cast<std::uint64_t>(sandbox.remaining_ > 0 ? sandbox.remaining_ : 0);
  if (units >= left) {
    sandbox.remaining_ = 0;
  } else {
    sandbox.remaining_ -= static_cast<std::int64_t>(units);
  }
  check(L);
}

int FormulaSandbox::compile(lua_State* L, std::string_view source, const char* chunkName) {
  auto& sandbox = of(L);
  sandbox.compiling_ = true;
  const int status = luaL_loadbufferx(L, source.data(), source.size(), chunkName, "t");
  sandbox.compiling_ = false;
  return status;
}

void FormulaSandbox::raise(lua_State* L, Limit limit) {
  auto& sandbox = of(L);
  if (sandbox.fired_ == Limit::none) sandbox.fired_ = limit;
  // Handlers that run after this (to-be-closed variables) meet it again at
  // their first instruction.
  sandbox.checkEveryInstruction();
  lua_rawgetp(L, LUA_REGISTRYINDEX, sandbox.fired_ == Limit::time ? &TIME_KEY : &INSTRUCTIONS_KEY);
  lua_error(L);
  std::abort();  // lua_error does not return
}

void FormulaSandbox::run(int (*step)(lua_State*), void* request) {
  running_ = true;
  arm();
  lua_pushcfunction(state_, step);
  lua_pushlightuserdata(state_, request);
  const int status = lua_pcall(state_, 1, 0, 0);
  std::string message;
  const bool outOfTime = fired_ == Limit::time;
  if (outOfTime) {
    message = timeMessage(limits_);
  } else if (fired_ == Limit::instructions) {
    message = INSTRUCTIONS_MESSAGE;
  } else if (status != LUA_OK) {
    message = errorText(state_, status);
  }
  lua_settop(state_, 0);
  lua_sethook(state_, nullptr, 0, 0);
  running_ = false;
  fired_ = Limit::none;
  if (status != LUA_OK && outOfTime) throw FormulaTimeError(message);
  if (status != LUA_OK) throw FormulaError(message);
}

}  // namespace formula
