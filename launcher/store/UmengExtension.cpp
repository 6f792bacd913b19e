#include "launcher/store/UmengExtension.h"

UmengExtension& UmengExtension::getInstance() {
  // Lives as long as the process, as the extension would.
  static UmengExtension instance;
  return instance;
}

UmengExtension::UmengExtension() : context_(runtime::extension::createExtensionContext(EXTENSION_ID, "")) {
  // Its statuses go nowhere: nobody listens to them.
  if (context_) context_->onStatus = nullptr;
}
