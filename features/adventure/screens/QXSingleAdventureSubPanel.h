#pragma once
// The story page of the adventure main screen: the world map, one page of
// chapters at a time ("WorldMap_<page>" in the holder mc_mapContainer of
// "WorldMapSubPanel", paged by btn_up / btn_down with a 0.5 s slide during
// which both buttons ignore clicks), and the chapter map of one chapter on
// "ChapterSubPanel". One of the two is visible. It opens on the chapter map
// of the chapter the player is due to play (see chooseChapter).
#include <cstdint>
#include <memory>
#include <string>

#include "core/QXFunctionScope.h"
#include "runtime/Subscription.h"
#include "ui/QXSubPanel.h"

class QXChapterMapLogic;
class QXWorldMapLogic;

class QXSingleAdventureSubPanel : public QXSubPanel {
 public:
  static constexpr const char* LEFT = "left";
  static constexpr const char* RIGHT = "right";
  static constexpr std::int32_t solaMapFlagBitCount = 12;
  static constexpr std::int32_t CHAPTER_AWARD_ID = 21;
  static constexpr double SLIDE_MS = 500;

  struct PageButtons {
    bool up = false;
    bool down = false;
  };
  struct ChapterChoice {
    std::int32_t chapter = 1;
    // The "yhisChapteIsNotGettingReward" line is shown.
    bool awardLine = false;
  };

  QXSingleAdventureSubPanel();
  ~QXSingleAdventureSubPanel() override;

  // Page buttons for page CUR of MAX with C chapter flags set.
  static PageButtons pageButtons(std::int32_t curPage, std::int32_t flagCount, std::int32_t maxPage);
  // The walk over chapters 1 to N of the chapter table.
  static ChapterChoice chooseChapter();

  std::int32_t curPage() const { return curPage_; }
  std::int32_t maxPage() const { return maxPage_; }
  std::int32_t maxReachChapter() const { return maxReachChapter_; }
  QXChapterMapLogic* adventureLogic() const { return adventureLogic_.get(); }
  bool worldMapShown() const { return worldMapShown_; }

 protected:
  void initializeView() override;
  void closeComponent() override;

 private:
  void showPage(std::int32_t page);
  void updatePageButtons();
  void setPageButtonsClickable(bool clickable);
  void selectChapter(std::int32_t chapterId);
  void showWorldMap();
  void onContainerClick(runtime::display::Event& event);
  runtime::display::Group* mapHolder() const;

  std::shared_ptr<runtime::display::Clip> container_;
  std::int32_t curPage_ = 1;
  std::int32_t maxPage_ = 4;
  std::int32_t finishChapterFlagBitCount_ = 0;
  std::string direction_ = LEFT;
  std::int32_t maxReachChapter_ = 1;
  bool sliding_ = false;
  bool worldMapShown_ = false;
  std::unique_ptr<QXWorldMapLogic> currentWorldMap_;
  std::unique_ptr<QXChapterMapLogic> adventureLogic_;
  runtime::Subscription clicks_;
  QXFunctionScope bus_;
};
