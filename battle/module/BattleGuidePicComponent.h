#pragma once
// The battle tutorial's picture popup, a modal screen under
// "componentBattleGuidePic" (skin "BattleGuidePicture"): its clip "mc_loader"
// shows the frame "frame_" + the row's picture number (value_a). "btn_confirm"
// first tells the tutorial (kind 22, succeeded), then closes the popup, or,
// when the row names a follow-on row (value_b), shows that row's picture in
// the same popup. "btn_close" closes it without a report.
#include <functional>
#include <memory>

#include "templates/QXBattleGuideInfoTemplate.h"
#include "ui/QXBaseComponent.h"

class BattleGuidePicComponent : public QXBaseComponent {
 public:
  static constexpr const char* SKIN = "BattleGuidePicture";
  using RowPtr = std::shared_ptr<const QXBattleGuideInfoTemplate>;

  BattleGuidePicComponent();

  // Opens the popup on the row; `confirmed` runs at every confirm.
  static void open(const RowPtr& row, std::function<void()> confirmed);
  static void close();

  const RowPtr& shownRow() const { return row_; }
  void setRow(RowPtr row, std::function<void()> confirmed);

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void showPicture();

  RowPtr row_;
  std::function<void()> confirmed_;
};
