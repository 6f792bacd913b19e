/*
 * Runs the adventure main screen, which has two tab pages and a bar for energy and the fight
 * cool-down. Opening picks a permitted tab, settles an expired cool-down and draws the bar from
 * the shared account. Purchases go out as requests after the gold confirmation and change nothing
 * here; the bar is redrawn when the matching bus message arrives. The count-down timers belong to
 * the account, so the screen lends them its text field and takes it back on closing.
 */
#include "features/adventure/screens/QXNewWorldMapComponent.h"

#include <string>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "data/QXFormulaUtil.h"
#include "enum/GoldConsumptionType.h"
#include "features/account/QXUserInfo.h"
#include "features/adventure/AdventureProgress.h"
#include "features/adventure/screens/AdventureServices.h"
#include "features/adventure/screens/QXRandomAdvetureSubPanel.h"
#include "features/adventure/screens/QXSingleAdventureSubPanel.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/amf/Value.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "templates/QXGlobalFunction.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGoldCommonUtil.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXToolTip.h"
#include "ui/QXUiFunction.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;

namespace {
// Only the addresses count. They must stay separate variables, because the registrations share the
// same this and differ by these addresses alone.
const char kState = 0, kCoolDown = 0, kBought = 0, kRecovered = 0;

}  // namespace

QXNewWorldMapComponent::QXNewWorldMapComponent() {
  setAssetId(std::string(SKIN_FILE));
  setAssetName(std::string(SKIN_CLASS));
  // The order fixes the tab numbers: 0 is the story page and 1 the random page. initializeView
  // relies on this when it locks tab 1.
  setDataList({{QXSubPanelInfo::of<QXSingleAdventureSubPanel>(), std::string(SKIN_FILE), std::string(STORY_PAGE_CLASS)},
               {QXSubPanelInfo::of<QXRandomAdvetureSubPanel>(), std::string(QXRandomAdvetureSubPanel::SKIN_FILE),
                std::string(QXRandomAdvetureSubPanel::SKIN_CLASS)}});
}

void QXNewWorldMapComponent::registerCallBacks() {
  stateKey_.registerFunction(CHANGE_WORLD_MAP_STATE, QXFunctionId{this, &kState}, [this](const QXFunctionArgs& args) {
    // A call whose first argument is not a bool leaves the bar as it is.
    if (Group* bar = functionBar(); bar && args.holds<bool>(0)) bar->setVisible(args.get<bool>(0));
  });
}

void QXNewWorldMapComponent::removeCallBacks() {
  stateKey_.close();
  // These registrations are made in initializeView, not in registerCallBacks, but they end here
  // with the others.
  bus_.close();
}

Group* QXNewWorldMapComponent::functionBar() const {
  return mainClip() ? dynamic_cast<Group*>(mainClip()->childByName("mc_func")) : nullptr;
}

void QXNewWorldMapComponent::initializeView() {
  // A tab the screen does not have opens the story page.
  const std::int32_t asked = data().isArray() && data().size() > 0 ? data()[0].toInt() : 0;
  // With two pages, a request for tab 1 stands, while 5 or -1 becomes 0.
  initViewIndex = asked >= 0 && static_cast<std::size_t>(asked) < dataList().size() ? asked : 0;
  const std::int32_t open = QXFormulaUtil::runFormulaInt("limit_random_open_tollgate");
  // With a limit of 12, a count of 11 keeps the random page locked and a count of 12 opens it.
  const bool randomLocked = AdventureProgress::countSet(QXSession::tollgateList(), open) < open;
  // A locked page must not be the first one shown, so a request for it falls back to the story
  // page. Its menu item is disabled further down, after the base class has set up the view.
  if (randomLocked && initViewIndex == 1) initViewIndex = 0;
  clearRunOutCoolDown();
  drawEnergy();
  QXTabPanel::initializeView();
  QXUserInfo* account = AdventureServices::current().account;
  if (Group* bar = functionBar(); bar && account && account->energyRecoveryCountTimer) {
    // The account's timer writes the remaining time straight into this field. closeComponent
    // detaches the field again, because the timer does not end with the screen.
    if (auto* field = dynamic_cast<TextBox*>(bar->childByName("txt_recover_time")))
      account->energyRecoveryCountTimer->setShowObject(std::dynamic_pointer_cast<TextBox>(field->shared_from_this()));
  }
  if (randomLocked) setMenuItemEnable(1, false);
  bus_.registerFunction(QXGlobaldef::FIGHT_COOL_DOWN_COMPLETE, QXFunctionId{this, &kCoolDown},
                        [this](const QXFunctionArgs&) { clearRunOutCoolDown(); });
  bus_.registerFunction(QXGlobaldef::BUY_ENERGY_RESPONSE, QXFunctionId{this, &kBought},
                        [this](const QXFunctionArgs&) { drawEnergy(); });
  bus_.registerFunction(QXGlobaldef::ENERGY_RECOVERY_COMPLETE, QXFunctionId{this, &kRecovered},
                        [this](const QXFunctionArgs&) { drawEnergy(); });
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]adventure main screen shown");
}

// Called on opening and on the completion message, so a cool-down that ran out while the screen
// was closed is settled too. A timer with time left is not touched.
void QXNewWorldMapComponent::clearRunOutCoolDown() {
  QXUserInfo* account = AdventureServices::current().account;
  if (account == nullptr || !account->fightCoolTimeCountTimer) return;
  // An interval of 0 or less counts as run out; the timer is then stopped and the account marked
  // ready to fight.
  if (account->fightCoolTimeCountTimer->interval() <= 0) {
    account->fightCoolTimeCountTimer->clear();
    account->fightCoolTimeCountTimer->close();
    account->fightCoolStatus = true;
  }
}

