#pragma once
// The princess training screen ("componentPrincess", skin file
// "PrincessTrainPanel", class "TrainPrincessPanel"), opened by the list with
// data [princess template id]. For an own princess: picture, level,
// impression, the active skill and the four passive skills with their
// points; a free point goes into the chosen passive skill (20054), a point
// comes back for gold after the gold confirmation (20055). A princess not
// yet met shows the same skills without points and the chapter giving her.
// Closing sends the ready set only when answers changed it since it was
// taken, and below manor level 10 closes the list too.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "features/princess/screens/PrincessScreenServices.h"
#include "ui/QXBaseComponent.h"

class QXPrincessInfo;
class QXPrincessSkillTemplate;

class QXPrincessComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN_FILE = "PrincessTrainPanel";
  static constexpr std::string_view SKIN_CLASS = "TrainPrincessPanel";
  // Below this manor level closing the training closes the list too.
  static constexpr std::int32_t LIST_STAYS_LEVEL = 10;

  struct SkillSlot {
    std::string_view type;  // "positive", "passive0" .. "passive3"
    std::string_view clip;
  };
  static const std::vector<SkillSlot>& skillSlots();

  explicit QXPrincessComponent(PrincessScreenServices services);

  const std::shared_ptr<QXPrincessInfo>& princess() const { return princess_; }
  std::string_view chosenType() const { return chosenType_; }
  // The points of a slot type ("positive" has none).
  std::int32_t pointsOf(std::string_view type) const;
  bool canRaise() const;
  bool canTakeBack() const;
  static std::int32_t slotMaximum();
  static std::int32_t takeBackCost();

  void chooseSkill(std::string_view type);
  void closeComponent() override;

 protected:
  void initializeView() override;
  void registerCallBacks() override;
  void removeCallBacks() override;
  void onMouseClick(Event& event) override;
  void onMouseOver(Event& event) override;
  void onMouseOut(Event& event) override;

 private:
  void onPrincessList();
  void onSkillAnswer(const std::shared_ptr<QXPrincessInfo>& princess);
  void drawSkills();
  std::shared_ptr<QXPrincessSkillTemplate> skillOf(std::string_view type) const;
  void closeTraining();

  PrincessScreenServices services_;
  QXFunctionScope bus_;
  std::shared_ptr<QXPrincessInfo> princess_;
  std::vector<std::int32_t> readyPair_;
  std::string_view chosenType_ = "passive3";
};
