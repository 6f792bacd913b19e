#pragma once
// The login-award screen both award sets share (skin "ContinuLoginReward",
// class "ContinuousLoginReward"): seven day rows of "mc_loginRewardList",
// today's claim "btn_start_trip", the membership block "mc_plant_award"
// with its VIP, Ambrit and Maloway receive buttons, the membership pages
// and "btn_close". A subclass names its set's state, gifts and requests.
//
// One claim is in flight at a time: another receive button does nothing
// until the reply (the outgoing packet would drop a second request of the
// same id anyway). A refused claim gives its button back; a reply stores
// the set's fields and redraws the screen from them. When all four awards
// of the set are taken the screen closes and the activity info opens.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"
#include "ui/QXBaseComponent.h"

class QXContinuLoginTemplate;
class QXUserInfo;

class LoginRewardScreen : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN_MOVIE = "ContinuLoginReward";
  static constexpr std::string_view SKIN_CLASS = "ContinuousLoginReward";
  static constexpr int DAY_ROWS = 7;
  // Membership award types of the membership claim.
  static constexpr std::int32_t VIP = 1, AMBRIT = 2, MALOWAY = 3;

  // What a set's screen reads of its state.
  struct AwardSet {
    std::int32_t daysAwarded = 0;
    bool dayTaken = false;
    double lastAwardMs = 0;
    bool vipTaken = false;
    bool ambritTaken = false;
    bool malowayTaken = false;
    bool allTaken() const { return dayTaken && vipTaken && ambritTaken && malowayTaken; }
  };

  // How day row INDEX (from 0) looks: its frame, and its status clip's frame
  // when shown (only today's row shows one).
  struct DayRowLook {
    std::string frame;
    bool statusShown = false;
    std::string statusFrame;
  };
  static DayRowLook dayRowLook(int index, std::int32_t daysAwarded, bool dayTaken);

  explicit LoginRewardScreen(QXUserInfo* account);

  // The request a claim is waiting for, 0 when none.
  std::int32_t claimInFlight() const { return inFlight_; }

 protected:
  virtual std::string_view screenId() const = 0;
  virtual AwardSet awardSet() const = 0;
  virtual std::int32_t dayGift(const QXContinuLoginTemplate& row) const = 0;
  virtual std::int32_t dayRequest() const = 0;
  virtual std::int32_t memberRequest() const = 0;
  // The reply's fields into the set's state (the reward sync has run).
  virtual void takeDayReply(const runtime::amf::Value& reply) = 0;
  virtual void takeMemberReply(const runtime::amf::Value& reply) = 0;

  void registerCallBacks() override;
  void removeCallBacks() override;
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void draw();
  void drawDayRows(const AwardSet& set);
  void drawMemberBlock(const AwardSet& set);
  void claim(Node* button, std::int32_t request, runtime::amf::Value body);
  void givePressedBack();
  void onReply(std::int32_t request, const runtime::amf::Value& reply);
  void onRefused(std::int32_t request);
  void openPage(std::string_view address);

  QXUserInfo* account_;
  QXFunctionScope bus_;
  std::int32_t inFlight_ = 0;
  std::weak_ptr<Node> pressed_;
};
