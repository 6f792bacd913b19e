#pragma once
// The monster handbook page (skin "MonsterHandBookSubPanel"), tab 1 of
// "componentWarriorHandbook": every monster kind with a first tollgate in a
// pager. A monster counts as met once that tollgate is finished; met ones
// show their icon and can be chosen (the first met one drawn is chosen at
// the start), unmet ones are greyed and take no choice nor hover. The chosen
// monster's large picture, name, description, speed grade and skill show
// beside the list, and turning pages keeps it highlighted.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "templates/QXMonsterHandBookData.h"
#include "ui/QXSubPanel.h"

class QXPageController;
namespace runtime::display {
class Clip;
}

class QXMonsterHandBookSubPanel : public QXSubPanel {
 public:
  static constexpr std::string_view SKIN = "MonsterHandBookSubPanel";

  QXMonsterHandBookSubPanel();
  ~QXMonsterHandBookSubPanel() override;
  void closeComponent() override;

  std::int32_t selectedMonsterId() const { return selectedMonsterId_; }

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;
  void onMouseOver(Event& event) override;
  void onMouseOut(Event& event) override;

 private:
  const QXMonsterHandBookData* entryOf(std::int32_t monsterId) const;
  void drawItem(runtime::display::Clip& item, const QXMonsterHandBookData& monster);
  void select(runtime::display::Clip& item, const QXMonsterHandBookData& monster);
  runtime::display::Clip* itemOf(runtime::display::Node* node) const;

  std::unique_ptr<QXPageController> monsterPage_;
  std::vector<QXMonsterHandBookData> monsters_;
  std::int32_t selectedMonsterId_ = 0;
  std::weak_ptr<runtime::display::Clip> selectedItem_;
  std::weak_ptr<runtime::display::Clip> hoveredItem_;
};
