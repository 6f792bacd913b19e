#include "data/FormulaLibrary.h"

#include <lua.hpp>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <limits>

#include "data/FormulaSandbox.h"

// Lua reports errors by longjmp: every function below keeps only trivially
// destructible locals.

namespace formula {
namespace {

using Sandbox = FormulaSandbox;

// Loops of the table functions look at the clock every so many elements.
constexpr lua_Integer CHECK_EVERY = 1024;

// Elements from first to last inclusive, saturating; 0 when last < first.
std::uint64_t elements(lua_Integer first, lua_Integer last) {
  if (last < first) return 0;
  const std::uint64_t span = static_cast<lua_Unsigned>(last) - static_cast<lua_Unsigned>(first);
  return span == std::numeric_limits<std::uint64_t>::max() ? span : span + 1;
}

void checkNow(lua_State* L, lua_Integer i) {
  if (i % CHECK_EVERY == 0) Sandbox::check(L);
}

// Every library function left as it is runs behind this check.
int checkedCall(lua_State* L) {
  Sandbox::check(L);
  return lua_tocfunction(L, lua_upvalueindex(1))(L);
}

// --- string ---

int boundedRep(lua_State* L) {
  Sandbox::check(L);
  std::size_t length = 0;
  std::size_t sepLength = 0;
  const char* text = luaL_checklstring(L, 1, &length);
  const lua_Integer count = luaL_checkinteger(L, 2);
  const char* sep = luaL_optlstring(L, 3, "", &sepLength);
  // No formula repeats more often than its memory holds bytes, even an
  // empty string.
  const std::size_t cap = Sandbox::of(L).limits().memoryCap;
  if (count > 0 && static_cast<lua_Unsigned>(count) > cap) {
    return luaL_error(L, "string.rep: %I copies pass the formula's memory cap", static_cast<LUAI_UACINT>(count));
  }
  if (count <= 0 || length + sepLength == 0) {
    lua_pushliteral(L, "");
    return 1;
  }
  const std::size_t unit = length + sepLength;
  if (static_cast<lua_Unsigned>(count) > (cap + sepLength) / unit) {
    return luaL_error(L, "string.rep: the result would pass the formula's memory cap");
  }
  // count copies each followed by the separator, made by doubling; the last
  // separator is not part of the result.
  const std::size_t filled = static_cast<std::size_t>(count) * unit;
  luaL_Buffer buffer;
  char* out = luaL_buffinitsize(L, &buffer, filled);
  std::memcpy(out, text, length);
  std::memcpy(out + length, sep, sepLength);
  for (std::size_t done = unit; done < filled;) {
    const std::size_t chunk = std::min(done, filled - done);
    std::memcpy(out + done, out, chunk);
    done += chunk;
  }
  luaL_pushresultsize(&buffer, filled - sepLength);
  return 1;
}

// --- table: each reads the length once and charges what it will walk ---

int boundedInsert(lua_State* L) {
  Sandbox::check(L);
  luaL_checktype(L, 1, LUA_TTABLE);
  const lua_Integer end = static_cast<lua_Integer>(static_cast<lua_Unsigned>(luaL_len(L, 1)) + 1u);
  lua_Integer pos = end;
  switch (lua_gettop(L)) {
    case 2:
      break;
    case 3: {
      pos = luaL_checkinteger(L, 2);
      luaL_argcheck(L, static_cast<lua_Unsigned>(pos) - 1u < static_cast<lua_Unsigned>(end), 2,
                    "position out of bounds");
      if (end > pos) Sandbox::charge(L, elements(pos, end - 1));
      for (lua_Integer i = end; i > pos; --i) {
        lua_geti(L, 1, i - 1);
        lua_seti(L, 1, i);
        checkNow(L, i);
      }
      break;
    }
    default:
      return luaL_error(L, "wrong number of arguments to 'insert'");
  }
  lua_seti(L, 1, pos);
  return 0;
}

int boundedRemove(lua_State* L) {
  Sandbox::check(L);
  luaL_checktype(L, 1, LUA_TTABLE);
  const lua_Integer size = luaL_len(L, 1);
  lua_Integer pos = luaL_optinteger(L, 2, size);
  if (pos != size) {
    luaL_argcheck(L, static_cast<lua_Unsigned>(pos) - 1u <= static_cast<lua_Unsigned>(size), 2,
                  "position out of bounds");
  }
  lua_geti(L, 1, pos);
  if (size > pos) Sandbox::charge(L, elements(pos, size - 1));
  for (; pos < size; ++pos) {
    lua_geti(L, 1, pos + 1);
    lua_seti(L, 1, pos);
    checkNow(L, pos);
  }
  lua_pushnil(L);
  lua_seti(L, 1, pos);
  return 1;
}

int boundedMove(lua_State* L) {
  Sandbox::check(L);
  const lua_Integer first = luaL_checkinteger(L, 2);
  const lua_Integer last = luaL_checkinteger(L, 3);
  const lua_Integer to = luaL_checkinteger(L, 4);
  const int target = lua_isnoneornil(L, 5) ? 1 : 5;
  luaL_checktype(L, 1, LUA_TTABLE);
  luaL_checktype(L, target, LUA_TTABLE);
  if (last >= first) {
    luaL_argcheck(L, first > 0 || last < LUA_MAXINTEGER + first, 3, "too many elements to move");
    const lua_Integer span = last - first;
    luaL_argcheck(L, to <= LUA_MAXINTEGER - span, 4, "destination wrap around");
    Sandbox::charge(L, elements(first, last));
    if (to > last || to <= first || (target != 1 && lua_compare(L, 1, target, LUA_OPEQ) == 0)) {
      for (lua_Integer i = 0; i <= span; ++i) {
        lua_geti(L, 1, first + i);
        lua_seti(L, target, to + i);
        checkNow(L, i);
      }
    } else {
      for (lua_Integer i = span; i >= 0; --i) {
        lua_geti(L, 1, first + i);
        lua_seti(L, target, to + i);
        checkNow(L, i);
      }
    }
  }
  lua_pushvalue(L, target);
  return 1;
}

void addElement(lua_State* L, luaL_Buffer* buffer, lua_Integer i) {
  lua_geti(L, 1, i);
  if (lua_isstring(L, -1) == 0) {
    luaL_error(L, "invalid value (at index %I) in table for 'concat'", static_cast<LUAI_UACINT>(i));
  }
  luaL_addvalue(buffer);
}

int boundedConcat(lua_State* L) {
  Sandbox::check(L);
  luaL_checktype(L, 1, LUA_TTABLE);
  std::size_t sepLength = 0;
  const char* sep = luaL_optlstring(L, 2, "", &sepLength);
  lua_Integer i = luaL_optinteger(L, 3, 1);
  const lua_Integer last = lua_isnoneornil(L, 4) ? luaL_len(L, 1) : luaL_checkinteger(L, 4);
  Sandbox::charge(L, elements(i, last));
  luaL_Buffer buffer;
  luaL_buffinit(L, &buffer);
  for (; i < last; ++i) {
    addElement(L, &buffer, i);
    luaL_addlstring(&buffer, sep, sepLength);
    checkNow(L, i);
  }
  if (i == last) addElement(L, &buffer, i);
  luaL_pushresult(&buffer);
  return 1;
}

int boundedUnpack(lua_State* L) {
  Sandbox::check(L);
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_Integer i = luaL_optinteger(L, 2, 1);
  const lua_Integer last = lua_isnoneornil(L, 3) ? luaL_len(L, 1) : luaL_checkinteger(L, 3);
  if (i > last) return 0;
  const std::uint64_t count = elements(i, last);
  Sandbox::charge(L, count);
  if (count >= static_cast<std::uint64_t>(INT_MAX) || lua_checkstack(L, static_cast<int>(count)) == 0) {
    return luaL_error(L, "too many results to unpack");
  }
  for (; i < last; ++i) lua_geti(L, 1, i);
  lua_geti(L, 1, last);
  return static_cast<int>(count);
}

// Lua's own sort, on a length read once: with __len it would read it again.
int boundedSort(lua_State* L) {
  Sandbox::check(L);
  luaL_checktype(L, 1, LUA_TTABLE);
  if (luaL_getmetafield(L, 1, "__len") != LUA_TNIL) return luaL_error(L, "formulas cannot sort a table with __len");
  const std::uint64_t count = lua_rawlen(L, 1);
  Sandbox::charge(L, count * static_cast<std::uint64_t>(std::bit_width(count)) + count);
  return lua_tocfunction(L, lua_upvalueindex(1))(L);
}

// --- metatables ---

// A formula's metatables never hold __gc (Lua runs finalizers with hooks
// off) or __mode (weak keys make the collector's ephemeron pass quadratic,
// outside every hook). Both are refused when a metatable is set, and a table
// that becomes a metatable is locked against gaining them later: its own
// metatable is the guard (upvalue 1), whose __newindex refuses them and whose
// __metatable hides it. So a metatable has no metatable of its own.
bool collectorField(lua_State* L, int key) {
  if (lua_type(L, key) != LUA_TSTRING) return false;
  const char* name = lua_tostring(L, key);
  return std::strcmp(name, "__gc") == 0 || std::strcmp(name, "__mode") == 0;
}

int guardNewindex(lua_State* L) {
  Sandbox::check(L);
  if (collectorField(L, 2)) return luaL_error(L, "formulas cannot give a metatable %s", lua_tostring(L, 2));
  lua_settop(L, 3);
  lua_rawset(L, 1);
  return 0;
}

int guardedSetmetatable(lua_State* L) {
  Sandbox::check(L);
  luaL_checktype(L, 1, LUA_TTABLE);
  const int type = lua_type(L, 2);
  luaL_argexpected(L, type == LUA_TNIL || type == LUA_TTABLE, 2, "nil or table");
  if (type == LUA_TTABLE) {
    for (const char* field : {"__gc", "__mode"}) {
      lua_pushstring(L, field);
      if (lua_rawget(L, 2) != LUA_TNIL) return luaL_error(L, "formulas cannot set a metatable with %s", field);
      lua_pop(L, 1);
    }
    if (lua_getmetatable(L, 2) != 0) {
      const bool guarded = lua_rawequal(L, -1, lua_upvalueindex(1)) != 0;
      lua_pop(L, 1);
      if (!guarded) return luaL_error(L, "formulas cannot use a table with a metatable of its own as a metatable");
    } else {
      lua_pushvalue(L, lua_upvalueindex(1));
      lua_setmetatable(L, 2);
    }
  }
  // After the guard, so that a metatable cannot be made its own.
  if (luaL_getmetafield(L, 1, "__metatable") != LUA_TNIL) return luaL_error(L, "cannot change a protected metatable");
  lua_settop(L, 2);
  lua_setmetatable(L, 1);
  return 1;
}

void pushMetatableGuard(lua_State* L) {
  lua_createtable(L, 0, 2);
  lua_pushcfunction(L, guardNewindex);
  lua_setfield(L, -2, "__newindex");
  lua_pushboolean(L, 0);
  lua_setfield(L, -2, "__metatable");
}

// The metatables of strings and of the generator are the state's own: a
// formula reads those of its tables only.
int getmetatableOfTable(lua_State* L) {
  Sandbox::check(L);
  luaL_checkany(L, 1);
  if (lua_type(L, 1) != LUA_TTABLE) {
    return luaL_error(L, "formulas can read the metatable of a table only, not of a %s", luaL_typename(L, 1));
  }
  if (lua_getmetatable(L, 1) == 0) {
    lua_pushnil(L);
    return 1;
  }
  luaL_getmetafield(L, 1, "__metatable");
  return 1;
}

// --- opening ---

void clearField(lua_State* L, int table, const char* field) {
  lua_pushnil(L);
  lua_setfield(L, table, field);
}

void setFunction(lua_State* L, int table, const char* field, lua_CFunction function) {
  lua_pushcfunction(L, function);
  lua_setfield(L, table, field);
}

// Puts every plain C function of the table behind checkedCall.
void checkEveryFunction(lua_State* L, int table) {
  lua_pushnil(L);
  while (lua_next(L, table) != 0) {
    bool plain = lua_iscfunction(L, -1) != 0;
    if (plain && lua_getupvalue(L, -1, 1) != nullptr) {
      lua_pop(L, 1);
      plain = false;
    }
    if (plain) {
      lua_pushvalue(L, -2);
      lua_pushvalue(L, -2);
      lua_pushcclosure(L, checkedCall, 1);
      lua_rawset(L, table);
    }
    lua_pop(L, 1);
  }
}

}  // namespace

void openFormulaLibrary(lua_State* L) {
  const int base = lua_gettop(L);
  luaL_requiref(L, LUA_GNAME, luaopen_base, 1);
  luaL_requiref(L, LUA_MATHLIBNAME, luaopen_math, 1);
  luaL_requiref(L, LUA_STRLIBNAME, luaopen_string, 1);
  luaL_requiref(L, LUA_TABLIBNAME, luaopen_table, 1);
  const int globals = base + 1;
  const int math = base + 2;
  const int string = base + 3;
  const int table = base + 4;

  for (const char* name : {"dofile", "loadfile", "load", "require", "collectgarbage", "print", "warn", "pcall",
                           "xpcall", "rawset"}) {
    clearField(L, globals, name);
  }
  clearField(L, math, "random");
  clearField(L, math, "randomseed");
  for (const char* name : {"dump", "find", "match", "gmatch", "gsub", "pack", "packsize", "unpack"}) {
    clearField(L, string, name);
  }
  lua_getfield(L, table, "sort");
  lua_pushcclosure(L, boundedSort, 1);
  lua_setfield(L, table, "sort");

  for (const int library : {globals, math, string, table}) checkEveryFunction(L, library);

  pushMetatableGuard(L);
  lua_pushcclosure(L, guardedSetmetatable, 1);
  lua_setfield(L, globals, "setmetatable");
  setFunction(L, globals, "getmetatable", getmetatableOfTable);
  setFunction(L, string, "rep", boundedRep);
  setFunction(L, table, "insert", boundedInsert);
  setFunction(L, table, "remove", boundedRemove);
  setFunction(L, table, "move", boundedMove);
  setFunction(L, table, "concat", boundedConcat);
  setFunction(L, table, "unpack", boundedUnpack);
  lua_settop(L, base);
}

}  // namespace formula
