/*
 * The end of the animation closes the popup by way of a bus key: initializeView listens for the
 * key and starts the clip, and onPlayFinish answers it.
 */
#include "features/account/screens/QXUpgradeComponent.h"

#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "runtime/Log.h"
#include "ui/QXCompomentManager.h"

namespace {
const char kFinish = 0;
}

QXUpgradeComponent::QXUpgradeComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

void QXUpgradeComponent::initializeView() {
  // Registered before either path below can execute the key, or the popup would miss its own end.
  bus_.registerFunction(ANIMAL_PLAY_FINISH, QXFunctionId{this, &kFinish}, [this](const QXFunctionArgs&) { onPlayFinish(); });
  const auto& skin = mainClip();
  auto* anim = skin && skin->numChildren() > 0 ? dynamic_cast<runtime::display::Clip*>(skin->childAt(0)) : nullptr;
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]level-up popup shown");
  // With no clip there is no last frame to wait for, so the key is executed here.
  if (anim == nullptr) {
    QXFunctionManager::instance().executeFunction(ANIMAL_PLAY_FINISH);
    return;
  }
  anim->setPosition(0, 0);
  end_.play(*anim, "", [] { QXFunctionManager::instance().executeFunction(ANIMAL_PLAY_FINISH); });
}

void QXUpgradeComponent::onPlayFinish() {
  // Keeps the popup alive to the end of this method, even if closing it drops the last other
  // owner.
  auto keep = shared_from_this();
  QXFunctionManager& bus = QXFunctionManager::instance();
  bus.executeFunction(QXGlobaldef::UPGRADE_WARRIOR);
  bus.executeFunction(QXGlobaldef::UPGRADE_EQUIP);
  bus_.close();
  QXCompomentManager::close(ComponentType::COMPONENT_UPGRADE);
}

void QXUpgradeComponent::removeCallBacks() {
  bus_.close();
  end_.cancel();
}
