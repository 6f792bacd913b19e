#pragma once
// What both princess screens show of a princess: her table row, the gif
// picture paths of "princessImages", the level and impression texts and the
// text naming the chapter that gives her.
#include <cstdint>
#include <memory>
#include <string>

class QXPrincessInfo;
class QXPrincessTemplate;

namespace PrincessTexts {
std::shared_ptr<QXPrincessTemplate> rowOf(std::int32_t princessId);
// "" for asset id 0.
std::string picture(std::int32_t assetId);
// The big picture: dark for a placeholder ("fake"), huge otherwise.
std::string bigPicture(const QXPrincessInfo& princess);
// "Lv " + level.
std::string levelText(const QXPrincessInfo& princess);
// impression + "/" + the exp of her level.
std::string impressionText(const QXPrincessInfo& princess);
// "completeSectionGetThePrincess" with the first chapter giving her, or "".
std::string chapterText(std::int32_t princessId);
bool isPlaceholder(const QXPrincessInfo& princess);
}  // namespace PrincessTexts
