#pragma once
// How table rows reach the named formulas: a name and its named arguments,
// giving a real. The module in force answers by default; a test hands in its own.
#include <functional>
#include <map>
#include <string>
#include <string_view>

using FormulaArgs = std::map<std::string, double>;
using FormulaCall = std::function<double(std::string_view name, const FormulaArgs& args)>;

// The ...ByObject formulas of the module in force (QXFormulaUtil).
FormulaCall moduleFormulas();
