#pragma once
// The trials gift popup ("componentTrialGift", skin "TrialsGiftPanel"): the
// next ten-wave gift, or, with more than one waiting, one combined entry
// ("gifts" x1 at the furthest wave reached); the receive control enabled while
// a gift can be received. It redraws on UPDATE_TRIALS_REWARD_INFO. The
// receive button asks the server, which decides.
#include "core/QXFunctionScope.h"
#include "ui/QXBaseComponent.h"

class QXTrialClassInfoManager;

class QXTrialsGiftComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "TrialsGiftPanel";

  QXTrialsGiftComponent();

 protected:
  void registerCallBacks() override;
  void removeCallBacks() override;
  void initializeView() override;
  void onMouseClick(Event& event) override;
  void onMouseOver(Event& event) override;
  void onMouseOut(Event& event) override;

 private:
  void refresh();

  QXTrialClassInfoManager* trials_;
  QXFunctionScope bus_;
};
