#pragma once
// The dev server's chapter awards, kept in the account's login fields:
// "chapterAwardStateArray" (three medal tiers a chapter: 0 not earned, 1
// ready, 2 claimed; the adventure's wins make them ready) and
// "finishChapters" (two flags a chapter: complete, award taken).
//
//   20066 {index, chapterId}  the tier's gift (medal<index>_gift_id) for a
//                             tier in state 1, which becomes 2; the answer
//                             carries the new state list
//   20028 {chapterId}         the chapter's gift (gift_id) once the chapter
//                             is complete and its award not taken
// Anything else (a tier not ready or claimed, an unknown chapter, a chapter
// not complete, an award taken) is refused with NO_GIFT. Each granted gift
// adds its gold, silver and energy (awards::grantGift).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>

#include "network/ProtocolErrorCode.h"
#include "tools/devserver/Awards.h"
#include "tools/devserver/HandlerTable.h"

namespace chapterawards {

constexpr std::int32_t NO_GIFT = ProtocolErrorCode::NO_GIFT;
constexpr std::int32_t TIERS = 3;

struct Chapter {
  std::int32_t giftId = 0;
  std::int32_t medalGifts[TIERS] = {0, 0, 0};
};

struct ChapterBook {
  std::map<std::int32_t, Chapter> chapters;
  awards::AwardBook gifts;

  // "chapter_info.txt" and the gifts of the content's base data; throws std::runtime_error.
  static ChapterBook fromContent(const std::filesystem::path& content);
};

void addHandlers(HandlerTable& table, std::shared_ptr<const ChapterBook> book);

}  // namespace chapterawards
