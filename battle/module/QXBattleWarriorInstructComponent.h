#pragma once
// The warrior prompt ("componentBattleWarriorInstruct", skin
// "BattleWarriorInstructPanel"): a card about the warrior a tollgate
// introduces, shown after the start dialogs while the battle clock waits.
// Its name, property, quality, base values and animated figure come from the
// warrior row of the prompt's `warrior_id`, the skill text and speciality
// from the prompt row. "btn_close" and "btn_return" close the card and then
// execute "battleWarriorInstructClose", on which the battle starts.
// A prompt whose warrior has no row still shows its own texts; a skin that
// cannot be read closes the card (the player is told) and the battle starts.
#include <memory>

#include "templates/QXTollgatePromptTemplate.h"
#include "ui/QXBaseComponent.h"

class QXBattleWarriorInstructComponent : public QXBaseComponent {
 public:
  QXBattleWarriorInstructComponent();

  static std::shared_ptr<QXBattleWarriorInstructComponent> open(std::shared_ptr<const QXTollgatePromptTemplate> row);

  void closeComponent() override;

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;
  void loadErrorHandler() override;

 private:
  std::shared_ptr<const QXTollgatePromptTemplate> row_;
};
