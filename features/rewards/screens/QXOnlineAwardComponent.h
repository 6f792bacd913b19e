#pragma once
// The online-award screen ("componentOnlineAward", skin "OperatePanel" /
// "OnlineAwardPanel"): one bar row an online award (current, taken or still
// to come) with its gift, and a count-down from the icon's seconds; once it
// has run out "btn_award" claims the current award (20058 {"id"}). The reply
// goes to the reward sync, names the next award and its minutes, restarts
// the icon's count-down and closes the screen. Without a current award
// (currentOnlineId 0) nothing can be claimed.
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/QXCountDownTimer.h"
#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"
#include "ui/QXBaseComponent.h"

class QXUserInfo;

class QXOnlineAwardComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN_MOVIE = "OperatePanel";
  static constexpr std::string_view SKIN_CLASS = "OnlineAwardPanel";

  explicit QXOnlineAwardComponent(QXUserInfo* account);

  // The frame of bar row INDEX for the current index and the taken flags.
  static std::string_view rowFrame(int index, int current, bool taken);
  bool countedDown() const { return countedDown_; }

 protected:
  void registerCallBacks() override;
  void removeCallBacks() override;
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void drawBar();
  void onCountedDown();
  void onReply(const runtime::amf::Value& reply);

  QXUserInfo* account_;
  QXFunctionScope bus_;
  std::shared_ptr<QXCountDownTimer> countdown_;
  bool countedDown_ = false;
};
