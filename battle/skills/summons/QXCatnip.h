#pragma once
// A catnip (a princess passive): it stands on its cell among the scene
// objects, loops "skill" and, for its life, draws every monster to the road
// cell nearest the map centre (QXScene::setMonsterMoveToCenter; in boss
// fights the scene does not allow it). The catnip cool-down of the princess
// skill is BattleContext::catnipTick. Layer 3.
#include <string>

#include "battle/skills/summons/QXSummons.h"

class QXCatnip : public QXSummons {
 public:
  QXCatnip(std::string userID, const std::string& assetName);
  void endCreate() override;
  void dispose() override;

 private:
  bool pulling_ = false;
};
