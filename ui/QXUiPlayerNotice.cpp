/*
 * Turns the key into text first, so a missing row scrolls the key itself.
 */
#include "ui/QXUiPlayerNotice.h"

#include "ui/QXScrollMessage.h"
#include "ui/QXUiTexts.h"

void QXUiPlayerNotice::showScrollWarning(std::string_view localMessageKey) {
  QXScrollMessage::warn(QXUiTexts::localMessage(localMessageKey));
}
