/*
 * Turns three server messages into the participants of one battle and the values they share. Fight
 * info and a match push take the same path: wipe the old fight, read the shared values, measure
 * the lists against the caps, then either keep a refusal reason or build every participant and
 * pass its warriors and princesses to the two holders. The completion key runs last in both
 * outcomes, so its handlers find either filed participants or a reason. A leave push only updates
 * what is already filed.
 */
#include "battle/module/QXFightDataManager.h"

#include <algorithm>

#include "battle/objects/RecordRevision.h"
#include "battle/module/QXBattleWarriorInfoManager.h"
#include "battle/module/QXFightPrincessInfoManager.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "network/QXDownwardProtocol.h"
#include "runtime/Log.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXTollgateTemplate.h"
#include "templates/RegistryLookup.h"

using runtime::amf::Value;

// The local user's id stands in for a missing or empty one, so two participants without an id
// share a key and the later one replaces the earlier.
std::string QXFightDataManager::keyOf(const QXFightData& data) {
  if (data.userID && !data.userID->empty()) return *data.userID;
  return QXSession::localUserID().value_or("");
}

// A null pointer is ignored and does not count as a change of the records' inputs.
void QXFightDataManager::addFightData(std::shared_ptr<QXFightData> data) {
  if (!data) return;
  // std::move is only a cast here: the pointer is emptied inside the assignment, after keyOf has
  // read the data through it.
  participants_[keyOf(*data)] = std::move(data);
  RecordRevision::touchCurrent();
}

