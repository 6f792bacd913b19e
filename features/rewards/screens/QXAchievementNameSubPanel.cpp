/*
 * Lists the titles through a pager and moves the worn mark when the wearer changes. drawRow
 * remembers the use clip of the worn title, a click remembers the chosen one, and onTitleWorn
 * swaps their frames once the answer is announced over bus_. The click itself changes nothing
 * visible. The session's current achievement id decides which title counts as worn, both for the
 * rows and for the header, so it has to be updated before the announcement runs.
 */
#include "features/rewards/screens/QXAchievementNameSubPanel.h"

#include <string>

#include "battle/objects/UIAssetLoader.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "features/rewards/QXAchievementSystemManager.h"
#include "features/rewards/screens/AchievementRowArt.h"
#include "runtime/Log.h"
#include "templates/QXAchievementTemplate.h"
#include "ui/QXToolTipManager.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;

namespace {
// Its address, together with the panel pointer, identifies the registration; the value is not
// used.
const char kTitleWorn = 0;
constexpr std::string_view kAble = "frame_able";
constexpr std::string_view kDisable = "frame_disable";
constexpr std::string_view kWorn = "frame_selecet";

// Returned as a shared pointer so that drawRow can keep a weak reference to the very clip the skin
// owns. Null when the child is missing or is not a Clip.
std::shared_ptr<Clip> useClipOf(const Group& row) {
  auto* use = dynamic_cast<Clip*>(row.childByName("mc_use_achievement"));
  return use ? std::static_pointer_cast<Clip>(use->shared_from_this()) : nullptr;
}
}  // namespace

void QXAchievementNameSubPanel::registerCallBacks() {
  // The announcement's arguments are ignored; onTitleWorn reads the new id from the session
  // instead.
  bus_.registerFunction(QXGlobaldef::UPDATE_USE_ACHIEVEMENT_BTN, QXFunctionId{this, &kTitleWorn},
                        [this](const QXFunctionArgs&) { onTitleWorn(); });
}

void QXAchievementNameSubPanel::removeCallBacks() { bus_.close(); }

void QXAchievementNameSubPanel::initializeView() {
  QXSubPanel::initializeView();
  const auto& page = mainClip();
  if (!page) return;
  pager_ = AchievementRowArt::pagerOver(*page, "mc_achievement_name",
                                        [this](runtime::display::Node& item, const Value& entry) { drawRow(item, entry); });
  const QXAchievementSystemManager* manager = QXAchievementSystemManager::current();
  // Without a manager the list is filled with no rows, and the header is still drawn.
  const auto titles = manager ? manager->getAllAchievementNameList() : QXAchievementSystemManager::Rows{};
  AchievementRowArt::fill(pager_.get(), titles);
  drawHeader();
  runtime::trace(runtime::LogLevel::Info, "[ui]achievement titles " + std::to_string(titles.size()) + ", worn " +
                                              std::to_string(QXSession::currentAchievementId()));
}

// The pager calls this for an item and its entry. An item that is not a Clip, or an entry without
// an achievement, is left as it is.
void QXAchievementNameSubPanel::drawRow(runtime::display::Node& item, const Value& entry) {
  auto* row = dynamic_cast<Clip*>(&item);
  const auto achievement = AchievementRowArt::rowOf(entry);
  if (row == nullptr || !achievement) return;
  const QXAchievementSystemManager* manager = QXAchievementSystemManager::current();
  // Only a finish value equal to ACHIEVEMENT_FINISH counts; without a manager every row is drawn
  // as unfinished.
  const bool finished =
      manager && manager->getAchievementFinishPercentById(achievement->id) == QXGlobaldef::ACHIEVEMENT_FINISH;
  const auto use = useClipOf(*row);
  row->gotoAndStop(finished ? kAble : kDisable);
  if (use) use->gotoAndStop(finished ? kAble : kDisable);
  // Comes after the general frame choice so that the worn frame overrides "frame_able" on the use
  // clip alone. An unfinished title is never marked as worn, even if its id is the session's.
  if (finished && use && achievement->id == QXSession::currentAchievementId()) {
    use->gotoAndStop(kWorn);
    wornUse_ = use;
  }
  AchievementRowArt::showPicture(*row, *achievement, finished);
  AchievementRowArt::setBold(*row, "txt_title", achievement->appellation_name.value_or(""));
  AchievementRowArt::setBold(*row, "txt_des", achievement->appellation_description.value_or(""));
}

// Runs when the page is built and again after each change of title, so it must also clear what an
// earlier title left behind: with no worn title, the text is emptied and the picture holder loads
// an empty path.
void QXAchievementNameSubPanel::drawHeader() {
  const auto& page = mainClip();
  if (!page) return;
  const auto worn = QXAchievementSystemManager::getAchievementTempById(QXSession::currentAchievementId());
  if (worn) {
    AchievementRowArt::setBold(*page, "txt_select_achievement", worn->appellation_name.value_or(""));
    AchievementRowArt::showPicture(*page, *worn, true);
  } else {
    if (auto* text = SkinParts::field(*page, "txt_select_achievement")) text->setHtmlText("");
    if (Group* holder = SkinParts::group(*page, "mc_loader")) UIAssetLoader::load(*holder, "");
  }
}

void QXAchievementNameSubPanel::onMouseClick(Event& event) {
  // The base panel sees every click first, including those this page does not handle.
  QXSubPanel::onMouseClick(event);
  if (targetName(event) != "btn_user_achievementName") return;
  const auto row = AchievementRowArt::rowUnder(pager_.get(), event.target());
  QXAchievementSystemManager* manager = QXAchievementSystemManager::current();
  if (!row || manager == nullptr) return;
  // The button's direct parent must be the use clip. Under any other parent the request is still
  // sent, but chosenUse_ keeps its previous value.
  if (Group* use = event.target()->parent(); use != nullptr && use->name() == "mc_use_achievement")
    chosenUse_ = std::static_pointer_cast<Clip>(use->shared_from_this());
  runtime::trace(runtime::LogLevel::Info, "[ui]achievement title asked " + std::to_string(row->id));
  manager->sendUseAchievementInfoToService(row->id);
}

void QXAchievementNameSubPanel::onTitleWorn() {
  const auto worn = wornUse_.lock();
  // Both clips are held weakly, so either may have vanished since it was noted. The frames are
  // then left alone and only the header is refreshed.
  const auto chosen = chosenUse_.lock();
  if (worn && chosen) {
    // The old clip is reset before the new one is marked. If the worn title was chosen again, both
    // pointers name one clip, and this order leaves it marked as worn.
    worn->gotoAndStop(kAble);
    chosen->gotoAndStop(kWorn);
    wornUse_ = chosen;
  }
  drawHeader();
  runtime::trace(runtime::LogLevel::Info,
                 "[ui]achievement title shown " + std::to_string(QXSession::currentAchievementId()));
}

void QXAchievementNameSubPanel::onMouseOver(Event& event) {
  if (targetName(event) != "btn_achievement") return;
  if (const auto row = AchievementRowArt::rowUnder(pager_.get(), event.target())) AchievementRowArt::showTip(*row);
}

void QXAchievementNameSubPanel::onMouseOut(Event&) { QXToolTipManager::hide(); }

void QXAchievementNameSubPanel::closeComponent() {
  // The pager goes first, while the page's clips still exist, and only then does the base close.
  // It is null when the view was built without a page.
  if (pager_) pager_->destroy();
  pager_.reset();
  QXSubPanel::closeComponent();
}
