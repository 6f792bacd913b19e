#pragma once
// Holds the local player's princesses, filled from the login reply
// ("princess": the princess objects, "princessInfo": the template ids of the
// ready ones), in the reply's order.
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/objects/QXPrincessInfo.h"
#include "runtime/amf/Value.h"

class QXPrincessInfoManager {
 public:
  QXPrincessInfoManager() = default;

  void onRecvLoginPrincessInfo(const runtime::amf::Value& response);
  const std::vector<std::shared_ptr<QXPrincessInfo>>& getPrincessList() const { return princesses_; }
  std::shared_ptr<QXPrincessInfo> getPrincessById(std::int32_t princessId) const;
  std::vector<std::shared_ptr<QXPrincessInfo>> getReadyPrincessList() const;

 private:
  std::vector<std::shared_ptr<QXPrincessInfo>> princesses_;
};
