/*
 * Carries an online team fight from the open main scene into battle: a leader's begin request goes
 * out at most once, and the match event calls the same callback for a leader and a waiting member.
 */
#include "game/TeamFightRoad.h"

#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "network/QXConnectionManager.h"
#include "network/QXSendPackage.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"

namespace {
// Only its address is used, paired with `this` as the function id; the value is not read.
const char kRoadEntry = 0;
}

TeamFightRoad::TeamFightRoad(bool leader, std::function<void()> enterBattle)
    : leader_(leader), enterBattle_(std::move(enterBattle)) {
  bus_.registerFunction(QXGlobaldef::RECV_MATCH_SUCCEED_INFO_COMPLETE, QXFunctionId{this, &kRoadEntry},
                        [this](const QXFunctionArgs&) {
                          runtime::trace(runtime::LogLevel::Info, "[qxgame]team fight matched: entering the battle");
                          if (enterBattle_) enterBattle_();
                        });
}

void TeamFightRoad::onMainScene() {
  if (begun_) return;
  // Set before the link is checked, so a leader without a connection is warned once and later
  // calls do nothing.
  begun_ = true;
  if (!leader_) return;
  const auto& link = QXSession::nonFightConnectionManager();
  if (!link) {
    runtime::trace(runtime::LogLevel::Warn, "[qxgame]team fight not begun: no game connection");
    return;
  }
  QXSendPackage::send(*link, QXUpwardProtocol::TEAM_GAME_BEGIN_FIGHT, runtime::amf::Value::object());
}
