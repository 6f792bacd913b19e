#include "features/items/QXLootInfoProxy.h"

#include "core/QXSession.h"
#include "network/QXConnectionManager.h"
#include "network/QXSendPackage.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"

void QXLootInfoProxy::decorateLoot(const IUiPlayerItems::AltarSlots& slots) {
  const auto& manager = QXSession::nonFightConnectionManager();
  if (!manager) {
    runtime::trace(runtime::LogLevel::Warn, "[QXLootInfoProxy.decorateLoot]no connection; not sent");
    return;
  }
  runtime::amf::Value rack = runtime::amf::Value::array();
  for (const auto& slot : slots) rack.push(slot ? slot->lootId : -1);
  QXSendPackage::send(*manager, QXUpwardProtocol::DECORATE_LOOT,
                      runtime::amf::Value::object({{"newLootRack", std::move(rack)}}));
}
