#pragma once
// Base of every row class of the static tables.
#include <array>
#include <string>

#include "data/TableColumns.h"

class QXBaseTemplate {
 public:
  virtual ~QXBaseTemplate() = default;

  // Text of the row's first cell, never converted.
  std::string key;

  // Called once on every row after all its columns are assigned; rows that
  // derive fields from their columns override it.
  virtual void endFill() {}

  // The base names no column; every row class lists its own with QX_COLUMNS.
  static constexpr std::array<tables::Column, 0> columns() { return {}; }
};
