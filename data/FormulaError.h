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
