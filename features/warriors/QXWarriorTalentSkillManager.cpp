/*
 * Sending and answering are separate paths: the public requests only send, while the constructor
 * routes the four answer ids into onAnswer, each with its own completion key and a flag telling
 * whether the answer carries gold. The records have to be set before an answer can change them;
 * until then an answer is logged as not held, yet its key is still announced. The context slot
 * filled at construction is how current() finds the manager.
 */
#include "features/warriors/QXWarriorTalentSkillManager.h"

#include <string>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXContext.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "features/account/QXUserInfo.h"
#include "features/warriors/QXForceValuationSystem.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"

using runtime::amf::Value;
using Down = QXDownwardProtocol;
using Up = QXUpwardProtocol;

namespace {

// One such slot per context, found by its type. The null default lets current() return null when
// no manager has been entered.
struct TalentSkillSlot {
  QXWarriorTalentSkillManager* manager = nullptr;
};

// Only the addresses of these constants are used: paired with `this` they give each handler its
// own QXFunctionId. The values are never read.
const char kLock = 0, kUnlock = 0, kOpen = 0, kRandom = 0;

// Sends the rack number as given, under "pos"; the range 1 to 4 is the caller's duty.
void sendRack(std::int32_t id, std::int32_t userWarriorId, std::int32_t rack) {
  BattlePanelRequests::send(id, Value::object({{"userWarriorId", userWarriorId}, {"pos", rack}}));
}

}  // namespace

QXWarriorTalentSkillManager::QXWarriorTalentSkillManager() {
  QXContext::current().slot<TalentSkillSlot>().manager = this;
  const auto on = [this](std::int32_t id, const char* owner, std::string_view key, bool charged) {
    // The inner function copies key and charged because the parameters of `on` are gone when an
    // answer arrives. The key is only a view, so the text behind it must live as long as the
    // handlers.
    bus_.registerFunction(std::to_string(id), QXFunctionId{this, owner}, [this, key, charged](const QXFunctionArgs& args) {
      onAnswer(args.get<Value>(0), key, charged);
    });
  };
  on(Down::TALENT_LOCK, &kLock, QXGlobaldef::LOCK_TALENT_COMPLETE, false);
  on(Down::TALENT_UNLOCK, &kUnlock, QXGlobaldef::UNLOCK_TALENT_COMPLETE, false);
  on(Down::TALENT_OPEN, &kOpen, QXGlobaldef::OPEN_TALENT_RACK_COMPLETE, true);
  on(Down::TALENT_RANDOM, &kRandom, QXGlobaldef::RANDOM_TALENT_COMPLETE, true);
}

QXWarriorTalentSkillManager* QXWarriorTalentSkillManager::current() {
  auto* slot = QXContext::current().findSlot<TalentSkillSlot>();
  return slot ? slot->manager : nullptr;
}

void QXWarriorTalentSkillManager::setRecords(QXWarriorInfoManager* warriors, QXUserInfo* account) {
  warriors_ = warriors;
  account_ = account;
}

void QXWarriorTalentSkillManager::lockTalentRack(std::int32_t userWarriorId, std::int32_t rack) {
  sendRack(Up::TALENT_LOCK, userWarriorId, rack);
}
void QXWarriorTalentSkillManager::unlockTalentRack(std::int32_t userWarriorId, std::int32_t rack) {
  sendRack(Up::TALENT_UNLOCK, userWarriorId, rack);
}
void QXWarriorTalentSkillManager::openTalentRack(std::int32_t userWarriorId, std::int32_t rack) {
  sendRack(Up::TALENT_OPEN, userWarriorId, rack);
}
void QXWarriorTalentSkillManager::refreshTalents(std::int32_t userWarriorId, bool isGold) {
  BattlePanelRequests::send(Up::TALENT_RANDOM, Value::object({{"userWarriorId", userWarriorId}, {"isGold", isGold}}));
}

// Common end of all four answers. `charged` is true for open and re-roll: only then is "gold"
// read, as the new balance, and the power change shown. A lock answer therefore leaves the account
// alone.
void QXWarriorTalentSkillManager::onAnswer(const Value& answer, std::string_view key, bool charged) {
  if (charged && account_ != nullptr) account_->setGold(answer["gold"].toInt());
  const Value& warrior = answer["warrior"];
  const std::int32_t id = warrior["userWarriorId"].toInt();
  const std::string userId = QXSession::localUserID().value_or("");
  // The test also does the update, and its order matters: a null manager or an answer without a
  // warrior object stops it before updateWarriorInfo is called. The else branch uses
  // getWarriorInfo's result directly, relying on the update having just succeeded for the same id.
  if (warriors_ == nullptr || !warrior.isObject() || !warriors_->updateWarriorInfo(userId, warrior))
    runtime::trace(runtime::LogLevel::Warn, "[QXWarriorTalentSkillManager]answer for a warrior not held: " + std::to_string(id));
  else
    runtime::trace(runtime::LogLevel::Info, "[ui]talent answer " + std::string(key) + " " + std::to_string(id) + " attack " +
                                                std::to_string(warriors_->getWarriorInfo(userId, id)->appAttack()));
  // Announced after the update, so that listeners redraw from the new racks.
  QXFunctionManager::instance().executeFunction(key, id);
  if (charged) QXForceValuationSystem::showDeltaForceValue();
}
