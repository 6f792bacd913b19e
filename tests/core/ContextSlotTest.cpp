#include <gtest/gtest.h>

#include "core/QXContext.h"

int twinValueFromOtherFile(QXContext& context);

namespace {
struct Twin {
  int value = 1;
};

// Types of one name in anonymous namespaces of two files are different types
// and must get different slots.
TEST(ContextSlot, SameNameInAnotherFileIsAnotherSlot) {
  QXContext context;
  EXPECT_EQ(context.slot<Twin>().value, 1);
  EXPECT_EQ(twinValueFromOtherFile(context), 2);
  EXPECT_EQ(context.slot<Twin>().value, 1);
}
}  // namespace
