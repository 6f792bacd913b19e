#pragma once
// A connection manager on a manual-clock loop with a fresh game context, and
// no screens and no server behind it: what the network fuzzers and
// benchmarks feed bytes into. Header-only, so they need no test library.
#include "core/QXContext.h"
#include "core/QXFunctionManager.h"
#include "network/QXConnectionManager.h"
#include "network/QXLinkServices.h"
#include "network/QXLocalMessageTexts.h"
#include "network/QXNetworkContext.h"
#include "runtime/Clock.h"
#include "runtime/Loop.h"

namespace testsupport {

struct OfflineLinkHarness {
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  QXContext game;
  QXContext::Scope current{game};
  QXLocalMessageTexts texts;
  QXTraceLinkUi ui;
  QXNetworkContext context{loop, game.functionManager(), texts, ui};
  QXConnectionManager manager{context};
};

}  // namespace testsupport
