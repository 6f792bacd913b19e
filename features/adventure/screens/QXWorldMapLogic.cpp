/*
 * Marks the chapters of a world map page as finished, current or not reached, and serves the
 * pointer events of the panel. showPage() stores chapterId and isArrive on each chapter clip, and
 * the handlers work from those marks and the clip's name. The panel must be set before showPage(),
 * which otherwise does nothing.
 */
#include "features/adventure/screens/QXWorldMapLogic.h"

#include <string>

#include "core/QXFunctionManager.h"
#include "core/QXSession.h"
#include "features/adventure/AdventureProgress.h"
#include "runtime/Log.h"
#include "templates/QXChapterTemplate.h"
#include "templates/QXTollgateTemplate.h"
#include "templates/QXWorldMapChapterTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXToolTip.h"
#include "ui/QXToolTipManager.h"

using runtime::display::Clip;
using runtime::display::Event;
using runtime::display::EventType;
using runtime::display::Node;

namespace {
constexpr std::string_view kChapterPrefix = "mc_chapter_";

Clip* chapterClipOf(Node* node) {
  // Climbs from the event target to the chapter clip. Requiring isArrive as well as the name means
  // clips showPage() has not marked are passed over.
  for (; node != nullptr; node = node->parent())
    if (node->name().rfind(kChapterPrefix, 0) == 0 && node->property("isArrive") != nullptr) return dynamic_cast<Clip*>(node);
  return nullptr;
}
}  // namespace

// True when the chapter has a tollgate, online fights aside, that is not cleared yet. Flags count
// from 0 and ids from 1, so tollgate 5 is read at position 4. A chapter with no such rows gives
// false.
bool QXWorldMapLogic::holdsPlayer(std::int32_t chapterId) {
  for (const auto& row : tables::allRows(&QXTemplateDataManager::tollgateLoader)) {
    if (row->chapter_id != chapterId || row->type == FIGHT_TYPE_ONLINE) continue;
    if (!AdventureProgress::flagAt(QXSession::tollgateList(), row->tollgate_id - 1)) return true;
  }
  return false;
}

void QXWorldMapLogic::setWorldMapPanel(std::shared_ptr<Clip> panel) {
  worldMapPanel_ = std::move(panel);
  // The old listeners are dropped before new ones are made, and a null panel ends here with none.
  clicks_.reset();
  overs_.reset();
  outs_.reset();
  if (!worldMapPanel_) return;
  clicks_ = worldMapPanel_->on(EventType::Click, [](Event& event) {
    Clip* chapter = chapterClipOf(event.target());
    if (chapter == nullptr) return;
    // any_cast by pointer gives null unless the stored type matches exactly, so showPage() must
    // keep storing a bool and an int32.
    const auto* arrive = std::any_cast<bool>(chapter->property("isArrive"));
    const auto* id = chapter->property("chapterId") ? std::any_cast<std::int32_t>(chapter->property("chapterId")) : nullptr;
    if (arrive == nullptr || !*arrive || id == nullptr) return;
    runtime::trace(runtime::LogLevel::Info, "[ui]world map chapter " + std::to_string(*id));
    QXFunctionManager::instance().executeFunction(SELECTED_CHAPTER, *id);
  });
  overs_ = worldMapPanel_->on(EventType::MouseOver, [](Event& event) {
    Clip* chapter = chapterClipOf(event.target());
    if (chapter == nullptr) return;
    const std::string& name = chapter->name();
    // The prefix has 11 characters, so 12 is the shortest name with an id: "mc_chapter_7" gives
    // "7". Chapters not yet reached show their tip too, unlike the click.
    if (name.size() < 12) return;
    const auto row = tables::lookup(&QXTemplateDataManager::chapterLoader, name.substr(11));
    if (row) QXToolTipManager::showChapterInfoTip(*row);
  });
  outs_ = worldMapPanel_->on(EventType::MouseOut, [](Event&) { QXToolTip::hide(); });
}

void QXWorldMapLogic::showPage(std::int32_t page) {
  if (!worldMapPanel_) return;
  const auto row = tables::lookup(&QXTemplateDataManager::worldMapChapterLoader, page);
  if (!row) return;
  for (const std::string& text : row->getChapters()) {
    const std::int32_t c = std::atoi(text.c_str());
    auto* clip = dynamic_cast<Clip*>(worldMapPanel_->childByName(std::string(kChapterPrefix) + std::to_string(c)));
    if (clip == nullptr) continue;
    // Frame 1 is finished, 2 not reached, 3 the player's chapter. The first unfinished chapter
    // that passes holdsPlayer() is remembered, and areaIsExist_ stops later ones from claiming the
    // mark; drawing the page again finds it by id.
    int frame = 2;
    if (AdventureProgress::chapterFinished(c)) {
      frame = 1;
    } else if (c == playerChapterId_) {
      frame = 3;
    } else if (!areaIsExist_ && holdsPlayer(c)) {
      playerChapterId_ = c;
      areaIsExist_ = true;
      frame = 3;
    }
    clip->gotoAndStop(frame);
    clip->setProperty("chapterId", c);
    clip->setProperty("isArrive", frame != 2);
    clip->setHandCursor(frame != 2);
  }
}

// Drops the listeners first and then this object's share of the panel; showPage() does nothing
// afterwards until a panel is set again.
void QXWorldMapLogic::disponse() {
  clicks_.reset();
  overs_.reset();
  outs_.reset();
  worldMapPanel_.reset();
}
