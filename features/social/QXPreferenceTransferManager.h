#pragma once
// Bird trips: the trip slots from the login's "tripRequests", the four trip
// requests (20080 start, 20081 open a slot, 20082 take an award, 20083 answer
// friends' requests) and their answers, and the friends' trip request ids
// kept on the account (at most MAX_TRIP_AWARD_COUNT): 20090 appends until
// the list is full, 30013 puts a new id first and drops the last of a full
// list. No screen sends the requests; the handlers keep the records current.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "features/social/QXTripPreferenceInfo.h"
#include "runtime/amf/Value.h"

class QXItemInfoManager;
class QXUserInfo;

class QXPreferenceTransferManager {
 public:
  static constexpr std::string_view TRIP_REQUEST_COMPLETE = "tripRequestComplete";
  static constexpr std::string_view OPEN_TRIP_SLOT_COMPLETE = "openTripSlotComplete";
  static constexpr std::string_view TRIP_RESPONSE_COMPLETE = "openResponseComplete";
  static constexpr std::string_view FRIEND_TRIP_REQUEST_IDS = "friendTripRequestIds";
  static constexpr std::string_view TRIP_AWARD_COMPLETE = "tripAwardComplete";
  // Above this many helps a day the server says so.
  static constexpr std::int32_t HELP_LIMIT = 200;

  QXPreferenceTransferManager();
  void setStores(QXUserInfo* account, QXItemInfoManager* items);

  void startBirdTrip(std::int32_t preferenceId, std::int32_t pos, std::int32_t tripType);
  void openTripBird();
  void obtainTripAward(std::int32_t pos);
  void getTripEventAward(const std::vector<std::string>& tripRequestIds);

  // The login's slots, in its order.
  void fillFromLogin(const runtime::amf::Value& tripRequests);
  const std::vector<std::shared_ptr<QXTripPreferenceInfo>>& tripInfoList() const { return tripInfoList_; }
  const runtime::amf::Value& awardSilverList() const { return awardSilverList_; }
  // The last slot of that position, or null.
  std::shared_ptr<QXTripPreferenceInfo> getInfoByPos(std::int32_t pos) const;
  bool hasAwardTripInfo() const;
  bool hasFreeTripInfo() const;

  void onTripStarted(const runtime::amf::Value& body);
  void onSlotOpened(const runtime::amf::Value& body);
  void onTripResponse(const runtime::amf::Value& body);
  void onFriendsTripRequestIds(const runtime::amf::Value& body);
  void onNewTripRequest(const runtime::amf::Value& body);

 private:
  bool open() const;

  std::vector<std::shared_ptr<QXTripPreferenceInfo>> tripInfoList_;
  runtime::amf::Value awardSilverList_ = runtime::amf::Value::array({});
  QXUserInfo* account_ = nullptr;
  QXItemInfoManager* items_ = nullptr;
  QXFunctionScope bus_;
};
