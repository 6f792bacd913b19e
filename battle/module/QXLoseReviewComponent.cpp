/*
 * Shows what a lost battle still earned and routes the player onward. The server's answer and the
 * skin may arrive in either order: each handler records its own arrival, and the second one to run
 * draws the numbers. Applying the answer to the account does not wait for the skin. If the panel
 * goes before the answer, removeCallBacks passes the waiting on to LoseReviewReply. Button clicks
 * are told apart by target name, and most growth screens share the exit path in exitCultivateTo.
 */
#include "battle/module/QXLoseReviewComponent.h"

#include <string>

#include "battle/module/BattleSession.h"
#include "battle/module/LoseReviewReply.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "network/QXDownwardProtocol.h"
#include "runtime/display/TextBox.h"
#include "templates/QXFunctionOpenTemplate.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXUiFunction.h"

using runtime::amf::Value;
using runtime::display::TextBox;

namespace {
constexpr std::string_view kLoseReviewWho = "[QXLoseReviewComponent]";
// Only the address matters: together with `this` it identifies the registration on the bus.
const char kFailReply = 0;
constexpr std::string_view kExitCultivate = "exitCultivate";
constexpr std::string_view kExitRefreshBattle = "exitRefreshBattle";
constexpr std::string_view kWarrior = "componentWarrior";
constexpr std::string_view kWarriorClass = "QXWarriorTabPanel";
constexpr std::string_view kLoot = "componentLoot";
constexpr std::string_view kLootClass = "QXLootTabPanel";
}  // namespace

QXLoseReviewComponent::QXLoseReviewComponent(Hooks hooks) : hooks_(std::move(hooks)) {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

void QXLoseReviewComponent::registerCallBacks() {
  // This panel takes over from an earlier one that closed before its answer came.
  LoseReviewReply::dropStandIn();
  bus_.registerFunction(std::to_string(QXDownwardProtocol::FIGHT_FAIL), QXFunctionId{this, &kFailReply},
                        [this](const QXFunctionArgs& args) { onReply(args.get<Value>(0)); });
}

// The left_ flag makes this run once. A second pass could start another wait for the answer and
// wipe a fight key that a newer battle had set.
void QXLoseReviewComponent::removeCallBacks() {
  if (left_) return;
  left_ = true;
  bus_.close();
  // Nothing the lost battle earned is lost by leaving before its answer came.
  if (!reply_) LoseReviewReply::awaitAfterClose();
  BattleSession::fightKey() = "";
}

void QXLoseReviewComponent::onReply(const Value& reply) {
  if (reply_) return;  // one answer per defeat
  reply_ = reply;
  // Applied before the skin is considered, so the earnings count even if the panel never gets to
  // draw them.
  LoseReviewReply::apply(reply);
  if (ready_) showNumbers();
}

void QXLoseReviewComponent::initializeView() {
  ready_ = true;
  if (reply_) showNumbers();
  QXCompomentManager::adjustComponentPosition(*this);
}

// Needs both the skin and reply_, which it dereferences unchecked; callers test for them first. A
// text field missing from the skin is skipped.
void QXLoseReviewComponent::showNumbers() {
  const auto& skin = *mainClip();
  const auto number = [&](std::string_view name, std::string_view field) {
    if (auto* text = QXUiFunction::skinChild<TextBox>(skin, name, kLoseReviewWho))
      text->setText(std::to_string((*reply_)[field].toInt()));
  };
  number("txt_silver", "addSilver");
  number("txt_user_exp", "addExp");
  number("txt_piece", "fragmengCount");
}

void QXLoseReviewComponent::exitCultivateTo(std::string_view id, std::string_view cls, std::int32_t page,
                                            bool withPage) {
  // Running the exit key or clearing the panel may release its last other owner, so this reference
  // keeps the object alive until the method returns.
  auto keep = shared_from_this();
  QXFunctionManager::instance().executeFunction(kExitCultivate);
  // The exit key closes the panel in the game; without it the panel still goes.
  QXCompomentManager::clear(*this);
  // The page travels as a one-element array, so page 3 is sent as [3]; without a page the screen
  // gets null.
  QXCoreServices::ui().openComponent(id, cls, withPage ? Value::array({Value(page)}) : Value::null(), true,
                                     QXCompomentManager::LAYER_PARENT);
}

// A missing registry, table or row counts as open. Otherwise the main task must have reached the
// row's taskid: with taskid 30, main task 29 is still closed and 30 is open. Without the hook the
// main task counts as 0.
bool QXLoseReviewComponent::fosterOpen() const {
  auto* registry = QXTemplateDataManager::instance();
  const auto row = registry != nullptr && registry->functionOpen ? registry->functionOpen->getValue(FOSTER_FUNCTION_ID)
                                                                 : nullptr;
  if (!row) return true;
  const std::int32_t mainTask = hooks_.userMainTask ? hooks_.userMainTask() : 0;
  return row->taskid <= mainTask;
}

void QXLoseReviewComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  // Several branches close the panel and then still read hooks_, which needs the object to be
  // alive.
  auto keep = shared_from_this();
  if (name == "btn_leave") {
    QXCompomentManager::clear(*this);
    // Hooks left empty are skipped, so a panel built with the default Hooks simply closes here.
    if (hooks_.toMainUIModule) hooks_.toMainUIModule();
    if (QXSession::roomInfo() && hooks_.openTeamRoom) hooks_.openTeamRoom();
  } else if (name == "btn_again") {
    // Closing comes first because it clears the fight key; done after the restart, it could wipe
    // the key of the new battle.
    QXCompomentManager::clear(*this);
    QXFunctionManager::instance().executeFunction(kExitRefreshBattle);
  } else if (name == "btn_warrior_upgrade") {
    exitCultivateTo(kWarrior, kWarriorClass, 1);
  } else if (name == "btn_foster") {
    // Tested before exitCultivateTo, since that call would already have closed the panel.
    if (!fosterOpen()) {
      QXScrollMessage::warn(QXGlobalFunction::getLocalMessage("openFunction"));
      return;
    }
    exitCultivateTo(kWarrior, kWarriorClass, 3);
  } else if (name == "btn_enhance" || name == "btn_equip") {
    exitCultivateTo(kLoot, kLootClass, 0);
  } else if (name == "btn_warrior_summon") {
    exitCultivateTo(kWarrior, kWarriorClass, 3);
  } else if (name == "btn_vip") {
    exitCultivateTo("componentVipSystem", "QXVIPSystemComponent", 0, /*withPage=*/false);
  } else if (name == "btn_get_warrior") {
    // Bypasses exitCultivateTo, so neither the exit key nor the clearing of the panel runs and the
    // player can come back to it.
    QXCoreServices::ui().openComponent("componentOlympicShop", "ShopComponent", Value::array({Value(3)}), true,
                                       QXCompomentManager::LAYER_PARENT);
  }
}
