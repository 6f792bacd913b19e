#pragma once
// Tab 0 of the warrior screen, the battle roster (skin "WarriorRecruitSubPanel"):
// one warrior's card, the list of warriors that can be put ready, the strip
// of battle slots with the ready warriors, the two extra slots sold for
// gold, and the links to the meeting screen and the rename popup. It sends
// its requests through the warrior proxy and redraws only when their answers
// come on the bus; the ready list is the manager's once, then the page's own.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"
#include "runtime/display/Geometry.h"
#include "ui/QXSubPanel.h"

class QXCommonTileList;
class QXUserInfo;
class QXWarriorInfo;
class QXWarriorInfoManager;
class QXWarriorInfoProxy;

class QXWarriorRecruitSubPanel : public QXSubPanel {
 public:
  static constexpr std::string_view SKIN = "WarriorRecruitSubPanel";
  static constexpr std::string_view STATE_RECRUIT = "stateRecruit";
  static constexpr std::string_view STATE_FIRE = "stateFire";
  static constexpr std::string_view STATE_SENDGIFT = "stateSendGift";
  static constexpr std::string_view ALREADY_OPEN = "alreadyOpen";
  static constexpr std::string_view BUY_SOLT = "buySolt";
  static constexpr std::string_view LOCK = "lock";
  static constexpr std::size_t MAX_READY = 8;

  // One battle slot as drawn: a ready warrior's index, or a kind and its icon.
  struct Slot {
    std::optional<std::size_t> warrior;
    std::string data;  // ALREADY_OPEN, BUY_SOLT or LOCK when no warrior
    std::string icon;  // "costGold", "lock5", "lock10", "lock20" or ""
    bool operator==(const Slot&) const = default;
  };
  // The strip of `slots` clips with `ready` warriors, `bought` slots bought
  // and `base` slots given by the manor level.
  static std::vector<Slot> battleSlots(int slots, std::size_t ready, int bought, int base);

  // The action clip and tip of a shown warrior.
  struct Action {
    std::string_view state;     // STATE_RECRUIT, STATE_FIRE or STATE_SENDGIFT
    bool enabled = false;
    std::string tipKey;         // local message, or empty
    bool operator==(const Action&) const = default;
  };
  static Action actionFor(std::int32_t recordState, bool inTraining, std::size_t readyCount, std::int32_t needLevel,
                          std::int32_t manorLvl);

  QXWarriorRecruitSubPanel();
  ~QXWarriorRecruitSubPanel() override;
  void closeComponent() override;

  const std::shared_ptr<QXWarriorInfo>& curWarriorInfo() const { return curWarriorInfo_; }
  const std::vector<std::shared_ptr<QXWarriorInfo>>& recruitWarriorList() const { return recruitWarriorList_; }
  std::string_view curState() const { return curState_; }

 protected:
  void initializeView() override;
  void registerCallBacks() override;
  void removeCallBacks() override;
  void onMouseClick(Event& event) override;
  void onMouseOver(Event& event) override;
  void onMouseOut(Event& event) override;

 private:
  void onRecruited(const std::shared_ptr<QXWarriorInfo>& warrior);
  void onFired(const std::shared_ptr<QXWarriorInfo>& warrior);
  void onGift(const std::shared_ptr<QXWarriorInfo>& warrior);
  void onFestivalEnd(const std::shared_ptr<QXWarriorInfo>& warrior);
  void onRenamed(const std::shared_ptr<QXWarriorInfo>& warrior);

  void updateBattleWarriorList();
  void setRecruitWarriorData(const std::shared_ptr<QXWarriorInfo>& warrior);
  void clearRecruitView();
  void showFirstOfPage();
  void setWarriorName(const QXWarriorInfo& warrior);
  void setWarriorBodyAnimation(const QXWarriorInfo& warrior);
  void clearFigure();
  void setProgressValue(std::int32_t value, std::int32_t maximum);
  void setAction(const Action& action);
  void clickSlot(runtime::display::Node& button);
  std::shared_ptr<QXWarriorInfo> warriorOfEntry(const runtime::amf::Value& entry) const;
  runtime::amf::Value entryOf(const QXWarriorInfo& warrior);

  QXWarriorInfoManager* warriors_ = nullptr;
  QXWarriorInfoProxy* proxy_ = nullptr;
  QXUserInfo* account_ = nullptr;
  std::shared_ptr<QXWarriorInfo> curWarriorInfo_;
  std::vector<std::shared_ptr<QXWarriorInfo>> recruitWarriorList_;
  std::unique_ptr<QXCommonTileList> allWarriorList_;
  // The list's entry of each warrior, kept so that the list finds it again.
  std::vector<runtime::amf::Value> entries_;
  std::vector<Slot> slots_;
  std::string_view curState_ = STATE_SENDGIFT;
  runtime::display::Point figureFoot_;
  QXFunctionScope bus_;
};
