#pragma once
// A fresh game context, current for the length of one test case, so that no
// bus entry, clock or session field leaks from one case into the next.
#include <gtest/gtest.h>

#include "core/QXContext.h"

namespace testsupport {

class ContextFixture : public ::testing::Test {
 protected:
  QXContext context_;
  QXContext::Scope scope_{context_};
};

}  // namespace testsupport
