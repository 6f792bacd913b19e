#include "network/QXSendProtector.h"

bool QXSendProtector::protect(std::int32_t protocolId, std::int64_t nowMs) {
  auto [it, added] = protector_.try_emplace(protocolId, Record{nowMs});
  if (added) return true;
  // A refused attempt does not extend the block.
  if (nowMs - it->second.lastTime < REPEAT_INTERVAL_MS) return false;
  it->second.lastTime = nowMs;
  return true;
}
