/*
 * Switches the story page between a sliding world map and the map of one chapter. Opening works
 * out the world page from the number of set chapter flags, puts that page up, then selects the
 * chapter that is due, which hides the world map again. From then on two bus messages drive the
 * switch: SELECTED_CHAPTER leads to selectChapter() and SHOW_WORLD_MAP to showWorldMap(). Both map
 * logics are created on first use and kept until closeComponent(), which has to unhook the
 * callbacks before it releases them.
 */
#include "features/adventure/screens/QXSingleAdventureSubPanel.h"

#include <algorithm>
#include <string>

#include "core/QXCoreServices.h"
#include "core/QXSession.h"
#include "features/adventure/AdventureProgress.h"
#include "features/adventure/screens/QXChapterMapLogic.h"
#include "features/adventure/screens/QXWorldMapLogic.h"
#include "runtime/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Tween.h"
#include "templates/QXChapterTemplate.h"
#include "templates/QXWorldMapChapterTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXToolTip.h"

using runtime::display::Clip;
using runtime::display::Event;
using runtime::display::EventType;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::Tween;

namespace {
// Only the addresses matter: paired with the panel's own pointer they give its two bus
// registrations distinct ids.
const char kSelected = 0, kWorldMap = 0;

std::string worldPageClass(std::int32_t page) { return "WorldMap_" + std::to_string(page); }
}  // namespace

QXSingleAdventureSubPanel::QXSingleAdventureSubPanel() = default;
QXSingleAdventureSubPanel::~QXSingleAdventureSubPanel() = default;

// The down button appears once the flag count reaches one less than the page's full share. Page 2
// gives t = 2 * 12 - 1 = 23, so 23 set flags show it and 22 do not; on the last page it stays
// hidden whatever the count.
QXSingleAdventureSubPanel::PageButtons QXSingleAdventureSubPanel::pageButtons(std::int32_t curPage, std::int32_t c,
                                                                              std::int32_t maxPage) {
  const std::int32_t t = curPage * solaMapFlagBitCount - 1;
  if (curPage <= 1) return {false, t <= c};
  return {true, t <= c && curPage < maxPage};
}

// Stops at the first chapter that is unfinished or still has its award to collect. With chapters 1
// and 2 finished and collected and 3 finished but not collected, the result is {3, true}. An empty
// table gives {1, false}. The row count doubles as the highest chapter id, so ids have to run from
// 1 without gaps.
QXSingleAdventureSubPanel::ChapterChoice QXSingleAdventureSubPanel::chooseChapter() {
  const auto chapters = tables::allRows(&QXTemplateDataManager::chapterLoader);
  const auto n = static_cast<std::int32_t>(chapters.size());
  for (std::int32_t c = 1; c <= n; ++c) {
    const bool finished = AdventureProgress::chapterFinished(c);
    // Tested before the award, so the last chapter never asks for the award line.
    if (finished && c == n) return {c, false};
    if (finished && !AdventureProgress::chapterAwardTaken(c) && c != CHAPTER_AWARD_ID) return {c, true};
    if (!finished) return {c, false};
  }
  return {1, false};
}

Group* QXSingleAdventureSubPanel::mapHolder() const {
  return container_ ? dynamic_cast<Group*>(container_->childByName("mc_mapContainer")) : nullptr;
}

