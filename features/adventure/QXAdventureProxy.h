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
#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"

class QXFightKeyInfo;

class QXAdventureProxy {
 public:
  QXAdventureProxy();
  QXAdventureProxy(const QXAdventureProxy&) = delete;
  QXAdventureProxy& operator=(const QXAdventureProxy&) = delete;

  // The answer's fields, read by name; a missing field keeps the record's default.
  static QXFightKeyInfo readFightKeyInfo(const runtime::amf::Value& body);

 private:
  void onEnterFightKey(const runtime::amf::Value& body);

  QXFunctionScope functions_;
};
