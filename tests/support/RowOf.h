#pragma once
// The row of a loader under a key, as a reference; a missing row fails the
// test with an exception instead of a null dereference.
#include <stdexcept>
#include <string>

namespace testsupport {

template <class Loader, class Key>
auto& rowOf(Loader& loader, const Key& key) {
  auto row = loader.getValue(key);
  if (!row) throw std::runtime_error("no row under the key");
  return *row;  // the loader keeps the row
}

}  // namespace testsupport
