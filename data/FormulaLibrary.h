#pragma once
// The library a formula module sees, opened by FormulaSandbox in its state.
//
// Base functions, `math`, `string` and `table`, less everything that reaches
// outside the state or past its limits: no load, loadfile, dofile, require,
// print, warn, collectgarbage, rawset, pcall or xpcall (which could swallow a
// limit); no math.random or math.randomseed (formulas draw from the generator
// handed over with setRandomSeed); no string.dump, no pattern functions
// (find, match, gmatch, gsub, whose C loops are unbounded) and no
// string.pack, packsize or unpack; no io, os, debug, package, coroutine or utf8.
//
// What stays is changed where a formula could otherwise escape the limits:
// - every library function checks the sandbox's limits before it runs;
// - string.rep builds at most the memory cap, in time linear in its result;
// - table.insert, remove, move, concat and unpack read a table's length once
//   and charge the elements they will walk to the instruction budget first;
// - table.sort refuses a table with __len (the length would be read twice);
// - setmetatable refuses a metatable with __gc (finalizers run without the
//   hook) or __mode (weak keys can make a collection quadratic), and locks a
//   table that becomes a metatable against gaining them later; a metatable
//   has no metatable of its own;
// - getmetatable reads the metatable of a table only, so that the metatables
//   of strings and of the generator cannot be changed.
struct lua_State;

namespace formula {

// Opens the library in the state's globals; call inside a protected run.
void openFormulaLibrary(lua_State* L);

}  // namespace formula
