#pragma once
// A ring of fire around a tower's cell (warrior skill 22). One at a time in
// a battle: `createCreateFireCircle` gives none while the battle's flag
// (BattleContext::fireCircle) is set; the flag is cleared when the circle
// ends, and a new battle starts with it cleared. After its creation clip it
// settles every tick: a monster within 2 x range whose distance d (cut to a
// whole number) lies in [range - 10, range] is hit once as it enters that
// band and may be hit again after it left and came back. Layer 4.
#include <memory>
#include <string>

#include "battle/skills/summons/QXSummons.h"

class QXFireCircle : public QXSummons {
 public:
  QXFireCircle(std::string userID, const std::string& assetName);
  static std::shared_ptr<QXFireCircle> createCreateFireCircle(const std::string& userID, const std::string& assetName);

  void setAttack(std::int32_t value) { attack_ = value; }
  void setRange(std::int32_t value) { range_ = value; }
  std::int32_t getAttack() const { return attack_; }
  void dispose() override;

 protected:
  void onCreateComplete() override;
  void onSettlementTimer() override;

 private:
  std::int32_t attack_ = 0;
  std::int32_t range_ = 0;
  SceneObjectList hitList_;
  bool holdsFlag_ = false;
};
