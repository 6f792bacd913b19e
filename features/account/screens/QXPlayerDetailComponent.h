#pragma once
// Another player's card ("componentPlayerDetail", skin "playerDetailPanel",
// panel class "PlayerDetailPanel"): name, level, fight capability and the
// rows of the card's princesses, warriors and loots. A card not cached is
// asked for once (PLAYER_DETAIL_INFO 25006); the panel shows when the card
// is there, on the skin's arrival or on any later "onRecvPlayerDetailInfo".
// Later cards refill the same panel. A screen still without its card 10 s
// after its first update closes itself with a message the player sees.
#include <memory>
#include <string>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "runtime/Subscription.h"
#include "runtime/Timer.h"
#include "ui/QXBaseComponent.h"

class QXPlayerDetailInfo;

class QXPlayerDetailComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "playerDetailPanel";
  static constexpr std::string_view PANEL_CLASS = "PlayerDetailPanel";
  static constexpr double WAIT_TIME = 10000;

  QXPlayerDetailComponent();

  // Opens the card of a user, asking the server when it is not cached.
  static void showCurrentPlayerDetailInfo(const std::string& userId, bool flag);
  // Opens a card that is already cached (asks nothing).
  static void showTollgateClearancePlayerDetailInfo(const std::string& userId);

  const std::string& playerId() const { return playerId_; }
  bool filled() const { return filled_; }
  void update();
  void closeComponent() override;

 protected:
  void registerCallBacks() override;
  void initializeView() override;
  void onMouseClick(Event& event) override;
  void onMouseOver(Event& event) override;
  void onMouseOut(Event& event) override;

 private:
  static void open(const std::string& userId, bool request);
  void takeData();
  void sendRequest();
  void fill(const QXPlayerDetailInfo& card);
  void giveUp();

  std::string playerId_;
  bool request_ = false;
  bool filled_ = false;
  std::shared_ptr<const QXPlayerDetailInfo> shown_;
  std::unique_ptr<runtime::Timer> giveUp_;
  runtime::Subscription giveUpDone_;
  QXFunctionScope bus_;
};
