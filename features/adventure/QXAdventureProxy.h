#pragma once
// The adventure proxy: reads the server's answers of the adventure requests
// for the whole run. Made once by the proxy registry at start-up; its bus
// registrations live as long as it does. Handlers run only for answers with
// result 888; a missing number reads 0, a missing flag false, a missing
// list as none.
//
//   20010 fight key      -> battle session key and tollgate, the fight
//                           cool-down; "fightCoolDownComplete" (automatic
//                           random fights only), "enterFightKeyComplete" (record)
//   20018 award          -> progress lists, currencies, slots, items, loots,
//                           energy, cool-down; ENERGY_RECOVERY_COMPLETE (only
//                           while the adventure screen is open),
//                           "upateExpBarInfo", "kkkkkk" (small-tollgate flag),
//                           "fightCoolDownComplete"
//   20020 clearance      -> a QXTollgateBaseInfo, stored and announced
//   20011 random offer   -> the session's offer; its not-improved flag
//   20032 / 20033 / 20134 / 20181 -> energy, cool-down, random-fight counts
//   20025, 30017 are passed on; 31004 is accepted and ignored.
//
// The award's cool-down is applied once, from the answer: a run-out
// cool-down (0 s or less) ends as "may fight" whatever the answer's flag.
// The manor level is set once, from "manor_lv"; the tollgate's level-up row
// only sets the session's level-up flag.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"

class QXAdventureInfoManager;
class QXFightKeyInfo;
class QXPlayerDetailInfoManager;
class QXUserInfo;

class QXAdventureProxy {
 public:
  // What the answers change; a missing one is skipped.
  struct Records {
    QXUserInfo* account = nullptr;
    QXAdventureInfoManager* adventureInfo = nullptr;
    QXPlayerDetailInfoManager* playerDetails = nullptr;
    // Rows of "updateItems" / "preference" for the warehouse and "updateLoots" for the loot store.
    std::function<void(const runtime::amf::Value& rows)> updateItems;
    std::function<void(const runtime::amf::Value& rows)> addLoots;
  };

  QXAdventureProxy();
  QXAdventureProxy(const QXAdventureProxy&) = delete;
  QXAdventureProxy& operator=(const QXAdventureProxy&) = delete;

  void setRecords(Records records) { records_ = std::move(records); }

  // LOOK_RECENT_CLEARANCE 20020 {"custom_Id"} on the game connection.
  void lootRecentClearance(std::int32_t customsId);

  // The answer's fields, read by name; a missing field keeps the record's default.
  static QXFightKeyInfo readFightKeyInfo(const runtime::amf::Value& body);
  // Eight flags a byte, most significant bit first; anything but bytes gives none.
  static std::vector<bool> flagsOfBytes(const runtime::amf::Value& bytes);

 private:
  void onEnterFightKey(const runtime::amf::Value& body);
  void onToAward(const runtime::amf::Value& body);
  void onLookRecentClearance(const runtime::amf::Value& body);
  void onRandomTollgates(const runtime::amf::Value& body);
  void onBuyEnergy(const runtime::amf::Value& body);
  void onFightCoolDown(const runtime::amf::Value& body);
  void onFightFirstBatch(const runtime::amf::Value& body);
  void onBuyRandomTollgatesCount(const runtime::amf::Value& body);
  void onBeginTeamFight(const runtime::amf::Value& body);
  void onFestPassedSmallAward(const runtime::amf::Value& body);
  void onOtherUserInfo(const runtime::amf::Value& body);

  // The account's cool-down pair and its count-down from an answer.
  void setFightCool(std::int32_t seconds, bool status);

  Records records_;
  QXFunctionScope functions_;
};
