#include "data/FormulaModule.h"

#include <lua.hpp>

#include <cstdlib>

#include "runtime/numbers.h"
#include "security/QXRandomSeed.h"

// Lua reports errors by longjmp: every function below that Lua calls keeps
// only trivially destructible locals, and C++ exceptions never cross Lua.

namespace formula {

struct FormulaModule::Sandbox {
  Limits limits;
  std::size_t used = 0;
  std::int64_t remaining = 0;
};

namespace {

constexpr int HOOK_STEP = 1000;
constexpr const char* SEED_TYPE = "QXRandomSeed";

void* allocate(void* ud, void* ptr, std::size_t osize, std::size_t nsize) {
  auto* sandbox = static_cast<FormulaModule::Sandbox*>(ud);
  const std::size_t old = ptr != nullptr ? osize : 0;
  if (nsize == 0) {
    std::free(ptr);
    sandbox->used -= old;
    return nullptr;
  }
  if (nsize > old && nsize - old > sandbox->limits.memoryCap - sandbox->used) return nullptr;
  void* moved = std::realloc(ptr, nsize);
  if (moved == nullptr) return nullptr;
  sandbox->used = sandbox->used - old + nsize;
  return moved;
}

FormulaModule::Sandbox& sandboxOf(lua_State* L) {
  void* ud = nullptr;
  lua_getallocf(L, &ud);
  return *static_cast<FormulaModule::Sandbox*>(ud);
}

void countHook(lua_State* L, lua_Debug*) {
  auto& sandbox = sandboxOf(L);
  sandbox.remaining -= HOOK_STEP;
  if (sandbox.remaining <= 0) luaL_error(L, "the formula ran past its instruction budget");
}

void armBudget(lua_State* L) {
  sandboxOf(L).remaining = sandboxOf(L).limits.instructionBudget;
  lua_sethook(L, countHook, LUA_MASKCOUNT, HOOK_STEP);
}

// --- the generator as a userdata ---

QXRandomSeed& generatorAt(lua_State* L) {
  return **static_cast<QXRandomSeed**>(luaL_checkudata(L, 1, SEED_TYPE));
}

// QXRandomSeed formats numbers as text and may throw bad_alloc: catch it here
// and raise the Lua error only once the handler is left.
template <class Draw>
int drawNumber(lua_State* L, Draw draw) {
  double result = 0;
  bool failed = false;
  try {
    result = draw();
  } catch (...) {
    failed = true;
  }
  if (failed) return luaL_error(L, "the generator failed");
  lua_pushnumber(L, result);
  return 1;
}

int seedRand(lua_State* L) {
  QXRandomSeed& g = generatorAt(L);
  return drawNumber(L, [&] { return g.rand(); });
}

int seedIsHit(lua_State* L) {
  QXRandomSeed& g = generatorAt(L);
  const double chance = luaL_checknumber(L, 2);
  double hit = 0;
  bool failed = false;
  try {
    hit = g.isHit(chance) ? 1 : 0;
  } catch (...) {
    failed = true;
  }
  if (failed) return luaL_error(L, "the generator failed");
  lua_pushboolean(L, hit != 0);
  return 1;
}

int seedBetweenNumber(lua_State* L) {
  QXRandomSeed& g = generatorAt(L);
  const double a = luaL_checknumber(L, 2);
  const double b = luaL_checknumber(L, 3);
  return drawNumber(L, [&] { return g.betweenNumber(a, b); });
}

int seedBetweenInt(lua_State* L) {
  QXRandomSeed& g = generatorAt(L);
  const std::int32_t a = runtime::cutInt32(luaL_checknumber(L, 2));
  const std::int32_t b = runtime::cutInt32(luaL_checknumber(L, 3));
  return drawNumber(L, [&] { return g.betweenInt(a, b); });
}

constexpr luaL_Reg SEED_METHODS[] = {{"rand", seedRand},
                                     {"isHit", seedIsHit},
                                     {"betweenNumber", seedBetweenNumber},
                                     {"betweenInt", seedBetweenInt},
                                     {nullptr, nullptr}};

// --- protected steps ---

void clearField(lua_State* L, const char* table, const char* field) {
  if (table == nullptr) {
    lua_pushnil(L);
    lua_setglobal(L, field);
    return;
  }
  lua_getglobal(L, table);
  lua_pushnil(L);
  lua_setfield(L, -2, field);
  lua_pop(L, 1);
}

int openSandbox(lua_State* L) {
  luaL_requiref(L, LUA_GNAME, luaopen_base, 1);
  luaL_requiref(L, LUA_MATHLIBNAME, luaopen_math, 1);
  luaL_requiref(L, LUA_STRLIBNAME, luaopen_string, 1);
  luaL_requiref(L, LUA_TABLIBNAME, luaopen_table, 1);
  lua_settop(L, 0);
  for (const char* name : {"dofile", "loadfile", "load", "require", "collectgarbage", "print", "warn", "pcall",
                           "xpcall"}) {
    clearField(L, nullptr, name);
  }
  clearField(L, LUA_MATHLIBNAME, "random");
  clearField(L, LUA_MATHLIBNAME, "randomseed");
  for (const char* name : {"dump", "find", "match", "gmatch", "gsub"}) clearField(L, LUA_STRLIBNAME, name);

  luaL_newmetatable(L, SEED_TYPE);
  luaL_newlib(L, SEED_METHODS);
  lua_setfield(L, -2, "__index");
  lua_pop(L, 1);
  return 0;
}

struct LoadRequest {
  std::string_view source;
  const char* chunkName;
  int formulaRef;
};

int loadChunk(lua_State* L) {
  auto* request = static_cast<LoadRequest*>(lua_touserdata(L, 1));
  if (luaL_loadbufferx(L, request->source.data(), request->source.size(), request->chunkName, "t") != LUA_OK) {
    return lua_error(L);
  }
  lua_call(L, 0, 1);
  if (!lua_istable(L, -1)) {
    lua_getglobal(L, "Formula");
    if (!lua_istable(L, -1)) return luaL_error(L, "the module defines no table Formula");
  }
  request->formulaRef = luaL_ref(L, LUA_REGISTRYINDEX);
  return 0;
}

struct FindRequest {
  int formulaRef;
  std::string_view name;
  std::string_view suffix;
  int functionRef;
};

int findFunctionStep(lua_State* L) {
  auto* request = static_cast<FindRequest*>(lua_touserdata(L, 1));
  lua_rawgeti(L, LUA_REGISTRYINDEX, request->formulaRef);
  lua_pushlstring(L, request->name.data(), request->name.size());
  lua_pushlstring(L, request->suffix.data(), request->suffix.size());
  lua_concat(L, 2);
  lua_gettable(L, -2);
  request->functionRef = lua_isfunction(L, -1) ? luaL_ref(L, LUA_REGISTRYINDEX) : LUA_NOREF;
  return 0;
}

struct CallRequest {
  int functionRef;
  const Arg* args;
  std::size_t argCount;
  bool withArgs;
  double result;
};

int callStep(lua_State* L) {
  auto* request = static_cast<CallRequest*>(lua_touserdata(L, 1));
  lua_rawgeti(L, LUA_REGISTRYINDEX, request->functionRef);
  if (request->withArgs) {
    lua_createtable(L, 0, static_cast<int>(request->argCount));
    for (std::size_t i = 0; i < request->argCount; ++i) {
      lua_pushlstring(L, request->args[i].key.data(), request->args[i].key.size());
      lua_pushnumber(L, request->args[i].value);
      lua_rawset(L, -3);
    }
  }
  lua_call(L, request->withArgs ? 1 : 0, 1);
  int isNumber = 0;
  const lua_Number result = lua_tonumberx(L, -1, &isNumber);
  if (isNumber == 0) return luaL_error(L, "the formula gave no number but a %s", luaL_typename(L, -1));
  request->result = result;
  return 0;
}

struct SeedRequest {
  int formulaRef;
  QXRandomSeed* generator;
};

int setRandomSeedStep(lua_State* L) {
  auto* request = static_cast<SeedRequest*>(lua_touserdata(L, 1));
  lua_rawgeti(L, LUA_REGISTRYINDEX, request->formulaRef);
  lua_getfield(L, -1, "setRandomSeed");
  if (!lua_isfunction(L, -1)) return 0;
  auto** slot = static_cast<QXRandomSeed**>(lua_newuserdatauv(L, sizeof(QXRandomSeed*), 0));
  *slot = request->generator;
  luaL_setmetatable(L, SEED_TYPE);
  lua_call(L, 1, 0);
  return 0;
}

std::string errorText(lua_State* L, int status) {
  if (status == LUA_ERRMEM) return "the formula ran past its memory cap";
  if (lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER) return lua_tostring(L, -1);
  return std::string("the formula raised a ") + luaL_typename(L, -1) + " value";
}

// Finalizers the module left run under one last budget.
void closeState(lua_State* L) {
  armBudget(L);
  lua_close(L);
}

}  // namespace

FormulaModule::FormulaModule(std::string_view source, const std::string& chunkName, Limits limits)
    : sandbox_(std::make_unique<Sandbox>()) {
  sandbox_->limits = limits;
  state_ = lua_newstate(allocate, sandbox_.get());
  if (state_ == nullptr) throw FormulaError("the formula state cannot be made within its memory cap");
  try {
    protectedCall(openSandbox, nullptr);
    const std::string name = "=" + chunkName;
    LoadRequest request{source, name.c_str(), LUA_NOREF};
    protectedCall(loadChunk, &request);
    formulaRef_ = request.formulaRef;
  } catch (...) {
    closeState(state_);
    throw;
  }
}

FormulaModule::~FormulaModule() { closeState(state_); }

void FormulaModule::protectedCall(int (*step)(lua_State*), void* request) {
  armBudget(state_);
  lua_pushcfunction(state_, step);
  lua_pushlightuserdata(state_, request);
  const int status = lua_pcall(state_, 1, 0, 0);
  if (status != LUA_OK) {
    std::string message = errorText(state_, status);
    lua_settop(state_, 0);
    throw FormulaError(message);
  }
  lua_settop(state_, 0);
}

std::optional<int> FormulaModule::findFunction(RefCache& cache, std::string_view name, std::string_view suffix) {
  if (const auto it = cache.find(name); it != cache.end()) return it->second;
  FindRequest request{formulaRef_, name, suffix, LUA_NOREF};
  protectedCall(findFunctionStep, &request);
  if (request.functionRef == LUA_NOREF) return std::nullopt;
  cache.emplace(std::string(name), request.functionRef);
  return request.functionRef;
}

double FormulaModule::run(int functionRef, const Arg* args, std::size_t argCount, bool withArgs) {
  CallRequest request{functionRef, args, argCount, withArgs, 0};
  protectedCall(callStep, &request);
  return request.result;
}

std::optional<double> FormulaModule::call(std::string_view name) {
  const auto ref = findFunction(plain_, name, {});
  if (!ref) return std::nullopt;
  return run(*ref, nullptr, 0, false);
}

std::optional<double> FormulaModule::callByObject(std::string_view name, std::span<const Arg> args) {
  const auto ref = findFunction(byObject_, name, "ByObject");
  if (!ref) return std::nullopt;
  return run(*ref, args.data(), args.size(), true);
}

void FormulaModule::setRandomSeed(std::shared_ptr<QXRandomSeed> generator) {
  generator_ = std::move(generator);
  SeedRequest request{formulaRef_, generator_.get()};
  protectedCall(setRandomSeedStep, &request);
}

std::size_t FormulaModule::memoryInUse() const { return sandbox_->used; }

}  // namespace formula
