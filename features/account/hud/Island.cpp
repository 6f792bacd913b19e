/*
 * Drives one island clip: a click either warns that the island is closed or opens the feature
 * chosen by its id. The open_ flag alone decides which, and the overlay merely follows it.
 * playOpen sets the flag from the animation's completion callback, then tells the owner through
 * onOpened_. dispose has to run while the object still exists, because the click and animation
 * callbacks both hold a raw this.
 */
#include "features/account/hud/Island.h"

#include "core/QXCoreServices.h"
#include "core/IGameUi.h"
#include "features/account/hud/HudMenu.h"
#include "features/adventure/QXArenaInfoManager.h"
#include "runtime/Log.h"
#include "runtime/display/Event.h"
#include "templates/QXFunctionOpenTemplate.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXIslandTemplate.h"
#include "templates/QXTemplateDataManager.h"

namespace {
constexpr std::int32_t kIslandTeamFunctionRow = 14;
}

Island::Island(std::shared_ptr<runtime::display::Clip> clip, std::int32_t islandId)
    : mc_(std::move(clip)), islandId_(islandId) {
  // With no registry, loader or row, template_ stays null; openLvl then gives 0 and closedWarning
  // leaves the name out.
  if (const QXTemplateDataManager* registry = QXTemplateDataManager::instance(); registry && registry->islandLoader)
    template_ = registry->islandLoader->getValue(islandId);
  if (!mc_) return;
  mc_->stop();
  mc_->setHandCursor(true);
  mcEffect_ = HudMenu::clipIn(*mc_, "mc_effect");
  if (mcEffect_) mcEffect_->stop();
  if (auto* button = mc_->childByName("btn_island")) button->setMouseEnabled(false);
  press_ = mc_->on(runtime::display::EventType::Click, [this](runtime::display::Event&) { onPress(); });
}

std::int32_t Island::openLvl() const { return template_ ? template_->open_lvl : 0; }

void Island::open() {
  open_ = true;
  if (mcEffect_) mcEffect_->setVisible(false);
}

void Island::close() {
  open_ = false;
  if (!mcEffect_) return;
  // The overlay goes back to its first frame before it shows, since an earlier opening may have
  // left it elsewhere.
  mcEffect_->gotoAndStop(1);
  mcEffect_->setVisible(true);
}

void Island::playOpen() {
  // Without an overlay there is nothing to animate: the island opens at once and onOpened_ is not
  // called.
  if (!mcEffect_) {
    open();
    return;
  }
  mcEffect_->setVisible(true);
  opening_.play(*mcEffect_, "frame_start", [this] {
    mcEffect_->setVisible(false);
    mcEffect_->gotoAndStop("frame_start");
    // The flag is set before onOpened_ runs, so the owner's callback already sees isOpen() as
    // true.
    open_ = true;
    runtime::trace(runtime::LogLevel::Info, "[ui]island " + std::to_string(islandId_) + " opened");
    if (onOpened_) onOpened_();
  });
}

void Island::dispose() {
  // Cancelling comes first because the pending callback would still touch mcEffect_ and call
  // onOpened_.
  opening_.cancel();
  press_.reset();
  if (mc_) mc_->stop();
}

std::string Island::closedWarning() const {
  const std::string name = template_ && template_->name ? *template_->name : std::string();
  // The three parts are joined without separators: name "Harbour" and level 12 give "Harbour12"
  // followed by the local message.
  return name + std::to_string(openLvl()) + QXCoreServices::localMessage("zidongkaifang");
}

void Island::onPress() {
  if (!open_) {
    QXCoreServices::ui().scrollWarn(closedWarning());
    return;
  }
  switch (islandId_) {
    case 1: HudMenu::openScreen("componentLootDeco", "LootDecorateComponent"); break;
    case 2: HudMenu::openScreen("componentWarriorNew", "WarriorComponent"); break;
    case 3: {
      const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
      // A missing registry, loader or row leaves row null, which gives the same warning as a team
      // function that has not started.
      const auto row = registry && registry->functionOpen ? registry->functionOpen->getValue(kIslandTeamFunctionRow) : nullptr;
      if (row && QXGlobalFunction::teamIsStart(*row)) HudMenu::openScreen("componentChannelList", "QXChannelListComponent");
      else QXCoreServices::ui().scrollWarn(QXCoreServices::localMessage("teamIsOpen"));
      break;
    }
    case 4: QXArenaInfoManager::sendAreanInfoToService(); break;
    case 5: HudMenu::openScreen("componentPoolVow", "QXPoolVowPanle"); break;
    default: break;
  }
}
