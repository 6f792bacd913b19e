#pragma once
// How table rows reach the formula module: a named formula with its named
// arguments, giving a real.
#include <functional>
#include <map>
#include <string>
#include <string_view>

using FormulaArgs = std::map<std::string, double>;
using FormulaCall = std::function<double(std::string_view name, const FormulaArgs& args)>;
