#include "features/warriors/QXWarriorInfoManager.h"

#include "core/QXSession.h"
#include "runtime/Log.h"
#include "templates/QXWarriorSkinTemplate.h"
#include "templates/QXWarriorTemplate.h"
#include "templates/RegistryLookup.h"

namespace {
const std::vector<std::shared_ptr<QXWarriorInfo>> NO_WARRIORS;

std::string localUser() { return QXSession::localUserID().value_or(""); }
}  // namespace

void QXWarriorInfoManager::onRecvLoginWarriorInfo(const runtime::amf::Value& response) {
  std::vector<std::shared_ptr<QXWarriorInfo>> list;
  if (response["warriors"].isArray()) {
    for (const auto& object : response["warriors"].elements()) {
      auto warrior = QXWarriorInfo::createWarriorInfo(object);
      warrior->startTimer(warrior->initTrainTime);
      warrior->startFestTimer();
      list.push_back(std::move(warrior));
    }
  }
  std::vector<std::shared_ptr<QXWarriorSkinTemplate>> skins;
  if (response["statuary"].isArray()) {
    for (const auto& id : response["statuary"].elements())
      skins.push_back(tables::lookup(&QXTemplateDataManager::warriorSkinLoader, id.toInt()));
  }
  runtime::trace(runtime::LogLevel::Info, "[QXWarriorInfoManager.onRecvLoginWarriorInfo]warriors = " +
                                              std::to_string(list.size()));
  // The records replaced stop counting, so that none announces for a warrior no list holds.
  if (const auto* old = getWarriorInfoList(localUser())) {
    for (const auto& w : *old) {
      if (w->countDownTimer) w->countDownTimer->closeNotCall();
      if (w->festTimer) w->festTimer->closeNotCall();
    }
  }
  userWarriorInfoListMap_[localUser()] = std::move(list);
  userWarriorSkinListMap_[localUser()] = std::move(skins);
}

const std::vector<std::shared_ptr<QXWarriorInfo>>* QXWarriorInfoManager::getWarriorInfoList(
    std::string_view userId) const {
  const auto found = userWarriorInfoListMap_.find(userId);
  return found == userWarriorInfoListMap_.end() ? nullptr : &found->second;
}

const std::vector<std::shared_ptr<QXWarriorInfo>>& QXWarriorInfoManager::localList() const {
  const auto* list = getWarriorInfoList(localUser());
  return list != nullptr ? *list : NO_WARRIORS;
}

std::shared_ptr<QXWarriorInfo> QXWarriorInfoManager::getWarriorInfo(std::string_view userId,
                                                                     std::int32_t userWarriorId) const {
  if (const auto* list = getWarriorInfoList(userId))
    for (const auto& w : *list)
      if (w->userWarriorID() == userWarriorId) return w;
  return nullptr;
}

std::shared_ptr<QXWarriorInfo> QXWarriorInfoManager::getItemByUserWarriorId(std::int32_t userWarriorId) const {
  return getWarriorInfo(localUser(), userWarriorId);
}

std::shared_ptr<QXWarriorInfo> QXWarriorInfoManager::getItemById(std::int32_t warriorId) const {
  for (const auto& w : localList())
    if (w->warriorID() == warriorId) return w;
  return nullptr;
}

std::vector<std::shared_ptr<QXWarriorInfo>> QXWarriorInfoManager::activeWarriorList() const {
  std::vector<std::shared_ptr<QXWarriorInfo>> active;
  for (const auto& w : localList()) {
    const auto row = w->getTemplate();
    if (!row) continue;
    if (row->type == QXWarriorTemplate::NO_FEST_WARRIOR ||
        (row->type == QXWarriorTemplate::FEST_WARRIOR &&
         (w->impression() >= row->impression_threshold || row->isActive()))) {
      active.push_back(w);
    }
  }
  return active;
}

std::vector<std::shared_ptr<QXWarriorInfo>> QXWarriorInfoManager::getRecruitList() const {
  std::vector<std::shared_ptr<QXWarriorInfo>> ready;
  for (const auto& w : activeWarriorList())
    if (w->isReady()) ready.push_back(w);
  return ready;
}

void QXWarriorInfoManager::addWarriorSkinList(std::string_view userId,
                                              std::vector<std::shared_ptr<QXWarriorSkinTemplate>> rows) {
  userWarriorSkinListMap_[std::string(userId)] = std::move(rows);
}

std::vector<std::shared_ptr<QXWarriorSkinTemplate>> QXWarriorInfoManager::getWarriorSkinList(
    std::string_view userId) const {
  const auto found = userWarriorSkinListMap_.find(userId);
  return found == userWarriorSkinListMap_.end() ? std::vector<std::shared_ptr<QXWarriorSkinTemplate>>{} : found->second;
}
