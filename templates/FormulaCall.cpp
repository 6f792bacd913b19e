/*
 * Adapts the argument map of a FormulaCall to the span of arguments that QXFormulaUtil takes.
 */
#include "templates/FormulaCall.h"

#include <vector>

#include "data/QXFormulaUtil.h"

FormulaCall moduleFormulas() {
  return [](std::string_view name, const FormulaArgs& args) {
    std::vector<formula::Arg> list;
    list.reserve(args.size());
    for (const auto& [key, value] : args) list.push_back(formula::Arg{key, value});
    // The span only views the list, so the list must stay alive until runFormula returns.
    return QXFormulaUtil::runFormula(name, std::span<const formula::Arg>(list));
  };
}
