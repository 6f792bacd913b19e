/*
 * Builds the texts and picture paths the princess screens show, from a princess record and the
 * template tables. A missing table or row gives null or an empty string, so callers must be ready
 * for both.
 */
#include "features/princess/screens/PrincessTexts.h"

#include <array>

#include "battle/objects/QXPrincessInfo.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "templates/QXChapterTemplate.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXPrincessTemplate.h"
#include "templates/QXTemplateDataManager.h"

namespace PrincessTexts {

std::shared_ptr<QXPrincessTemplate> rowOf(std::int32_t princessId) {
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  if (registry == nullptr || !registry->princessLoader) return nullptr;
  return registry->princessLoader->getValue(princessId);
}

std::string picture(std::int32_t assetId) {
  // Asset id 0 stands for no picture and gives an empty path.
  if (assetId == 0) return {};
  return QXGlobalFunction::getDirectoryVersion(QXGlobaldef::PRINCESS_ASSETS_ID, static_cast<double>(assetId),
                                               QXGlobaldef::ASSET_TYPE_GIF);
}

bool isPlaceholder(const QXPrincessInfo& princess) { return princess.type == "fake"; }

std::string bigPicture(const QXPrincessInfo& princess) {
  const auto row = rowOf(princess.princessId());
  if (!row) return {};
  // A placeholder gets the dark picture of its row, a real princess the huge one.
  return picture(isPlaceholder(princess) ? row->dark_assets_id : row->huge_assets_id);
}

std::string levelText(const QXPrincessInfo& princess) { return "Lv " + std::to_string(princess.lvl()); }

// With an impression of 30 and 100 needed at the present level, the text is "30/100".
std::string impressionText(const QXPrincessInfo& princess) {
  return std::to_string(princess.impression()) + "/" +
         std::to_string(QXGlobalFunction::getPrincessLvlUpExp(princess.lvl()));
}

std::string chapterText(std::int32_t princessId) {
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  if (registry == nullptr || !registry->chapterLoader) return {};
  // Scans the chapters in table order; the first one that names the princess wins, and its
  // chapter_id fills the message's parameter. A princess tied to no chapter gives an empty text.
  for (const auto& chapter : registry->chapterLoader->getValues()) {
    if (chapter->princess_id != princessId) continue;
    const std::array<std::string, 1> values{std::to_string(chapter->chapter_id)};
    return QXGlobalFunction::replaceParameters(QXCoreServices::localMessage("completeSectionGetThePrincess"), values);
  }
  return {};
}

}  // namespace PrincessTexts
