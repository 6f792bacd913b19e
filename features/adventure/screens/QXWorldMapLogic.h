#pragma once
// One world page's chapter clips ("mc_chapter_<c>", frame 1 finished, 2
// locked, 3 the player's current chapter). A chapter holds the player when
// one of its tollgates that is not of the online kind is not finished; the
// first such chapter met becomes playerChapterId and stays so from page to
// page. A chapter met before it (neither finished nor holding the player,
// such as one without tollgates) is locked. A click on an open chapter
// executes SELECTED_CHAPTER with its id.
#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/Subscription.h"
#include "runtime/display/Clip.h"

class QXWorldMapLogic {
 public:
  static constexpr std::string_view SELECTED_CHAPTER = "qXWorldMapLogicSelectedChapter";
  static constexpr std::int32_t FIGHT_TYPE_ONLINE = 3;

  void setWorldMapPanel(std::shared_ptr<runtime::display::Clip> panel);
  void showPage(std::int32_t page);
  void disponse();

  std::int32_t playerChapterId() const { return playerChapterId_; }
  // Whether one of the chapter's tollgate rows (not online) is not finished.
  static bool holdsPlayer(std::int32_t chapterId);

 private:
  std::shared_ptr<runtime::display::Clip> worldMapPanel_;
  std::int32_t playerChapterId_ = 0;
  bool areaIsExist_ = false;
  runtime::Subscription clicks_;
  runtime::Subscription overs_;
  runtime::Subscription outs_;
};
