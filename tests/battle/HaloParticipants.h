#pragma once
// The participants of a fight as the princess halos read them: each one's
// fight data and princesses (user princess id, princess id, halo point),
// installed as the battle's record sources while it lives.
#include <initializer_list>
#include <memory>

#include "battle/module/QXBattleRecordSources.h"
#include "battle/module/QXFightData.h"
#include "battle/module/QXFightDataManager.h"
#include "battle/module/QXFightPrincessInfoManager.h"
#include "runtime/amf/Value.h"

namespace battletest {

struct HaloParticipants {
  HaloParticipants() { QXBattleWarriorSources::install(std::make_shared<QXBattleRecordSources>(fightData, princesses)); }
  ~HaloParticipants() { QXBattleWarriorSources::install(nullptr); }
  HaloParticipants(const HaloParticipants&) = delete;
  HaloParticipants& operator=(const HaloParticipants&) = delete;

  void add(const char* user, std::initializer_list<runtime::amf::Value> list) {
    fightData.addFightData(
        std::make_shared<QXFightData>(runtime::amf::Value::object({{"userId", runtime::amf::Value(user)}})));
    princesses.addArray(user, runtime::amf::Value::array(list));
  }
  void clear() {
    fightData.removeAll();
    princesses.removeAll();
  }
  static runtime::amf::Value princess(int userPrincessId, int princessId, int haloPoint) {
    using runtime::amf::Value;
    return Value::object({{"userPrincessId", Value(userPrincessId)},
                          {"princessId", Value(princessId)},
                          {"skill3Point", Value(haloPoint)}});
  }

  QXFightDataManager fightData;
  QXFightPrincessInfoManager princesses;
};

}  // namespace battletest
