#pragma once
// The invitation toast: one per invitation push, made by the room manager and
// kept out of the screen registry, so several can stand at the bottom right,
// the newest in front. It rises into a masked window, waits 8 s (held while
// the pointer rests on it; the wait starts again when the pointer leaves,
// unless one runs), sinks and removes itself. Agree joins the invitation's
// room with its password when the game connection is up (otherwise the
// player is told "exitTeamHall"); agree and refuse both close it.
// The inviter's name and the tollgate texts are escaped into its fields.
#include <functional>
#include <memory>

#include "core/QXFunctionScope.h"
#include "features/social/teams/QXRoomInfo.h"
#include "features/social/teams/QXUserTeamInfo.h"
#include "runtime/Subscription.h"
#include "runtime/Timer.h"
#include "ui/QXComponent.h"

class QXInviteTeamComponent : public QXComponent {
 public:
  static constexpr double WAIT_TIME = 8000;
  static constexpr double MAX_HEIGHT = 585;
  static constexpr double MIN_HEIGHT = 393.5;
  static constexpr double SPEED = 9.1;
  // Distance of the toast's left edge from the application's right edge.
  static constexpr double RIGHT_INSET = 178;

  enum class Phase { Loading, Rising, Shown, Sinking, Closed };

  // `connected` tells whether the game connection is up; by default the
  // session's connection.
  explicit QXInviteTeamComponent(std::function<bool()> connected = {});
  ~QXInviteTeamComponent() override;

  // Shows the toast in the pop-up layer, in front, for that inviter and room.
  static void open(const std::shared_ptr<QXInviteTeamComponent>& toast, QXUserTeamInfo inviter, QXRoomInfo room);
  void close();

  Phase phase() const { return phase_; }
  bool hovered() const { return hover_; }
  // The skin's vertical place, NaN before it has arrived.
  double skinY() const;

 protected:
  void registerCallBacks() override;
  void loadCompleteHandler() override;
  void onRemovedFromStage(Event& event) override;

 private:
  void fillTexts();
  void onFrame();
  void startWait();
  void onClick(Event& event);

  std::function<bool()> connected_;
  std::optional<QXUserTeamInfo> userTeamInfo_;
  std::optional<QXRoomInfo> roomInfo_;
  std::shared_ptr<Node> skin_;
  Phase phase_ = Phase::Loading;
  bool hover_ = false;
  struct Wait {
    std::unique_ptr<runtime::Timer> timer;
    runtime::Subscription done;
  };
  std::shared_ptr<Wait> wait_;
  std::vector<runtime::Subscription> listeners_;
  runtime::Subscription frames_;
  QXFunctionScope bus_;
};
