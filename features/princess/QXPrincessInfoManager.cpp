/*
 * Turns the server's princess objects into shared records and keeps them in one vector. The server
 * sends the ready ids apart from the objects, so login and push both join the two by princessId
 * while building a record. The getters scan the vector and hand out the same shared records, so a
 * change made through one of them shows everywhere.
 */
#include "features/princess/QXPrincessInfoManager.h"

#include <set>
#include <string>

#include "network/QXDownwardProtocol.h"
#include "runtime/Log.h"

using runtime::amf::Value;

namespace {
// Its address, not its value, serves as the tag that together with "this" identifies the
// registration.
const char kMeet = 0;

// Anything but an array gives an empty set, which leaves the princesses checked against it not
// ready.
std::set<std::int32_t> readyIds(const Value& list) {
  std::set<std::int32_t> ready;
  if (list.isArray())
    for (const auto& id : list.elements()) ready.insert(id.toInt());
  return ready;
}
}  // namespace

QXPrincessInfoManager::QXPrincessInfoManager() {
  // The callback keeps a bare "this", so the registration must not outlive the manager.
  bus_.registerFunction(std::to_string(QXDownwardProtocol::MEET_PRINCESS), QXFunctionId{this, &kMeet},
                        [this](const QXFunctionArgs& args) { onMeetPrincess(args.get<Value>(0)); });
}

void QXPrincessInfoManager::onRecvLoginPrincessInfo(const Value& response) {
  const std::set<std::int32_t> ready = readyIds(response["princessInfo"]);
  std::vector<std::shared_ptr<QXPrincessInfo>> list;
  if (response["princess"].isArray()) {
    for (const auto& object : response["princess"].elements()) {
      auto princess = QXPrincessInfo::createPrincessInfo(object);
      princess->setIsReady(ready.count(princess->princessId()) > 0);
      list.push_back(std::move(princess));
    }
  }
  runtime::trace(runtime::LogLevel::Info,
                 "[QXPrincessInfoManager.onRecvLoginPrincessInfo]princesses = " + std::to_string(list.size()));
  // The new list replaces the old one in one step at the end. A reply without a "princess" array
  // therefore empties the list.
  princesses_ = std::move(list);
}

void QXPrincessInfoManager::onMeetPrincess(const Value& push) {
  if (push["result"].toInt() != 888 || !push["princess"].isObject()) return;
  auto princess = QXPrincessInfo::createPrincessInfo(push["princess"]);
  princess->setIsReady(readyIds(push["princessInfo"]).count(princess->princessId()) > 0);
  runtime::trace(runtime::LogLevel::Info,
                 "[QXPrincessInfoManager.onMeetPrincess]princess " + std::to_string(princess->princessId()) + " met");
  princesses_.push_back(std::move(princess));
}

std::shared_ptr<QXPrincessInfo> QXPrincessInfoManager::getPrincessById(std::int32_t princessId) const {
  for (const auto& p : princesses_)
    if (p->princessId() == princessId) return p;
  return nullptr;
}

// Searches by userPrincessId, the key that award and skill answers carry; ready lists use
// princessId instead. Mixing the two would find the wrong record or none.
std::shared_ptr<QXPrincessInfo> QXPrincessInfoManager::getUserPrincessById(std::int32_t userPrincessId) const {
  for (const auto& p : princesses_)
    if (p->userPrincessId() == userPrincessId) return p;
  return nullptr;
}

std::vector<std::shared_ptr<QXPrincessInfo>> QXPrincessInfoManager::getReadyPrincesses() const {
  std::vector<std::shared_ptr<QXPrincessInfo>> ready;
  for (const auto& p : princesses_)
    if (p->isReady()) ready.push_back(p);
  return ready;
}

std::vector<std::shared_ptr<QXPrincessInfo>> QXPrincessInfoManager::getTempReadyPrincesses() const {
  std::vector<std::shared_ptr<QXPrincessInfo>> ready;
  for (const auto& p : princesses_)
    if (p->tempReady) ready.push_back(p);
  return ready;
}

// Example: with tempReady set on the first, third and fourth records, the first and third keep it
// and the fourth loses it.
void QXPrincessInfoManager::setAllPrincessFightOrNot() {
  std::size_t marked = 0;
  for (const auto& p : princesses_) {
    if (!p->tempReady) continue;
    if (marked < READY_LIMIT) ++marked;
    else p->tempReady = false;
  }
}
