#pragma once
// Minimal manager: the registry makes it once at start-up; the issue of
// "Items and enhancement" fills it.
#include "runtime/Log.h"
#include "features/warriors/QXForceValuationSystem.h"
#include "runtime/amf/Value.h"

class QXEquipmentInfoManager {
 public:
  QXEquipmentInfoManager() = default;

  // Its share of the merged login reply; until filled, the trace shows the hand-over.
  // Once the login's equipment is filled in, the combat power is stored without a notice.
  void onLoginRecvEquimentInfo(const runtime::amf::Value& /*response*/) {
    runtime::trace(runtime::LogLevel::Debug, "[QXEquipmentInfoManager.onLoginRecvEquimentInfo]");
    QXForceValuationSystem::initForceValue();
  }
};
