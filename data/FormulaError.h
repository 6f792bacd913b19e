#pragma once
// Raised by a formula call that cannot give a number: no module in force, a
// name the module lacks, or an error inside the formula (a Lua error, the
// instruction budget or the memory cap). The message is the player-facing or
// Lua text.
#include <stdexcept>
#include <string>

class FormulaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A run stopped by its wall-time limit. Unlike every other error it is not a
// property of the formula and its arguments: a quicker or quieter machine may
// answer the same call, so whoever must agree with another machine (a
// battle) may not take it for the formula's answer (QXFormulaUtil's time fault).
class FormulaTimeError : public FormulaError {
 public:
  using FormulaError::FormulaError;
};
