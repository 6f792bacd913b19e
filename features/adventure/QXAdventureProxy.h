#pragma once
// The adventure proxy: reads the server's answers of the adventure requests
// for the whole run. Made once by the proxy registry at start-up; its bus
// registrations live as long as it does.
//
// The fight-key answer (20010, delivered only with result 888) becomes a
// QXFightKeyInfo; the granted tollgate and key go into the battle session.
// With autoRandom the proxy executes "fightCoolDownComplete" first, then, in
// every case, "enterFightKeyComplete" with the record as its one argument
// (the entry application decides whether a battle starts).
//
// The award answer (20018) is applied to the account given by setAccount
// (gold, silver, energy, experience, manor level, equipment fragments, the
// pending-award flag cleared, each change announced on the bus), then
// "kkkkkk" is executed with the answer's small-tollgate update flag, on
// which the battle-reward screen routes the player.
#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"

class QXFightKeyInfo;
class QXUserInfo;

class QXAdventureProxy {
 public:
  QXAdventureProxy();
  QXAdventureProxy(const QXAdventureProxy&) = delete;
  QXAdventureProxy& operator=(const QXAdventureProxy&) = delete;

  // The answer's fields, read by name; a missing field keeps the record's default.
  static QXFightKeyInfo readFightKeyInfo(const runtime::amf::Value& body);
  // The account the award answer changes (the registry's; none in a test that does not care).
  void setAccount(QXUserInfo* account) { account_ = account; }

 private:
  void onEnterFightKey(const runtime::amf::Value& body);
  void onToAward(const runtime::amf::Value& body);

  QXUserInfo* account_ = nullptr;

  QXFunctionScope functions_;
};
