// The other file of ContextSlotTest: a slot type with the same name in its own
// anonymous namespace.
#include "core/QXContext.h"

namespace {
struct Twin {
  int value = 2;
};
}  // namespace

int twinValueFromOtherFile(QXContext& context) { return context.slot<Twin>().value; }
