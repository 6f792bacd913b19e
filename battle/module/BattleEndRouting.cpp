/*
 * Turns the end of a fight into its server messages and the screen that follows. The first
 * reported end wins: it stops what still runs, then boss and trials fights send their own message
 * whatever the result, and other fights split into won and lost. A won fight that is neither
 * online nor random may play end dialogs before the reward. The hooks are optional and are tested
 * before use.
 */
#include "battle/module/BattleEndRouting.h"

#include "battle/module/BattleMessages.h"
#include "battle/module/BattleSession.h"
#include "battle/scene/QXScene.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "enum/ComponentType.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "templates/QXTollgateTemplate.h"

using runtime::amf::Value;

namespace {
void logEnd(const std::string& text) { runtime::trace(runtime::LogLevel::Info, "[battle]" + text); }
}  // namespace

void BattleEndRouting::send(std::int32_t id, const std::optional<Value>& body) {
  logEnd("end message " + std::to_string(id));
  BattleMessages::send(id, body);
}

void BattleEndRouting::stopBattle() {
  if (hooks_.stopPreloader) hooks_.stopPreloader();
  if (hooks_.showPointer) hooks_.showPointer();
  QXProxyTimerManager::defaultInstance().clearTimer();
  const std::vector<std::string> screens = {std::string(ComponentType::COMPONENT_SHORTCUT),
                                            std::string(ComponentType::COMPONENT_PLAYER_DETAIL)};
  // The hook replaces the real UI call and does not add to it, so the screens are closed by one of
  // the two.
  if (hooks_.closeScreens) {
    hooks_.closeScreens(screens);
  } else {
    QXCoreServices::ui().closeComponentList(screens);
  }
}

bool BattleEndRouting::fightEnd(bool won, const std::shared_ptr<QXScene>& scene) {
  if (ended_) {
    logEnd(std::string("second end (") + (won ? "won" : "lost") + ") ignored");
    return false;
  }
  // Set before any hook or message runs, so an end reported from inside one of them is already
  // refused.
  ended_ = true;
  const int tick = QXScene::currentTick();
  logEnd(std::string("end ") + (won ? "won" : "lost") + " at tick " + std::to_string(tick));
  stopBattle();
  const auto row = BattleSession::getTollgateTemplate();
  const int type = row ? BattleSession::typeOf(*row) : 0;
  if (type == BattleSession::FIGHT_TYPE_BOSS_FIGHT) {
    // The damage is the local user's own, read from the scene's statistics; without a scene it is
    // sent as 0.
    const double hurt = scene ? scene->battleSceneData().getUserDamageStatistics(
                                    QXSession::localUserID().value_or(""))
                              : 0.0;
    send(QXUpwardProtocol::BOSS_BATTLE_END, Value::object({{"hurtValue", hurt}, {"battleState", won}}));
    return true;
  }
  if (type == BattleSession::FIGHT_TYPE_TRIALS_FIGHT) {
    // The body is built from the scene, so without one no message goes out, yet the end still
    // counts as accepted.
    if (scene) send(QXUpwardProtocol::CLASS_TRIALS_END, BattleMessages::trialsEndBody(*scene));
    return true;
  }
  if (won) {
    routeWon(scene);
  } else {
    routeLost();
  }
  return true;
}

void BattleEndRouting::popupReward(std::int32_t life) {
  logEnd("reward with " + std::to_string(life) + " lives");
  QXFunctionManager::instance().executeFunction(QXGlobaldef::POPUP_BATTLE_REWARD, true, life);
}

// The order of the checks matters: an online fight returns before the reward is reached, and a
// random fight gets its reward without looking for dialogs.
void BattleEndRouting::routeWon(const std::shared_ptr<QXScene>& scene) {
  const std::int32_t life = scene ? scene->getCurrentLife() : 0;
  if (BattleSession::isOnlineFight()) {
    send(QXUpwardProtocol::ONLINE_FIGHT_OVER, Value::object({{"fightResult", true}}));
    QXFunctionManager::instance().executeFunction(TEAM_BATTLE_ONE_OVER);
    return;
  }
  if (BattleSession::isRandomFight()) return popupReward(life);
  const auto row = BattleSession::getTollgateTemplate();
  const auto dialogs = row ? row->getEndDialogTemplateList() : std::nullopt;
  // The reward waits for the last dialog; the life is the one at the end.
  auto done = [this, life] {
    if (QXSession::battleEnd()) popupReward(life);
  };
  if (row && dialogs && !dialogs->empty() && hooks_.playEndDialogs) return hooks_.playEndDialogs(*row, done);
  // With no row, no dialogs or no hook to play them, the same check and reward run at once.
  done();
}

// An online defeat sends two messages, the online result first and then the general failure; other
// defeats send only the second.
void BattleEndRouting::routeLost() {
  if (BattleSession::isOnlineFight()) send(QXUpwardProtocol::ONLINE_FIGHT_OVER, Value::object({{"fightResult", false}}));
  send(QXUpwardProtocol::FIGHT_FAIL);
  const bool opened = hooks_.openScreen ? hooks_.openScreen(LOSE_REVIEW_ID, LOSE_REVIEW_CLASS) : false;
  // Cleared after the messages and the review request, so code they run can still read the key,
  // and cleared whether or not the review opened.
  BattleSession::fightKey().clear();
  if (!opened) {
    logEnd("no defeat review to open");
    if (hooks_.noLoseReview) hooks_.noLoseReview();
  }
}
