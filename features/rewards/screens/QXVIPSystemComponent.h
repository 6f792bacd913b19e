#pragma once
// The VIP screen ("componentVipSystem", skin "VIPSystemPanel"): the
// player's game VIP level, what is left to recharge for the next level with
// its progress bar, the privileges of every level one page a level (page 1,
// level 0, shows the introduction with the login-award clip instead), and
// the buttons to the recharge screen, the gift code and the login awards.
// "updateRecharge" rebuilds it; "loginRewardReceived" redraws the
// login-award clip.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "ui/QXBaseComponent.h"
#include "ui/QXPageController.h"

class QXUserInfo;

class QXVIPSystemComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "VIPSystemPanel";
  static constexpr std::string_view AHEAD_COLOUR = "#683707";
  static constexpr std::string_view REACHED_COLOUR = "#129603";

  // The base values of the screen for a level and a recharge total over
  // the needs of levels 0, 1, ... (ascending).
  struct Progress {
    std::int32_t level = 0;
    std::int32_t next = 0;
    std::int32_t need = 0;
    std::int32_t left = 0;
    std::string percentText;  // "H/R"
    double fill = 0;          // the bar's share of the progress clip, 0 to 1
  };
  static Progress progressOf(std::int32_t level, std::int32_t recharged, const std::vector<std::int32_t>& needs);

  explicit QXVIPSystemComponent(QXUserInfo* account);

  QXPageController* pages() const { return pages_.get(); }

 protected:
  void registerCallBacks() override;
  void removeCallBacks() override;
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void build();
  void drawBase();
  void drawPage(runtime::display::Node& slot, const runtime::amf::Value& level);
  void chooseIntroduction();
  void drawLoginAward();

  QXUserInfo* account_;
  QXFunctionScope bus_;
  std::unique_ptr<QXPageController> pages_;
  std::vector<runtime::amf::Value> levels_;
  double progressWidth_ = 0;
};
