#pragma once
// The grow award screen ("componentGrowAward", skin "OperatePanel" /
// "GrowAwardPanel"), opened with [grow row object] by the grow-package hint.
// It shows the row's gift in mc_award_bar and offers btn_award (inside
// mc_award, on its frame "frame_able") once the manor level reaches the
// row's need_lvl; below it mc_award shows "frame_disabled" and txt_tip says
// which level is needed.
//
// A claim sends GROW_AWARD 20059 {id} and waits for the answer: the answer
// goes to the reward sync, then the screen moves to the row id + 1 (closing
// after the last row); a refusal (its message shown by the network layer)
// leaves the screen on the row with the claim offered again.
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"
#include "ui/QXBaseComponent.h"

class QXGrowAwardTemplate;
class QXUserInfo;

class QXGrowAwardComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN_MOVIE = "OperatePanel";
  static constexpr std::string_view SKIN_CLASS = "GrowAwardPanel";

  explicit QXGrowAwardComponent(QXUserInfo* account);

  const std::shared_ptr<QXGrowAwardTemplate>& currentRow() const { return row_; }
  bool claiming() const { return claiming_; }

 protected:
  void registerCallBacks() override;
  void removeCallBacks() override;
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void showRow();
  void claim();
  void onClaimed(const runtime::amf::Value& answer);
  void onRefused();

  QXUserInfo* account_;
  std::shared_ptr<QXGrowAwardTemplate> row_;
  bool claiming_ = false;
  QXFunctionScope bus_;
};
