#pragma once
// Tab 3 of the warrior screen, cultivation (skin "WarriorCultivateSubPanel"):
// the won-over warriors in a pager, the shown warrior's four potentials with
// their caps and the roll the server keeps pending, three kinds of
// cultivation (silver 1, gold 3 and 4), and keeping or dropping the roll.
// Requests go through the warrior manager; the page redraws on its answers,
// and only for the warrior it shows (an answer for another warrior, chosen
// away from before it came, is in the records already).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "runtime/display/Geometry.h"
#include "ui/QXSubPanel.h"

class QXPageController;
class QXWarriorInfo;
class QXWarriorInfoManager;

class QXWarriorCultivateSubPanel : public QXSubPanel {
 public:
  static constexpr std::string_view SKIN = "WarriorCultivateSubPanel";
  static constexpr int PROPERTY_COUNT = 4;

  struct Option {
    std::int32_t type;
    std::string_view name;
    std::int32_t price;
    std::string_view costType;
  };
  static constexpr Option OPTIONS[3] = {{1, "commonCultivate", 10000, "silverCoin"},
                                        {3, "starCultivate", 10, "gold"},
                                        {4, "topCultivate", 50, "gold"}};

  // A pending roll value as drawn: the tag's frame and the text.
  struct RollView {
    std::string_view frame;
    std::string text;
    bool operator==(const RollView&) const = default;
  };
  static RollView rollView(std::int32_t roll);
  static bool rollPending(const QXWarriorInfo& warrior);
  // The cap of a potential: formula "warrior_potential_max".
  static std::int32_t potentialCap(std::int32_t basePotential, std::int32_t level);

  QXWarriorCultivateSubPanel();
  ~QXWarriorCultivateSubPanel() override;
  void closeComponent() override;

  const std::shared_ptr<QXWarriorInfo>& currentSelectWarrior() const { return currentSelectWarrior_; }
  std::int32_t cultivateType() const { return cultivateTypeInfo_->type; }
  int viewState() const { return viewState_; }

 protected:
  void initializeView() override;
  void registerCallBacks() override;
  void removeCallBacks() override;
  void onMouseClick(Event& event) override;
  void onMouseOut(Event& event) override;

 private:
  void onRolled(const std::shared_ptr<QXWarriorInfo>& warrior);
  void onKeptOrDropped(const std::shared_ptr<QXWarriorInfo>& warrior);
  void showWarrior(const std::shared_ptr<QXWarriorInfo>& warrior);
  void clearView();
  void drawProperties(const QXWarriorInfo& warrior);
  void setViewState(int state);
  void chooseOption(std::size_t index);
  void cultivate();

  QXWarriorInfoManager* warriors_ = nullptr;
  std::unique_ptr<QXPageController> warriorPage_;
  std::vector<std::shared_ptr<QXWarriorInfo>> warriorList_;
  std::shared_ptr<QXWarriorInfo> currentSelectWarrior_;
  const Option* cultivateTypeInfo_ = &OPTIONS[0];
  int viewState_ = 1;
  runtime::display::Point figureFoot_;
  QXFunctionScope bus_;
};
