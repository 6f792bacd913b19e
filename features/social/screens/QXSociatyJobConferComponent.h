#pragma once
// The conferral dialog ("componentSociatyJobConfer", skin "sociatyJobConfer")
// of one member (data [position record]): slot i of mc_jobs ("mc_item_<i>")
// shows pair i of the record's positionArray. A slot is full, grey and not
// choosable when the player's position is not above its position or no
// place is left; otherwise a click chooses it. btn_ok confers the chosen
// position (20198), nothing when none is chosen. Slots beyond the pairs
// the server sent are hidden.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/social/QXSociatyPositionInfo.h"
#include "ui/QXBaseComponent.h"

class QXSociatyJobConferComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "sociatyJobConfer";
  static constexpr std::string_view FULL_COLOUR = "#716F62";

  struct SlotView {
    std::string_view frame;
    std::string countHtml;
    bool operator==(const SlotView&) const = default;
  };
  // The slots after a click on slot CLICKED (-1: none); CHOSEN takes the
  // clicked slot's position when that slot is choosable.
  static std::vector<SlotView> slotsOf(const QXSociatyPositionInfo& record, int clicked, std::int32_t& chosen);

  QXSociatyJobConferComponent();
  std::int32_t chosenPosition() const { return chosen_; }

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void draw(int clicked);

  QXSociatyPositionInfo record_;
  std::int32_t chosen_ = -1;
};
