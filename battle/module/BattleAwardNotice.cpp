/*
 * Looks up the picture and the label, then hands them with the amount as text to the shared fading
 * tip.
 */
#include "battle/module/BattleAwardNotice.h"

#include <string>

#include "core/QXGlobaldef.h"
#include "templates/QXGlobalFunction.h"
#include "ui/QXFadeMsgTip.h"

void BattleAwardNotice::silver(std::int32_t amount) {
  if (amount == 0) return;
  QXFadeMsgTip::normalAwardMsg(
      QXGlobalFunction::getDirectoryVersion(QXGlobaldef::DEFAULT_ASSETS_ID, "silver", QXGlobaldef::ASSET_TYPE_GIF),
      QXGlobalFunction::getLocalMessage("silverCoin"), std::to_string(amount));
}
