#include "battle/module/QXFightDataManager.h"

#include "battle/objects/RecordRevision.h"
#include "battle/module/QXBattleWarriorInfoManager.h"
#include "battle/module/QXFightPrincessInfoManager.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "network/QXDownwardProtocol.h"
#include "runtime/Log.h"

using runtime::amf::Value;

std::string QXFightDataManager::keyOf(const QXFightData& data) {
  if (data.userID && !data.userID->empty()) return *data.userID;
  return QXSession::localUserID().value_or("");
}

void QXFightDataManager::addFightData(std::shared_ptr<QXFightData> data) {
  if (!data) return;
  participants_[keyOf(*data)] = std::move(data);
  RecordRevision::touchCurrent();
}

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

void QXFightDataManager::removeAll() {
  participants_.clear();
  fightLeaderUserID_.reset();
  formulaVersion_ = 0;
  randomSeed_ = 0;
  tollageStar_ = 0;
  difficulty_ = 0;
  RecordRevision::touchCurrent();
}

void QXFightDataManager::listen(QXBattleWarriorInfoManager& warriors, QXFightPrincessInfoManager& princesses) {
  warriors_ = &warriors;
  princesses_ = &princesses;
  functions_ = std::make_unique<QXFunctionScope>();
  functions_->registerFunction<&QXFightDataManager::recvFightInfo>(std::to_string(QXDownwardProtocol::FIGHT_INFO), this);
  functions_->registerFunction<&QXFightDataManager::matchingSucceed>(
      std::to_string(QXDownwardProtocol::MATCH_SUCCEED), this);
  functions_->registerFunction<&QXFightDataManager::onUserLeaveBattle>(
      std::to_string(QXDownwardProtocol::USER_LEAVE_BATTLE), this);
}

void QXFightDataManager::addParticipant(const Value& participant) {
  auto data = std::make_shared<QXFightData>(participant);
  const std::string user = keyOf(*data);
  addFightData(data);
  if (warriors_) warriors_->addArray(user, data->warriorsArray, data->equipments);
  if (princesses_) princesses_->addArray(user, data->princessArray);
}

void QXFightDataManager::recvFightInfo(const Value& body) {
  removeAll();
  formulaVersion_ = body["formulaVersion"].toNumber();
  tollageStar_ = body["star"].toInt();
  std::vector<std::int32_t> boxes;
  const Value& list = body["boxArray"];
  for (std::size_t i = 0; list.isArray() && i < list.size(); ++i) boxes.push_back(list[i].toInt());
  boxArray_ = std::move(boxes);
  addParticipant(body);
  QXFunctionManager::instance().executeFunction(QXGlobaldef::RECV_FIGHT_INFO_COMPLETE);
}

void QXFightDataManager::matchingSucceed(const Value& body) {
  // A fight's participants stay for its whole course: a second push would tear them out under it.
  if (QXSession::isInBattleModule() && !participants_.empty()) {
    runtime::trace(runtime::LogLevel::Warn, "[QXFightDataManager]match push during a fight: ignored");
    return;
  }
  removeAll();
  QXGlobalFunction::setCurrentTollgate(body["tollgateId"].toInt(), "matchingSucceed");
  if (body.has("leaderUserId") && !body["leaderUserId"].isNullish()) fightLeaderUserID_ = body["leaderUserId"].toText();
  formulaVersion_ = body["formulaVersion"].toNumber();
  difficulty_ = body["difficulty"].toInt();
  randomSeed_ = body["randomSeed"].toNumber();
  const Value& users = body["usersInfo"];
  for (std::size_t i = 0; users.isArray() && i < users.size(); ++i) addParticipant(users[i]);
  QXFunctionManager::instance().executeFunction(QXGlobaldef::RECV_MATCH_SUCCEED_INFO_COMPLETE);
}

void QXFightDataManager::onUserLeaveBattle(const Value& body) {
  const auto found = participants_.find(body["userId"].toText());
  if (found == participants_.end()) {
    runtime::trace(runtime::LogLevel::Warn, "[QXFightDataManager]leave of a user not in the battle: " +
                                                body["userId"].toText());
    return;
  }
  found->second->isLevelBattle = true;
  if (body.has("leaderUserId") && !body["leaderUserId"].isNullish()) fightLeaderUserID_ = body["leaderUserId"].toText();
  QXFunctionManager::instance().executeFunction(QXGlobaldef::USER_LEAVE_BATTLE);
}
