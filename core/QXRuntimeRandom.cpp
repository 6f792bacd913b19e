#include "core/QXRuntimeRandom.h"

#include "core/QXContext.h"

QXRuntimeRandom::QXRuntimeRandom() : engine_(std::random_device{}()) {}

double QXRuntimeRandom::random() {
  // 53 random bits give every double in [0, 1) on the 2^-53 grid.
  const std::uint64_t bits = QXContext::current().slot<QXRuntimeRandom>().engine_() >> 11;
  return static_cast<double>(bits) * 0x1.0p-53;
}

void QXRuntimeRandom::seed(std::uint64_t value) { QXContext::current().slot<QXRuntimeRandom>().engine_.seed(value); }
