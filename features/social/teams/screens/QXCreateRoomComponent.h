#pragma once
// The create-room popup ("componentCreateRoom", skin "CreateRoomPanel"): the
// channel's active team tollgates within its levels (highest level first,
// the team task's tollgate preselected when it is among them), a difficulty
// with its bonus texts, a password (8 of "0-9a-z") and a fight limit (7
// digits, empty or 0 read as 1). Without a tollgate to offer the create
// control is disabled. The create answer closes the popup.
#include <memory>
#include <vector>

#include "core/QXFunctionScope.h"
#include "features/social/teams/QXRoomInfo.h"
#include "ui/QXBaseComponent.h"

class QXTileList;
class QXTollgateTemplate;
class QXUserInfo;

class QXCreateRoomComponent : public QXBaseComponent {
 public:
  explicit QXCreateRoomComponent(QXUserInfo* account);
  ~QXCreateRoomComponent() override;
  void closeComponent() override;
  std::int32_t difficultyType() const { return difficultyType_; }
  const std::shared_ptr<QXTollgateTemplate>& chosen() const { return chosen_; }

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void setDifficulty(std::int32_t difficulty);
  void choose(std::shared_ptr<QXTollgateTemplate> tollgate);
  void showTeamNumber();
  void create();

  QXUserInfo* account_;
  std::int32_t difficultyType_ = 1;
  std::vector<std::shared_ptr<QXTollgateTemplate>> tollgates_;
  std::shared_ptr<QXTollgateTemplate> chosen_;
  std::unique_ptr<QXTileList> list_;
  QXFunctionScope bus_;
};
