#pragma once
// The auto-fight cartoon ("componentAutoFightCartoonPanel", no data, top
// pop-up layer): plays "cartoonMC" of the skin class "AutoFightCartoon" from
// "frame_start" in place of an automatic random fight, which the server
// settles without a battle. At the clip's last frame the clip goes back to
// "frame_start" and stops, "autoFightCartoonEnd" is executed once (the
// battle-reward screen holds its award until then) and the cartoon closes.
//
// When the battle-reward screen is already open the cartoon comes to its
// front. Clicks do nothing; the player cannot close it, not even by a
// control named "btn_close". A skin that cannot be loaded ends the cartoon at
// once (the key is executed), so the award is never held for good.
#include <memory>
#include <string_view>

#include "battle/module/ClipLastFrameAction.h"
#include "ui/QXBaseComponent.h"

class QXAutoFightCartoonComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN_FILE = "RandomAdventureSubPanel";
  static constexpr std::string_view SKIN_CLASS = "AutoFightCartoon";
  static constexpr std::string_view START_LABEL = "frame_start";

  QXAutoFightCartoonComponent();

  const std::shared_ptr<runtime::display::Clip>& cartoonMC() const { return cartoonMC_; }

 protected:
  void initializeView() override;
  void removeCallBacks() override;
  void onMouseClick(Event& event) override;
  void loadErrorHandler() override;

 private:
  void onCartoonEnd();
  // Executes "autoFightCartoonEnd" the first time only.
  void announceEnd();

  std::shared_ptr<runtime::display::Clip> cartoonMC_;
  ClipLastFrameAction end_;
  bool ended_ = false;
};
