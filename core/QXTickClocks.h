#pragma once
// The tick clocks of one context: every clock in driving order, the frame
// subscription that drives them, and the two program-wide clocks.
#include <memory>
#include <vector>

#include "core/QXProxyTimerManager.h"
#include "core/QXTimerManager.h"
#include "runtime/Subscription.h"

struct QXTickClocks {
  std::vector<QXTimerManager*> timerManagerInstanceList;
  runtime::Subscription frame;
  // Made by QXProxyTimerManager::init; destroyed before the list above.
  std::unique_ptr<QXProxyTimerManager> defaultInstance;
  std::unique_ptr<QXProxyTimerManager> toolInstance;
};
