#pragma once
// The notice board ("componentNotice", skin and class "NoticePanel"): pages
// the notices of "update_info.txt" whose time window holds the present
// server time, each with its start time, title and kind mark, and a go-to
// button for notices that lead to a screen. The selection is made once, when
// the skin has arrived. btn_close also stops the board from opening by
// itself on later entries of the main scene; a go-to leaves the board open.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "ui/QXBaseComponent.h"
#include "ui/QXPageController.h"

class QXUpdateActionTemplate;

class QXNoticeComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "NoticePanel";
  static constexpr std::int32_t ACTIVITY = 1;
  static constexpr std::int32_t ZERO_GOLD_SHOP = 2;
  static constexpr std::int32_t WARRIOR_SUMMON = 3;
  static constexpr std::int32_t IMPOSE = 4;

  QXNoticeComponent();

  // The notices shown now, in table order.
  static std::vector<std::shared_ptr<const QXUpdateActionTemplate>> currentNotices();
  // Opens the screen of a go-to target; 0 and unknown targets open nothing.
  static void leaveFor(std::int32_t target);

  QXPageController* pager() const { return pager_.get(); }
  void closeComponent() override;

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void paintRow(runtime::display::Node& row, const runtime::amf::Value& entry);

  std::unique_ptr<QXPageController> pager_;
};
