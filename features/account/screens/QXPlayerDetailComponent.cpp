/*
 * Shows another player's card once both its skin and its data are present. open() passes the user
 * id and a request flag as component arguments, takeData() reads them, and sendRequest() asks the
 * server only when the manager does not already hold the card. update() is the gate: it runs when
 * the skin is ready and again on the manager's event, showing a waiting bar until fill() can run.
 * A timer started by the first update() closes the screen if the card does not come in time.
 */
#include "features/account/screens/QXPlayerDetailComponent.h"

#include "battle/module/BattlePanelRequests.h"
#include "battle/objects/BitmapDataFactory.h"
#include "battle/objects/BmdLoader.h"
#include "battle/objects/UIAssetLoader.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "features/account/QXPlayerDetailInfoManager.h"
#include "features/account/hud/HudMenu.h"
#include "features/account/screens/ManorScreenServices.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/display/TextBox.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXLootTemplate.h"
#include "templates/QXPrincessTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXToolTipManager.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;
using SkinParts::group;

namespace {
// Its address, paired with the component pointer, identifies the registration on the bus.
const char kDetailUpdate = 0;

// Read afresh on each call and null when no manager is installed, so callers test it or must
// already know that it exists.
QXPlayerDetailInfoManager* cards() { return ManorScreenServices::current().playerDetails; }

// Each row i of a list clip shows entry i, or hides without one.
template <class Entry, class Paint>
void fillRows(const Group* list, std::string_view prefix, const std::vector<Entry>& entries, Paint paint) {
  if (list == nullptr) return;
  // With two entries and five rows, rows 0 and 1 are painted and rows 2 to 4 hidden. Entries
  // beyond the skin's rows are not shown.
  for (std::size_t i = 0; i < list->numChildren(); ++i) {
    Group* row = group(*list, std::string(prefix) + std::to_string(i));
    if (row == nullptr) continue;
    row->setVisible(i < entries.size());
    if (i < entries.size()) paint(*row, entries[i]);
  }
}

// The index of a row named prefix + index that holds the node, or -1.
int rowIndexOf(const Node* node, std::string_view prefix) {
  for (; node != nullptr; node = node->parent()) {
    const std::string& name = node->name();
    // The size test demands at least one character after the prefix. For "mc_warrior_", a node
    // named mc_warrior_3 gives 3, while mc_warriorList does not match and the climb continues.
    if (name.size() > prefix.size() && name.starts_with(prefix)) return std::atoi(name.c_str() + prefix.size());
  }
  return -1;
}
}  // namespace

QXPlayerDetailComponent::QXPlayerDetailComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(PANEL_CLASS));
}

// The unnamed flag has no effect. This route may ask the server, whereas the tollgate route passes
// false and depends on a card that reaches the manager some other way.
void QXPlayerDetailComponent::showCurrentPlayerDetailInfo(const std::string& userId, bool) { open(userId, true); }

void QXPlayerDetailComponent::showTollgateClearancePlayerDetailInfo(const std::string& userId) { open(userId, false); }

void QXPlayerDetailComponent::open(const std::string& userId, bool request) {
  auto screen = QXCompomentManager::open<QXPlayerDetailComponent>(
      ComponentType::COMPONENT_PLAYER_DETAIL, Value::array({Value(userId), Value(request), Value(false)}));
  // A playerId_ that is already set means the screen has taken its data, so opening it again
  // neither switches the player nor sends another request.
  if (!screen || !screen->playerId_.empty()) return;
  screen->takeData();
  if (screen->request_) screen->sendRequest();
}

void QXPlayerDetailComponent::registerCallBacks() {
  // The event's arguments are ignored because update() looks the card up by playerId_; news about
  // a different player therefore cannot put the wrong card on screen.
  bus_.registerFunction(QXPlayerDetailInfoManager::PLAYER_DETAIL_INFO, QXFunctionId{this, &kDetailUpdate},
                        [this](const QXFunctionArgs&) { update(); });
}

// Reads by position what open() packed, so the order of the two must match: index 0 is the user id
// and index 1 the request flag.
void QXPlayerDetailComponent::takeData() {
  playerId_ = data()[std::size_t{0}].toText();
  request_ = data()[std::size_t{1}].toBool();
}

void QXPlayerDetailComponent::sendRequest() {
  if (cards() != nullptr && cards()->getPlayerDetailInfo(playerId_)) return;
  BattlePanelRequests::send(QXUpwardProtocol::PLAYER_DETAIL_INFO, Value::object({{"userId", Value(playerId_)}}));
}

void QXPlayerDetailComponent::initializeView() {
  QXBaseComponent::initializeView();
  // The panel stays hidden until fill() has written the card into it.
  if (mainClip()) mainClip()->setVisible(false);
  // This call covers a card that was there before the skin; the bus callback covers one that comes
  // after it.
  update();
}

void QXPlayerDetailComponent::update() {
  // Only the first call creates the timer, so repeated updates do not prolong the wait.
  if (!giveUp_) {
    giveUp_ = std::make_unique<runtime::Timer>(QXCoreServices::loop(), WAIT_TIME, 1);
    // The handle is kept so that a filled or closed card can drop it before stopping the timer.
    giveUpDone_ = giveUp_->onComplete([this] { giveUp(); });
    giveUp_->start();
  }
  const auto card = cards() != nullptr ? cards()->getPlayerDetailInfo(playerId_) : nullptr;
  if (!isLoadComplete() || !mainClip() || !card) {
    showWaitingBar(true);
    return;
  }
  hideWaitBar();
  giveUpDone_.reset();
  // The timer is stopped but not destroyed, so a later refill finds giveUp_ set and starts no new
  // wait.
  if (giveUp_) giveUp_->stop();
  fill(*card);
  QXFunctionManager::instance().executeFunction(QXGlobaldef::UPDATE_PLAYER_ACHIEVEMENT_INFO, card);
}

