#pragma once
#include <string>

namespace tables {

// The program's invariant check as the table loader uses it: when `ok` is
// false, raises the time-stamped assertion error carrying `message`.
void assertColumn(bool ok, const std::string& message);

}  // namespace tables