void QXSingleAdventureSubPanel::initializeView() {
  container_ = std::dynamic_pointer_cast<Clip>(getObject("WorldMapSubPanel"));
  if (container_ && mainClip()) {
    mainClip()->addChild(container_);
    // Sliding pages are clipped to the container's own area.
    container_->setClipRect(runtime::display::Rect{0, 0, container_->width(), container_->height()});
    clicks_ = container_->on(EventType::Click, [this](Event& event) { onContainerClick(event); });
  }
  // The handlers capture the bare panel pointer, so closeComponent() has to close bus_ while the
  // panel still exists.
  bus_.registerFunction(QXWorldMapLogic::SELECTED_CHAPTER, QXFunctionId{this, &kSelected},
                        [this](const QXFunctionArgs& args) {
                          if (args.holds<std::int32_t>(0)) selectChapter(args.get<std::int32_t>(0));
                        });
  bus_.registerFunction(QXChapterMapLogic::SHOW_WORLD_MAP, QXFunctionId{this, &kWorldMap},
                        [this](const QXFunctionArgs&) { showWorldMap(); });
  finishChapterFlagBitCount_ = AdventureProgress::countSet(QXSession::chapterTotalList());
  // 11 set flags stay on page 1 and 12 move to page 2. A result past the last page, such as 5 of
  // 4, is cut back below; if the table has no row for the page, the default maximum stands.
  curPage_ = finishChapterFlagBitCount_ / solaMapFlagBitCount + 1;
  if (const auto row = tables::lookup(&QXTemplateDataManager::worldMapChapterLoader, curPage_))
    maxPage_ = row->worldMapMax;
  if (curPage_ > maxPage_) curPage_ = maxPage_;
  // The world page must go up before selectChapter() runs, because that call hides whatever the
  // holder contains. In the opposite order the new page would stay visible together with the
  // chapter map.
  showPage(curPage_);
  const ChapterChoice choice = chooseChapter();
  if (choice.awardLine) QXScrollMessage::normal(QXCoreServices::localMessage("yhisChapteIsNotGettingReward"));
  maxReachChapter_ = choice.chapter;
  selectChapter(choice.chapter);
  QXSubPanel::initializeView();
}

void QXSingleAdventureSubPanel::updatePageButtons() {
  const PageButtons shown = pageButtons(curPage_, finishChapterFlagBitCount_, maxPage_);
  if (!container_) return;
  if (Node* up = container_->childByName("btn_up")) up->setVisible(shown.up);
  if (Node* down = container_->childByName("btn_down")) down->setVisible(shown.down);
}

void QXSingleAdventureSubPanel::setPageButtonsClickable(bool clickable) {
  if (!container_) return;
  for (const char* name : {"btn_up", "btn_down"})
    if (Node* button = container_->childByName(name)) button->setMouseEnabled(clickable);
}

// Puts the page into the holder and, when another page is already there, slides the two side by
// side. The direction is read from direction_, so callers set it first.
void QXSingleAdventureSubPanel::showPage(std::int32_t page) {
  curPage_ = page;
  updatePageButtons();
  Group* holder = mapHolder();
  if (holder == nullptr) return;
  // Picked before the new page is added, while the last child is still the outgoing page. The
  // shared pointer keeps that page alive until the tween has been set up.
  std::shared_ptr<Node> old = holder->numChildren() > 0 ? holder->childAt(holder->numChildren() - 1)->shared_from_this()
                                                        : nullptr;
  auto clip = std::dynamic_pointer_cast<Clip>(getObject(worldPageClass(page)));
  if (!clip) {
    runtime::trace(runtime::LogLevel::Warn, "[QXSingleAdventureSubPanel]no world page " + std::to_string(page));
    return;
  }
  if (!currentWorldMap_) currentWorldMap_ = std::make_unique<QXWorldMapLogic>();
  currentWorldMap_->setWorldMapPanel(clip);
  currentWorldMap_->showPage(page);
  holder->addChild(clip);
  runtime::display::Stage* stage = holder->stage();
  // The first page has nothing to push out, and without a stage no tween can run; in both cases
  // the new page simply replaces the old one.
  if (!old || stage == nullptr) {
    if (old) holder->removeChild(*old);
    return;
  }
  const double width = clip->width();
  const bool left = direction_ == LEFT;
  // For LEFT and a width of 800, the new page travels from 800 to 0 while the old one goes from 0
  // to -800. RIGHT mirrors this, with the new page starting at -800.
  clip->setX(left ? width : -width);
  old->setX(0);
  sliding_ = true;
  setPageButtonsClickable(false);
  Tween::to(*stage, clip, SLIDE_MS, {0.0, std::nullopt});
  // The tween can end after the panel or the page is gone. Weak references keep neither alive, and
  // self is tested before any member is touched through the captured this.
  std::weak_ptr<Node> gone = old;
  std::weak_ptr<QXComponent> self = std::static_pointer_cast<QXComponent>(shared_from_this());
  Tween::to(*stage, old, SLIDE_MS, {left ? -width : width, std::nullopt}, [this, gone, self] {
    if (self.expired()) return;
    if (auto node = gone.lock(); node && node->parent()) node->parent()->removeChild(*node);
    sliding_ = false;
    setPageButtonsClickable(true);
  });
}

