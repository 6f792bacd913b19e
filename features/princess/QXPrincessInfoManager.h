#pragma once
// Holds the local player's princesses in arrival order: the login reply's
// ("princess": the princess objects, "princessInfo": the template ids of the
// ready ones), then each princess of a MEET_PRINCESS push (30007, result
// 888) appended. isReady changes only through the login, the meet push and
// the ready-set answer (QXPrincessTaskProxy); tempReady is the list screen's
// working copy and never reaches isReady by itself.
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/objects/QXPrincessInfo.h"
#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"

class QXPrincessInfoManager {
 public:
  // At most this many princesses go into battle.
  static constexpr std::size_t READY_LIMIT = 2;

  QXPrincessInfoManager();

  void onRecvLoginPrincessInfo(const runtime::amf::Value& response);
  void onMeetPrincess(const runtime::amf::Value& push);

  const std::vector<std::shared_ptr<QXPrincessInfo>>& getPrincessList() const { return princesses_; }
  std::shared_ptr<QXPrincessInfo> getPrincessById(std::int32_t princessId) const;
  std::shared_ptr<QXPrincessInfo> getUserPrincessById(std::int32_t userPrincessId) const;
  std::vector<std::shared_ptr<QXPrincessInfo>> getReadyPrincesses() const;
  std::vector<std::shared_ptr<QXPrincessInfo>> getTempReadyPrincesses() const;
  // The first two records with tempReady keep it, in list order; later ones lose it.
  void setAllPrincessFightOrNot();

 private:
  QXFunctionScope bus_;
  std::vector<std::shared_ptr<QXPrincessInfo>> princesses_;
};
