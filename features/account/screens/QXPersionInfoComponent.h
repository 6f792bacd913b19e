#pragma once
// The player's own info card ("componentPersionInfo", skin and class
// "PersionInfo"), opened from the player bar. It sends no request: it fills
// itself once, when its skin has arrived, from the account record, the
// recruited warriors and the princesses the client holds. btn_promote opens
// the truth tree, btn_achievement the achievement window on its own page.
// Closing empties every picture holder.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/QXBaseComponent.h"

class QXUserInfo;
class QXWarriorInfo;

class QXPersionInfoComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "PersionInfo";
  static constexpr std::int32_t NO_HEAD_PICTURE = 12033;

  QXPersionInfoComponent();

  // The progress text of a tollgate: its chapter's name and the part of its
  // own name after the first "章" (all of it without one); empty without rows.
  static std::string progressText(std::int32_t tollgateId);
  // The worn title: the achievement row's appellation, else "noName".
  static std::string titleText(std::int32_t achievementTitleId);

  void closeComponent() override;

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void fillBase(const QXUserInfo& account);
  void fillWarriors();
  void fillPrincesses();
  void fillRecord(const QXUserInfo& account);

  std::vector<std::shared_ptr<QXWarriorInfo>> warriors_;
};
