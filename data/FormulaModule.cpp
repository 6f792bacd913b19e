/*
 * Turns a module's source into a fixed set of functions and runs each piece of work on them as a
 * protected step of the sandbox. The constructor runs the chunk once and files its functions in
 * two registry tables, where later calls look names up. Inputs and results cross in request
 * structs on the C++ stack, which a step receives as light userdata. The random generator reaches
 * Lua as a userdata holding a bare pointer, while generator_ keeps the ownership.
 */
#include "data/FormulaModule.h"

#include <lua.hpp>

#include "runtime/numbers.h"
#include "security/QXRandomSeed.h"

// Lua reports errors by longjmp: every function below that Lua calls keeps
// only trivially destructible locals, and C++ exceptions never cross Lua.

namespace formula {
namespace {

constexpr const char* SEED_TYPE = "QXRandomSeed";
constexpr std::string_view BY_OBJECT = "ByObject";
// The functions taken after the load, in the registry: name -> function of
// the plain formulas, and stem -> function of the ...ByObject ones.
constexpr char PLAIN_KEY = 0;
// Only the addresses of the two keys count, not their equal values.
constexpr char BY_OBJECT_KEY = 0;

// --- the generator as a userdata ---

QXRandomSeed& generatorAt(lua_State* L) {
  // The userdata holds a pointer, hence the double dereference. A first argument of another type
  // raises a Lua error, as when a formula writes g.rand() for g:rand().
  return **static_cast<QXRandomSeed**>(luaL_checkudata(L, 1, SEED_TYPE));
}

// QXRandomSeed formats numbers as text and may throw bad_alloc: catch it here
// and raise the Lua error only once the handler is left.
template <class Draw>
int drawNumber(lua_State* L, Draw draw) {
  FormulaSandbox::check(L);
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
  FormulaSandbox::check(L);
  QXRandomSeed& g = generatorAt(L);
  const double chance = luaL_checknumber(L, 2);
  bool hit = false;
  bool failed = false;
  try {
    hit = g.isHit(chance);
  } catch (...) {
    failed = true;
  }
  if (failed) return luaL_error(L, "the generator failed");
  lua_pushboolean(L, hit ? 1 : 0);
  return 1;
}

// Both numbers are read before drawNumber opens its try block, so a bad argument raises its Lua
// error outside it.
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

struct LoadRequest {
  std::string_view source;
  const char* chunkName;
};

// Copies the string-named functions of the table on top into the two
// registry tables.
void takeFunctions(lua_State* L) {
  const int formula = lua_gettop(L);
  lua_newtable(L);
  lua_newtable(L);
  const int plain = formula + 1;
  const int byObject = formula + 2;
  lua_pushnil(L);
  while (lua_next(L, formula) != 0) {
    // The type test comes before lua_tolstring, which would turn a number key into a string in
    // place and confuse lua_next.
    if (lua_type(L, -2) == LUA_TSTRING && lua_isfunction(L, -1)) {
      std::size_t length = 0;
      const char* name = lua_tolstring(L, -2, &length);
      const std::string_view key(name, length);
      // A function named damageByObject is filed as damage in byObject and under its full name in
      // plain. One named just ByObject has no stem and goes into plain only.
      if (key.size() > BY_OBJECT.size() && key.ends_with(BY_OBJECT)) {
        lua_pushlstring(L, name, length - BY_OBJECT.size());
        lua_pushvalue(L, -2);
        lua_rawset(L, byObject);
      }
      lua_pushvalue(L, -2);
      lua_pushvalue(L, -2);
      lua_rawset(L, plain);
    }
    // Drops the value but leaves the key, from which lua_next continues.
    lua_pop(L, 1);
  }
  // The byObject table was made last and lies on top, so it must be stored first.
  lua_rawsetp(L, LUA_REGISTRYINDEX, &BY_OBJECT_KEY);
  lua_rawsetp(L, LUA_REGISTRYINDEX, &PLAIN_KEY);
}

int loadChunk(lua_State* L) {
  auto* request = static_cast<LoadRequest*>(lua_touserdata(L, 1));
  luaL_newmetatable(L, SEED_TYPE);
  luaL_newlib(L, SEED_METHODS);
  lua_setfield(L, -2, "__index");
  lua_pop(L, 1);

  if (FormulaSandbox::compile(L, request->source, request->chunkName) != LUA_OK) {
    // The compiler's message is on top of the stack and becomes the error.
    return lua_error(L);
  }
  lua_call(L, 0, 1);
  // Any result other than a table, nil included, falls back to the global.
  if (!lua_istable(L, -1)) {
    lua_getglobal(L, "Formula");
    if (!lua_istable(L, -1)) return luaL_error(L, "the module defines no table Formula");
  }
  takeFunctions(L);
  return 0;
}

struct CallRequest {
  std::string_view name;
  bool byObject;
  std::span<const Arg> args;
  bool found;
  double result;
};

// Pushes the function taken after the load, or nothing and false.
bool pushFunction(lua_State* L, const void* table, std::string_view name) {
  lua_rawgetp(L, LUA_REGISTRYINDEX, table);
  lua_pushlstring(L, name.data(), name.size());
  // On false the table and the value found stay on the stack; both callers then return 0, which
  // discards them.
  if (lua_rawget(L, -2) != LUA_TFUNCTION) return false;
  lua_remove(L, -2);
  return true;
}

int callStep(lua_State* L) {
  auto* request = static_cast<CallRequest*>(lua_touserdata(L, 1));
  request->found = pushFunction(L, request->byObject ? &BY_OBJECT_KEY : &PLAIN_KEY, request->name);
  if (!request->found) return 0;
  if (request->byObject) {
    lua_createtable(L, 0, static_cast<int>(request->args.size()));
    // If two arguments share a key, the later one wins.
    for (const Arg& arg : request->args) {
      lua_pushlstring(L, arg.key.data(), arg.key.size());
      lua_pushnumber(L, arg.value);
      lua_rawset(L, -3);
    }
  }
  lua_call(L, request->byObject ? 1 : 0, 1);
  int isNumber = 0;
  // Lua's conversion also accepts numeric text, so a formula returning "12" gives 12, while nil or
  // a boolean is an error.
  const lua_Number result = lua_tonumberx(L, -1, &isNumber);
  if (isNumber == 0) return luaL_error(L, "the formula gave no number but a %s", luaL_typename(L, -1));
  request->result = result;
  return 0;
}

int setRandomSeedStep(lua_State* L) {
  auto* generator = static_cast<QXRandomSeed*>(lua_touserdata(L, 1));
  if (!pushFunction(L, &PLAIN_KEY, "setRandomSeed")) return 0;
  auto** slot = static_cast<QXRandomSeed**>(lua_newuserdatauv(L, sizeof(QXRandomSeed*), 0));
  *slot = generator;
  luaL_setmetatable(L, SEED_TYPE);
  lua_call(L, 1, 0);
  return 0;
}

}  // namespace

FormulaModule::FormulaModule(std::string_view source, const std::string& chunkName, Limits limits)
    : sandbox_(limits) {
  if (source.size() > limits.sourceCap) {
    throw FormulaError("the module source is longer than " + std::to_string(limits.sourceCap) + " bytes");
  }
  // The leading "=" makes Lua show the rest of the name as it stands in messages. The string must
  // live until the run ends, because the request holds only its pointer.
  const std::string name = "=" + chunkName;
  LoadRequest request{source, name.c_str()};
  sandbox_.run(loadChunk, &request);
}

FormulaModule::~FormulaModule() = default;

std::optional<double> FormulaModule::run(std::string_view name, bool byObject, std::span<const Arg> args) {
  CallRequest request{name, byObject, args, false, 0};
  sandbox_.run(callStep, &request);
  if (!request.found) return std::nullopt;
  return request.result;
}

std::optional<double> FormulaModule::call(std::string_view name) { return run(name, false, {}); }

std::optional<double> FormulaModule::callByObject(std::string_view name, std::span<const Arg> args) {
  return run(name, true, args);
}

void FormulaModule::setRandomSeed(std::shared_ptr<QXRandomSeed> generator) {
  // Stored before the step runs, since the userdata does not own the generator and a formula may
  // keep it for later calls.
  generator_ = std::move(generator);
  sandbox_.run(setRandomSeedStep, generator_.get());
}

std::size_t FormulaModule::memoryInUse() const { return sandbox_.memoryInUse(); }

}  // namespace formula