void QXPlayerDetailComponent::fill(const QXPlayerDetailInfo& card) {
  // The parameter is only a reference, so the card is looked up again and held in shown_, which
  // onMouseOver() reads later. cards() is not null here because update() has just obtained the
  // card from it.
  const auto keep = cards()->getPlayerDetailInfo(playerId_);
  shown_ = keep;
  const Group& panel = *mainClip();
  SkinParts::setText(panel, "txt_playerName", card.playerName);
  SkinParts::setText(panel, "txt_level", std::to_string(card.playerLevel));
  SkinParts::setText(panel, "txt_fight_cap", std::to_string(card.fightCapacity));
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  fillRows(group(panel, "mc_princessList"), "mc_Princess_", card.princessInfoList, [&](Group& row, const auto& princess) {
    SkinParts::setText(row, "txt_level", std::to_string(princess->lvl()));
    const auto tpl = registry && registry->princessLoader ? registry->princessLoader->getValue(princess->princessId()) : nullptr;
    // A princess without a template row still triggers a load, with an empty path.
    if (Group* avatar = group(row, "mc_avatar"))
      UIAssetLoader::load(*avatar, tpl ? QXGlobalFunction::getDirectoryVersion(QXGlobaldef::PRINCESS_ASSETS_ID,
                                                                             static_cast<double>(tpl->assets_id),
                                                                             QXGlobaldef::ASSET_TYPE_GIF)
                                       : std::string());
  });
  // A warrior supplies its own asset id, so this list needs no template lookup, unlike the
  // princesses and the loot.
  fillRows(group(panel, "mc_warriorList"), "mc_warrior_", card.warriorInfoList, [&](Group& row, const auto& warrior) {
    SkinParts::setText(row, "txt_level", std::to_string(warrior->lvl()));
    if (Group* avatar = group(row, "mc_avatar"))
      BmdLoader::load(*avatar, BitmapDataFactory::getBitmapDataByType(QXGlobaldef::WARRIORS_ASSETS_ID,
                                                                      std::to_string(warrior->getAssetsID())));
  });
  fillRows(group(panel, "mc_lootList"), "mc_loot_", card.lootInfoList, [&](Group& row, const QXLootInfo& loot) {
    const auto tpl = registry && registry->lootLoader ? registry->lootLoader->getValue(loot.lootId) : nullptr;
    if (Group* picture = group(row, "mc_loot"))
      UIAssetLoader::load(*picture, tpl ? QXGlobalFunction::getDirectoryVersion(QXGlobaldef::DECORATION_ASSETS_ID,
                                                                              static_cast<double>(tpl->assets_id),
                                                                              QXGlobaldef::ASSET_TYPE_GIF)
                                        : std::string());
  });
  mainClip()->setVisible(true);
  filled_ = true;
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]player card " + card.playerID + " " + card.playerName + " level " +
                                              std::to_string(card.playerLevel) + " warriors " +
                                              std::to_string(card.warriorInfoList.size()));
}

// Runs from the timer when no card could be shown within WAIT_TIME. The player gets a scrolling
// warning because the screen itself is closed.
void QXPlayerDetailComponent::giveUp() {
  runtime::trace(runtime::LogLevel::Warn, "[ui]player card " + playerId_ + " did not arrive");
  QXCoreServices::ui().scrollWarn(QXCoreServices::localMessage("playerDetailTimeout"));
  QXCompomentManager::close(ComponentType::COMPONENT_PLAYER_DETAIL);
}

void QXPlayerDetailComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_close") {
    QXCompomentManager::close(ComponentType::COMPONENT_PLAYER_DETAIL);
  } else if (name == "btn_achievment_compare") {
    HudMenu::openScreen("componentAchievementSystem", "QXAchievementTabPanel", Value::array({Value(2)}));
  }
}

void QXPlayerDetailComponent::onMouseOver(Event& event) {
  // Before the first fill and after closing there is no card to describe.
  if (!shown_) return;
  const std::string_view name = targetName(event);
  if (name == "btn_princess") {
    const int i = rowIndexOf(event.target(), "mc_Princess_");
    // The sign is tested before the cast, because -1 as a size_t would be a huge index. The upper
    // bound is needed since the index comes from a clip's name, not from the card.
    if (i >= 0 && static_cast<std::size_t>(i) < shown_->princessInfoList.size())
      QXToolTipManager::showPrincessTip(*shown_->princessInfoList[static_cast<std::size_t>(i)]);
  } else if (name == "btn_warrior") {
    const int i = rowIndexOf(event.target(), "mc_warrior_");
    if (i >= 0 && static_cast<std::size_t>(i) < shown_->warriorInfoList.size())
      QXToolTipManager::showWarriorTip(*shown_->warriorInfoList[static_cast<std::size_t>(i)]);
  }
}

void QXPlayerDetailComponent::onMouseOut(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_princess" || name == "btn_warrior" || name == "btn_loot") QXToolTipManager::hide();
}

void QXPlayerDetailComponent::closeComponent() {
  QXBaseComponent::closeComponent();
  // The bus and timer callbacks capture this, so both are shut off on closing. The timer may never
  // have been created, hence the test before stop().
  bus_.close();
  giveUpDone_.reset();
  if (giveUp_) giveUp_->stop();
  giveUp_.reset();
  shown_.reset();
}
