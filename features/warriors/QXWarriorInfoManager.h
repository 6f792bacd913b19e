#pragma once
// Holds the warriors of each user id (in practice the local player's) and
// the owned warrior skins. The login merge fills it (onRecvLoginWarriorInfo:
// "warriors" and "statuary" of the merged reply); the lists and lookups
// below answer the screens, the main scene and the combat-power valuation.
// Every list is a new array in the manager's order (the login's order).
//
// It also hears the meeting push (MEET_WARRIOR 30006) and shows one contract
// popup per newly met warrior, one after another, never during a battle (a
// run of popups, lockShowIndenture), and the cultivation and skin answers.
// Answers naming a warrior the player does not hold change nothing.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "features/warriors/QXWarriorInfo.h"
#include "runtime/amf/Value.h"

class QXWarriorSkinTemplate;
class QXUserInfo;

class QXWarriorInfoManager {
 public:
  // Opens the first-meeting contract popup for a template id; the callback
  // runs once when that popup (or the one already open in its place) closes.
  using MeetPopup = std::function<void(std::int32_t warriorTempId, std::function<void()> onClose)>;

  QXWarriorInfoManager();
  QXWarriorInfoManager(const QXWarriorInfoManager&) = delete;
  QXWarriorInfoManager& operator=(const QXWarriorInfoManager&) = delete;

  void onRecvLoginWarriorInfo(const runtime::amf::Value& response);
  // MEET_WARRIOR 30006: new warriors are appended and queued for their popup;
  // a warrior already held only takes the new impression.
  void onMeetWarrior(const runtime::amf::Value& push);
  // Starts a run of meeting popups unless one is under way.
  void lockShowIndenture();
  void setMeetPopup(MeetPopup open) { meetPopup_ = std::move(open); }
  // The account the cultivation answers charge.
  void setAccount(QXUserInfo* account) { account_ = account; }
  int lockState() const { return lockState_; }
  std::size_t meetQueueSize() const { return meetWarriors_.size(); }

  void cultivateWarrior(std::int32_t userWarriorId, std::int32_t devType);
  void cultivateOperate(std::int32_t userWarriorId, std::int32_t opType);
  // A talent answer's "warrior" for that user: the warrior's racks are
  // replaced (the old cool-down stopped without its completion) and its
  // talents set, so that its shown attack and speed follow. A warrior not
  // held is left alone; returns whether one was found.
  bool updateWarriorInfo(std::string_view userId, const runtime::amf::Value& warrior);
  void buyWarriorSkinRequest(std::int32_t userWarriorId, std::int32_t typeSize);
  void wearWarriorSkinRequest(std::int32_t userWarriorId, std::int32_t typeSize);

  // That user's list itself, or null.
  const std::vector<std::shared_ptr<QXWarriorInfo>>* getWarriorInfoList(std::string_view userId) const;
  std::shared_ptr<QXWarriorInfo> getWarriorInfo(std::string_view userId, std::int32_t userWarriorId) const;
  std::shared_ptr<QXWarriorInfo> getItemByUserWarriorId(std::int32_t userWarriorId) const;
  std::shared_ptr<QXWarriorInfo> getItemById(std::int32_t warriorId) const;
  // Ordinary warriors, and festival warriors won over or whose festival runs.
  std::vector<std::shared_ptr<QXWarriorInfo>> activeWarriorList() const;
  // The active warriors in the battle list.
  std::vector<std::shared_ptr<QXWarriorInfo>> getRecruitList() const;
  // Active warriors at full impression, battle-list warriors first (stable).
  std::vector<std::shared_ptr<QXWarriorInfo>> getFullImpressionWarriors() const;
  // Active warriors at full impression that are not in the battle list.
  std::vector<std::shared_ptr<QXWarriorInfo>> getFullImpNotReadyWarriors() const;
  std::vector<std::shared_ptr<QXWarriorInfo>> getNonRecruitList() const;
  // Every local warrior, active or not, of that recruit type.
  std::vector<std::shared_ptr<QXWarriorInfo>> getWarriorsByType(std::int32_t recruitType) const;

  void addWarriorSkinList(std::string_view userId, std::vector<std::shared_ptr<QXWarriorSkinTemplate>> rows);
  std::vector<std::shared_ptr<QXWarriorSkinTemplate>> getWarriorSkinList(std::string_view userId) const;

 private:
  const std::vector<std::shared_ptr<QXWarriorInfo>>& localList() const;
  void showNextIndenture();
  void onCultivate(const runtime::amf::Value& answer);
  void onCultivateOp(const runtime::amf::Value& answer);
  void onSkin(const runtime::amf::Value& answer, bool bought);

  QXFunctionScope bus_;
  MeetPopup meetPopup_;
  QXUserInfo* account_ = nullptr;
  int lockState_ = 0;
  std::deque<std::shared_ptr<QXWarriorInfo>> meetWarriors_;

  std::map<std::string, std::vector<std::shared_ptr<QXWarriorInfo>>, std::less<>> userWarriorInfoListMap_;
  std::map<std::string, std::vector<std::shared_ptr<QXWarriorSkinTemplate>>, std::less<>> userWarriorSkinListMap_;
};
