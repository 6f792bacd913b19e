/*
 * Sends a named formula to the context's own runner if one is set, otherwise to the formula
 * module, and puts the name into the error text on failure.
 */
#include "battle/objects/QXRecordFormula.h"

#include <string>

#include "core/QXContext.h"
#include "data/QXFormulaUtil.h"

namespace {
struct RunnerSlot {
  QXRecordFormula::Runner runner;
};
}  // namespace

double QXRecordFormula::run(std::string_view name, std::span<const formula::Arg> args) {
  const RunnerSlot& slot = QXContext::current().slot<RunnerSlot>();
  try {
    return slot.runner ? slot.runner(name, args) : QXFormulaUtil::runFormula(name, args);
  } catch (const FormulaError& e) {
    throw FormulaError("[" + std::string(name) + "] " + e.what());
  }
}

bool QXRecordFormula::available() {
  return static_cast<bool>(QXContext::current().slot<RunnerSlot>().runner) || QXFormulaUtil::hasFormula();
}

void QXRecordFormula::setRunner(Runner runner) { QXContext::current().slot<RunnerSlot>().runner = std::move(runner); }
