#pragma once
// Text fields of arena replies: a field the reply lacks reads as "", not as
// the "undefined" of a plain conversion.
#include <string>

#include "runtime/amf/Value.h"

inline std::string wireText(const runtime::amf::Value& value) { return value.isNullish() ? std::string() : value.toText(); }