void QXSingleAdventureSubPanel::onContainerClick(Event& event) {
  const std::string_view name = targetName(event);
  // Starting a second slide now would take the incoming page for the old one while the first is
  // still moving.
  if (sliding_) return;
  if (name == "btn_up" && curPage_ > 1) {
    direction_ = RIGHT;
    showPage(curPage_ - 1);
  } else if (name == "btn_down" && curPage_ < maxPage_) {
    direction_ = LEFT;
    showPage(curPage_ + 1);
  }
}

void QXSingleAdventureSubPanel::selectChapter(std::int32_t chapterId) {
  QXSession::currentChapter() = chapterId;
  // The world map opens finished chapters past the one chosen on opening:
  // the paging must reach the chapter shown ("3/1" otherwise).
  maxReachChapter_ = std::max(maxReachChapter_, chapterId);
  // The world pages are hidden rather than removed, so showWorldMap() can bring back the same
  // page.
  if (Group* holder = mapHolder()) {
    for (const auto& child : holder->children()) child->setVisible(false);
  }
  if (container_) {
    for (const char* name : {"btn_up", "btn_down"})
      if (Node* button = container_->childByName(name)) button->setVisible(false);
  }
  if (!adventureLogic_) {
    auto panel = std::dynamic_pointer_cast<Clip>(getObject("ChapterSubPanel"));
    if (panel && mainClip()) mainClip()->addChild(panel);
    std::weak_ptr<QXComponent> self = std::static_pointer_cast<QXComponent>(shared_from_this());
    // The panel owns this logic, so a strong reference in the callback would make a cycle and
    // neither would be freed. Once the panel is gone the callback yields null.
    adventureLogic_ = std::make_unique<QXChapterMapLogic>(panel, [self](std::string_view className) -> std::shared_ptr<Node> {
      auto page = self.lock();
      return page ? page->getObject(className) : nullptr;
    });
    adventureLogic_->registerCallBacks();
  }
  worldMapShown_ = false;
  adventureLogic_->setAdventureVisible(true);
  adventureLogic_->setChapterPageInfo(QXSession::currentChapter(), maxReachChapter_);
  adventureLogic_->setChapterId(chapterId);
}

void QXSingleAdventureSubPanel::showWorldMap() {
  if (Group* holder = mapHolder()) {
    for (const auto& child : holder->children()) child->setVisible(true);
  }
  // selectChapter() hid both page buttons; their state is worked out again here instead of showing
  // both.
  updatePageButtons();
  worldMapShown_ = true;
  if (adventureLogic_) adventureLogic_->setAdventureVisible(false);
  runtime::trace(runtime::LogLevel::Info, "[ui]world map page " + std::to_string(curPage_));
}

void QXSingleAdventureSubPanel::closeComponent() {
  // The logic's callbacks go first, so that no bus message reaches it during or after dispose().
  if (adventureLogic_) {
    adventureLogic_->removeCallBacks();
    adventureLogic_->dispose();
    adventureLogic_.reset();
  }
  clicks_.reset();
  bus_.close();
  if (currentWorldMap_) currentWorldMap_->disponse();
  currentWorldMap_.reset();
  QXToolTip::hide();
  QXSubPanel::closeComponent();
}
