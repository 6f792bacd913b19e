#include "launcher/QXLoginPlatform.h"

#include "core/QXCoreServices.h"
#include "core/QXSession.h"
#include "network/QXConnectionManager.h"
#include "network/QXSendPackage.h"
#include "network/QXUpwardProtocol.h"
#include "platform/QXBasePlatform.h"
#include "runtime/Loop.h"

QXLoginPlatform::~QXLoginPlatform() { *alive_ = false; }

void QXLoginPlatform::connectionServerForPlatform(std::shared_ptr<QXBasePlatform> adapter) {
  adapter_ = std::move(adapter);
  if (!adapter_) return;
  const QXBasePlatform* checking = adapter_.get();
  adapter_->checkLoginUser({}, [this, alive = std::weak_ptr<bool>(alive_), checking] {
    if (alive.expired() || adapter_.get() != checking) return;  // gone, or replaced by a later start
    onChecked();
  });
}

void QXLoginPlatform::onChecked() {
  userLoginParam_ = adapter_->getParams();
  if (const auto& link = QXSession::nonFightConnectionManager())
    QXSendPackage::send(*link, QXUpwardProtocol::LOGIN, userLoginParam_);
  // The adapter holds the callback running now: it goes once this turn ends.
  QXCoreServices::loop().deferRelease(std::move(adapter_));
}
