#pragma once
// The guild panel's info page (class "SociatyInfoPage" of "sociatyPanel"):
// the guild's name, rank, leader, members, the player's position and the
// level; the notice (edited as plain text by the leader and vice chairman
// while the guild is normal, saved by the leader only when changed); the
// award; dismissing and cancelling it (leader), taking over (officials and
// vice chairmen of a dismissed guild), quitting with its cost; the dismissal
// count-down; the experience bar; the way to the other guilds. Redrawn when
// it opens and on "updateSociatyInfo".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "features/social/QXSociatyInfo.h"
#include "ui/QXSubPanel.h"

class QXCountDownTimer;
class QXGuildInfoTemplate;

class QXSociatyInfoSubPanel : public QXSubPanel {
 public:
  static constexpr std::string_view SKIN_CLASS = "SociatyInfoPage";
  // The display puts this before the notice; a saved notice leaves it out.
  static constexpr std::string_view NOTICE_LEAD = "  ";

  // What the page shows for a guild record, its level's row (null: none)
  // and the top level (the number of guild_info rows).
  struct View {
    bool noticeEditable = false;
    bool dismissShown = false;  // mc_dismiss_sociaty, the leader's
    bool saveShown = false;
    bool exitShown = false;
    bool takeOverShown = false;
    std::string_view dismissFrame;
    std::int32_t quitCost = 0;
    std::int32_t takeOverCost = 0;
    std::string noticeHtml;  // shown when the notice is not editable
    std::string expText;     // a display text (already markup)
    double expFraction = 0;  // of the bar's full width
  };
  static View viewOf(const QXSociatyInfo& guild, const QXGuildInfoTemplate* row, std::int32_t topLevel);

  QXSociatyInfoSubPanel();
  ~QXSociatyInfoSubPanel() override;
  void closeComponent() override;

 protected:
  void initializeView() override;
  void registerCallBacks() override;
  void removeCallBacks() override;
  void onMouseClick(Event& event) override;

 private:
  void redraw();
  void detachCountDown();
  // The guild record and the guild_info row of its level, or null.
  std::shared_ptr<QXGuildInfoTemplate> levelRow() const;
  void confirmThenSend(std::string_view title, std::string_view tips, std::int32_t cost, void (*send)());
  void saveNotice();

  double barWidth_ = -1;
  std::shared_ptr<QXCountDownTimer> shownCountDown_;
  QXFunctionScope bus_;
};
