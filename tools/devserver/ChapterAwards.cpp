/*
 * Pays out a chapter's medal-tier gifts and its completion gift against the progress stored in the
 * account. The chapter table is read from the content into one read-only book that both registered
 * handlers share. Each handler finds the chapter, checks the stored state, writes the claimed mark
 * and then grants the gift, and refusals come before the first write, so a refused request leaves
 * the account as it was.
 */
#include "tools/devserver/ChapterAwards.h"

#include <string>
#include <vector>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/Adventure.h"
#include "tools/devserver/ContentTable.h"
#include "tools/devserver/Scenario.h"

namespace amf = runtime::amf;
using json = nlohmann::json;
using Up = QXUpwardProtocol;

namespace chapterawards {

namespace {

// An entry that is not a number becomes 0 instead of being skipped, so the tiers after it keep
// their positions. A field that is no array gives an empty list.
std::vector<std::int32_t> statesOf(const AccountState& state) {
  std::vector<std::int32_t> states;
  const json field = state.get("chapterAwardStateArray");
  if (field.is_array())
    for (const json& n : field) states.push_back(n.is_number() ? n.get<std::int32_t>() : 0);
  return states;
}

HandlerAnswer medalAward(AccountState& state, const ChapterBook& book, const amf::Value& request) {
  const std::int32_t chapterId = request["chapterId"].toInt();
  const std::int32_t index = request["index"].toInt();
  const auto chapter = book.chapters.find(chapterId);
  if (chapter == book.chapters.end() || index < 1 || index > TIERS)
    return HandlerAnswer::refusal(NO_GIFT, "no tier " + std::to_string(index) + " of chapter " + std::to_string(chapterId));
  std::vector<std::int32_t> states = statesOf(state);
  // The list is flat, TIERS entries a chapter, with chapters and tiers counted from 1: chapter 2,
  // tier 3 sits at (2 - 1) * 3 + 3 - 1 = 5.
  const auto at = static_cast<std::size_t>((chapterId - 1) * TIERS + index - 1);
  // A position past the stored list reads as state 0. Passing the next check therefore also proves
  // that the position exists, which the write to states[at] relies on.
  const std::int32_t tier = at < states.size() ? states[at] : 0;
  if (tier != 1) return HandlerAnswer::refusal(NO_GIFT, "tier " + std::to_string(index) + " is in state " + std::to_string(tier));
  states[at] = 2;
  state.set("chapterAwardStateArray", states);
  amf::Value body = awards::grantGift(state, book.gifts, chapter->second.medalGifts[index - 1]);
  body.set("chapterAwardStateArray", scenarioValue(json(states), 0));
  return HandlerAnswer::answer(std::move(body));
}

HandlerAnswer storyAward(AccountState& state, const ChapterBook& book, const amf::Value& request) {
  const std::int32_t chapterId = request["chapterId"].toInt();
  const auto chapter = book.chapters.find(chapterId);
  if (chapter == book.chapters.end()) return HandlerAnswer::refusal(NO_GIFT, "no chapter " + std::to_string(chapterId));
  std::vector<bool> flags = adventure::flagsOf(state.get("finishChapters"));
  // Two flags a chapter: chapter 3 has its complete flag at 4 and its award flag at 5.
  const auto complete = static_cast<std::size_t>(chapterId - 1) * 2;
  if (complete >= flags.size() || !flags[complete])
    return HandlerAnswer::refusal(NO_GIFT, "chapter " + std::to_string(chapterId) + " is not complete");
  if (complete + 1 < flags.size() && flags[complete + 1])
    return HandlerAnswer::refusal(NO_GIFT, "chapter " + std::to_string(chapterId) + "'s award is taken");
  // The complete flag may be the last one stored, so the slot for the award flag is added: for
  // chapter 3, 5 flags grow to 6.
  if (flags.size() <= complete + 1) flags.resize(complete + 2, false);
  flags[complete + 1] = true;
  state.set("finishChapters", adventure::bytesOf(flags));
  return HandlerAnswer::answer(awards::grantGift(state, book.gifts, chapter->second.giftId));
}

}  // namespace

ChapterBook ChapterBook::fromContent(const std::filesystem::path& content) {
  ChapterBook book;
  book.gifts = awards::AwardBook::fromContent(content);
  using contenttable::number;
  for (const auto& row : contenttable::readTable(content / "rsc/settings/base_data/chapter_info.txt")) {
    Chapter c;
    c.giftId = number(row, "gift_id");
    // The columns count from 1, so i = 0 reads "medal1_gift_id"; a missing column leaves gift id
    // 0.
    for (int i = 0; i < TIERS; ++i) c.medalGifts[i] = number(row, "medal" + std::to_string(i + 1) + "_gift_id");
    book.chapters[number(row, "chapter_id")] = c;
  }
  return book;
}

void addHandlers(HandlerTable& table, std::shared_ptr<const ChapterBook> book) {
  table[Up::CHAPTER_MEDAL_AWARD] = [book](AccountState& state, const amf::Value& request) {
    return medalAward(state, *book, request);
  };
  table[Up::CHAPTER_AWARD] = [book](AccountState& state, const amf::Value& request) {
    return storyAward(state, *book, request);
  };
}

}  // namespace chapterawards
