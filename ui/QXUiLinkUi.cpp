/*
 * Hands warnings and closes straight on, holding only the wait window's callback.
 */
#include "ui/QXUiLinkUi.h"

#include "enum/ComponentType.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXScrollMessage.h"

void QXUiLinkUi::scrollWarn(const std::string& text) { QXScrollMessage::warn(text); }

void QXUiLinkUi::closeWaitWindow() {
  // Calling an empty std::function would throw std::bad_function_call.
  if (closeWaitWindow_) closeWaitWindow_();
}

void QXUiLinkUi::closeArenaScreen() { QXCompomentManager::close(ComponentType::COMPONENT_ARENA); }
