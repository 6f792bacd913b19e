/*
 * Turns the login reply into princess records and answers lookups over them. The reply names the
 * ready princesses in a separate id list, which is joined to the records by princessId while they
 * are built; the lookups then hand out shared pointers to the same records.
 */
#include "features/warriors/QXPrincessInfoManager.h"

#include <set>
#include <string>

#include "runtime/Log.h"

void QXPrincessInfoManager::onRecvLoginPrincessInfo(const runtime::amf::Value& response) {
  // Collected before the records are built, since each record looks up its id here; repeated ids
  // collapse in the set.
  std::set<std::int32_t> ready;
  if (response["princessInfo"].isArray())
    for (const auto& id : response["princessInfo"].elements()) ready.insert(id.toInt());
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
  // Replaces the former list as a whole, so a reply without a "princess" array leaves it empty.
  // The move comes after the log line, which still reads the size.
  princesses_ = std::move(list);
}

std::shared_ptr<QXPrincessInfo> QXPrincessInfoManager::getPrincessById(std::int32_t princessId) const {
  for (const auto& p : princesses_)
    if (p->princessId() == princessId) return p;
  return nullptr;
}

std::vector<std::shared_ptr<QXPrincessInfo>> QXPrincessInfoManager::getReadyPrincessList() const {
  std::vector<std::shared_ptr<QXPrincessInfo>> ready;
  for (const auto& p : princesses_)
    if (p->isReady()) ready.push_back(p);
  return ready;
}