// The map's transparent comparison lets a string_view be looked up without building a string; an
// unknown id gives null.
std::shared_ptr<QXFightData> QXFightDataManager::getFightData(std::string_view userId) const {
  const auto found = participants_.find(userId);
  return found == participants_.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<QXFightData>> QXFightDataManager::getFightDataList(bool excludeLocal) const {
  const std::string local = QXSession::localUserID().value_or("");
  std::vector<std::shared_ptr<QXFightData>> list;
  for (const auto& [user, data] : participants_)
    if (!excludeLocal || user != local) list.push_back(data);
  return list;
}

std::vector<std::string> QXFightDataManager::getUserIdList() const {
  std::vector<std::string> users;
  for (const auto& [user, data] : participants_) users.push_back(user);
  return users;
}

bool QXFightDataManager::getPopularStarEffect() const {
  for (const auto& [user, data] : participants_)
    if (data->isPrivilege) return true;
  return false;
}

// Also forgets an earlier refusal, so the next message is judged afresh. The warrior and princess
// holders are not emptied from here.
void QXFightDataManager::removeAll() {
  participants_.clear();
  fightLeaderUserID_.reset();
  formulaVersion_ = 0;
  randomSeed_ = 0;
  tollageStar_ = 0;
  difficulty_ = 0;
  refusal_.reset();
  RecordRevision::touchCurrent();
}

void QXFightDataManager::refuse(std::string why) {
  runtime::trace(runtime::LogLevel::Warn, "[QXFightDataManager]refused: " + why);
  refusal_ = std::move(why);
}

// Gives the reason for the first list above its cap, or nothing when all fit. A field that is not
// an array passes. With 65 warriors the result is "a participant with 65 warriors (at most 64)",
// while exactly 64 are accepted.
std::optional<std::string> QXFightDataManager::overCap(const Value& participant) {
  const struct {
    const char* key;
    std::size_t cap;
  } lists[] = {{"warriors", MAX_WARRIORS}, {"equipments", MAX_EQUIPMENTS}, {"princess", MAX_PRINCESSES}};
  for (const auto& list : lists) {
    const Value& entries = participant[list.key];
    if (entries.isArray() && entries.size() > list.cap)
      return "a participant with " + std::to_string(entries.size()) + " " + list.key + " (at most " +
             std::to_string(list.cap) + ")";
  }
  return std::nullopt;
}

// A tollgate can lower the limit but not raise it: need_user_num 3 gives 3, and 12 is cut to 8. An
// id of 0 or below skips the table and gives 8.
std::size_t QXFightDataManager::participantCap(std::int32_t tollgateId) {
  const auto row = tollgateId > 0 ? tables::lookup(&QXTemplateDataManager::tollgateLoader, tollgateId) : nullptr;
  if (row && row->need_user_num > 0) return std::min<std::size_t>(row->need_user_num, MAX_PARTICIPANTS);
  return MAX_PARTICIPANTS;
}

void QXFightDataManager::listen(QXBattleWarriorInfoManager& warriors, QXFightPrincessInfoManager& princesses) {
  // The holders are set before the handlers are registered, because addParticipant silently skips
  // a holder that is still null.
  warriors_ = &warriors;
  princesses_ = &princesses;
  functions_ = std::make_unique<QXFunctionScope>();
  functions_->registerFunction<&QXFightDataManager::recvFightInfo>(std::to_string(QXDownwardProtocol::FIGHT_INFO), this);
  functions_->registerFunction<&QXFightDataManager::matchingSucceed>(
      std::to_string(QXDownwardProtocol::MATCH_SUCCEED), this);
  functions_->registerFunction<&QXFightDataManager::onUserLeaveBattle>(
      std::to_string(QXDownwardProtocol::USER_LEAVE_BATTLE), this);
}

// The key is worked out once and used for all three stores, so warriors and princesses stand under
// the same id as the fight data even when the message named none.
void QXFightDataManager::addParticipant(const Value& participant) {
  auto data = std::make_shared<QXFightData>(participant);
  const std::string user = keyOf(*data);
  addFightData(data);
  if (warriors_) warriors_->addArray(user, data->warriorsArray, data->equipments);
  if (princesses_) princesses_->addArray(user, data->princessArray);
}

void QXFightDataManager::recvFightInfo(const Value& body) {
  // Must come before the reads below, since it would reset the values they store.
  removeAll();
  formulaVersion_ = body["formulaVersion"].toNumber();
  tollageStar_ = body["star"].toInt();
  std::vector<std::int32_t> boxes;
  const Value& list = body["boxArray"];
  // The array test sits in the loop condition, so a missing list leaves an empty vector, which
  // still differs from the "no answer yet" state of boxArray_.
  for (std::size_t i = 0; list.isArray() && i < list.size(); ++i) boxes.push_back(list[i].toInt());
  boxArray_ = std::move(boxes);
  if (auto why = overCap(body)) {
    refuse(std::move(*why));
  } else {
    addParticipant(body);
  }
  QXFunctionManager::instance().executeFunction(QXGlobaldef::RECV_FIGHT_INFO_COMPLETE);
}

// While the battle module is open, a refused match blocks a further push just as a filed one does.
// Outside the module each push replaces the fight before it.
void QXFightDataManager::matchingSucceed(const Value& body) {
  // A fight's participants stay for its whole course: a second push would tear them out under it.
  if (QXSession::isInBattleModule() && (!participants_.empty() || refusal_)) {
    runtime::trace(runtime::LogLevel::Warn, "[QXFightDataManager]match push during a fight: ignored");
    return;
  }
  removeAll();
  // Set before the size checks, so the current tollgate changes even when the match is then
  // refused.
  QXGlobalFunction::setCurrentTollgate(body["tollgateId"].toInt(), "matchingSucceed");
  if (body.has("leaderUserId") && !body["leaderUserId"].isNullish()) fightLeaderUserID_ = body["leaderUserId"].toText();
  formulaVersion_ = body["formulaVersion"].toNumber();
  difficulty_ = body["difficulty"].toInt();
  randomSeed_ = body["randomSeed"].toNumber();
  const Value& users = body["usersInfo"];
  const std::size_t count = users.isArray() ? users.size() : 0;
  // The whole message is measured before the first participant is built, so a late oversized
  // member cannot leave a half-filled fight. The member count comes first, and the scan stops at
  // the first reason: 3 members under a cap of 2 give "a match of 3 members (at most 2)" and no
  // member's lists are looked at.
  std::optional<std::string> why;
  if (const std::size_t cap = participantCap(body["tollgateId"].toInt()); count > cap)
    why = "a match of " + std::to_string(count) + " members (at most " + std::to_string(cap) + ")";
  for (std::size_t i = 0; !why && i < count; ++i) why = overCap(users[i]);
  if (why) {
    refuse(std::move(*why));
  } else {
    for (std::size_t i = 0; i < count; ++i) addParticipant(users[i]);
  }
  QXFunctionManager::instance().executeFunction(QXGlobaldef::RECV_MATCH_SUCCEED_INFO_COMPLETE);
}

void QXFightDataManager::onUserLeaveBattle(const Value& body) {
  const auto found = participants_.find(body["userId"].toText());
  if (found == participants_.end()) {
    runtime::trace(runtime::LogLevel::Warn, "[QXFightDataManager]leave of a user not in the battle: " +
                                                body["userId"].toText());
    return;
  }
  // The member stays in the map, so lookups and lists still return it, now with this flag set.
  found->second->isLevelBattle = true;
  if (body.has("leaderUserId") && !body["leaderUserId"].isNullish()) fightLeaderUserID_ = body["leaderUserId"].toText();
  QXFunctionManager::instance().executeFunction(QXGlobaldef::USER_LEAVE_BATTLE);
}
