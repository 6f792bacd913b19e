/*
 * Draws a handbook set's picture and its progress text from the number of warriors counted for it,
 * both measured against QXHandbookManager::SET_SIZE.
 */
#include "features/warriors/screens/HandbookLooks.h"

#include "battle/objects/UIAssetLoader.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "core/QXGlobaldef.h"
#include "features/warriors/QXHandbookManager.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXHandbookSystemTeamplate.h"

namespace HandbookLooks {

// With a set size of 4, a count of 3 takes the disabled picture; 4 or more takes the able one.
void showSetPicture(runtime::display::Group& holder, const QXHandbookSystemTeamplate& set, std::int32_t count) {
  const std::int32_t picture = count < QXHandbookManager::SET_SIZE ? set.assets_disable_id : set.assets_able_id;
  UIAssetLoader::load(holder, QXGlobalFunction::getDirectoryVersion(QXGlobaldef::WARRIORS_HANDBOOK_ASSETS_ID, picture,
                                                                   QXGlobaldef::ASSET_TYPE_GIF));
}

// A count of 2 gives "2/4"; the count is not clamped and also selects the colour.
std::string countHtml(std::int32_t count) {
  return QXGlobalFunction::handBookTextFormatColor(count, std::to_string(count) + "/" +
                                                              std::to_string(QXHandbookManager::SET_SIZE));
}

}  // namespace HandbookLooks