void QXNewWorldMapComponent::drawEnergy() {
  const QXUserInfo* account = AdventureServices::current().account;
  Group* bar = functionBar();
  if (account == nullptr || bar == nullptr) return;
  if (auto* energy = dynamic_cast<TextBox*>(bar->childByName("txt_energy")))
    energy->setText(std::to_string(account->energy) + "/" + std::to_string(account->maxEnergy));
  // Energy may exceed the maximum: 120 of 100 counts as full just like 100 of 100. A full bar also
  // takes the mouse input away from the icon.
  const bool full = account->energy >= account->maxEnergy;
  if (auto* icon = dynamic_cast<Clip*>(bar->childByName("mc_energyIcon"))) {
    if (full) icon->gotoAndStop(std::string_view("frame_disabled"));
    else icon->play();
    icon->setMouseEnabled(!full);
    icon->setMouseChildren(!full);
  }
  if (Node* tip = bar->childByName("mc_energy_tip")) tip->setVisible(account->energy < QXGlobaldef::FIGHT_ENERGY_NUMBER);
  const std::string price = std::to_string(account->buyEnergyPrice) + QXCoreServices::localMessage("gold") +
                            QXCoreServices::localMessage("buyonepointofEnergy");
  const bool recovering = account->energyRecoveryTime() > 0;
  for (const char* name : {"txt_recover_time", "txt_re_tip"})
    if (Node* field = bar->childByName(name)) field->setVisible(recovering);
  if (auto* buyTip = dynamic_cast<TextBox*>(bar->childByName("txt_buy_tip"))) {
    // The limit message appears only when energy is full and no recovery time is left. At 40 of
    // 100, or at 100 of 100 with recovery time remaining, the price is shown.
    const std::string text = recovering || !full ? price : QXCoreServices::localMessage("energyHasReachedUpperLimit");
    buyTip->setHtmlText(QXUiFunction::boldHtml(text));
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]adventure energy " + std::to_string(account->energy) + "/" +
                                              std::to_string(account->maxEnergy));
}

void QXNewWorldMapComponent::buyEnergy() {
  const QXUserInfo* account = AdventureServices::current().account;
  if (account == nullptr) return;
  const std::int32_t limit =
      QXFormulaUtil::runFormulaInt("buy_energy_num", {{"vip_lv", account->vipLvl()}});
  // At or past the limit the server would refuse: nothing is sent.
  if (!mayBuyEnergy(account->buyEnergyNum, limit)) {
    QXScrollMessage::warn(QXCoreServices::localMessage("buyNumLimit"));
    return;
  }
  // The request leaves only from the callback given to consumeGold. That callback captures
  // nothing, so it does not depend on this screen still being there. The new energy is drawn on
  // BUY_ENERGY_RESPONSE.
  QXGoldCommonUtil::consumeGold(account->buyEnergyPrice, QXGlobalFunction::goldConsumTips(GoldConsumptionType::ENERGY_COST),
                                [] { BattlePanelRequests::send(QXUpwardProtocol::BUY_ENERGY, Value::object({})); });
}

void QXNewWorldMapComponent::clearCoolDown() {
  // The price comes from the same formula as the tooltip of the button, so both name the same
  // amount.
  QXGoldCommonUtil::consumeGold(QXFormulaUtil::runFormulaInt("fight_cool_down"),
                                QXGlobalFunction::goldConsumTips(GoldConsumptionType::FIGHT_COOLTIME),
                                [] { BattlePanelRequests::send(QXUpwardProtocol::FIGHT_COOL_DOWN, Value::object({})); });
}

void QXNewWorldMapComponent::onMouseClick(Event& event) {
  // The base class gets the click first, whatever its target; the two purchase buttons are handled
  // in addition.
  QXTabPanel::onMouseClick(event);
  const std::string_view name = targetName(event);
  if (name == "btn_energyIcon") buyEnergy();
  else if (name == "btn_coolTimerIcon") clearCoolDown();
}

void QXNewWorldMapComponent::onMouseOver(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_coolTimerIcon") {
    QXToolTip::showSimpleTextTip(std::to_string(QXFormulaUtil::runFormulaInt("fight_cool_down")) + QXCoreServices::localMessage("goldReset"),
                                 false);
  } else if (name == "txt_energy") {
    QXToolTip::showTextTip({QXCoreServices::localMessage("everyHourandahalfrecovery"),
                            QXCoreServices::localMessage("useEnergy")},
                           false);
  }
}

void QXNewWorldMapComponent::onMouseOut(Event&) { QXToolTip::hide(); }

void QXNewWorldMapComponent::closeComponent() {
  // Read before the base class closes the panel. A negative index means no page to remember, and
  // the earlier choice is kept.
  const int shown = viewIndex();
  QXTabPanel::closeComponent();
  if (shown >= 0) QXSession::autoPopAdventureType() = shown;
  if (QXUserInfo* account = AdventureServices::current().account) {
    if (account->fightCoolTimeCountTimer) {
      // The timers stay with the account after the screen has gone, so the callbacks and text
      // fields set on them are cleared here.
      account->fightCoolTimeCountTimer->setOnComplete(nullptr);
      account->fightCoolTimeCountTimer->setShowObject(nullptr);
      account->fightCoolTimeCountTimer->setOnSecond(nullptr);
    }
    if (account->energyRecoveryCountTimer) account->energyRecoveryCountTimer->setShowObject(nullptr);
  }
}
