#pragma once
// A tornado (a princess passive): a scene object on the battle clock that,
// after its "creating" clip, wanders over the whole grid at random and
// damages what it passes. Every tick once created, in this order:
//   a. every 500 ms (the first on the first tick after creation) each
//      monster in range takes int(attack x 500 / 1000) through the attacker;
//   b. one walking step (QXCellWalk); each new target cell is one draw of
//      the fight's generator: r <= 0.25 row - 1, <= 0.5 column + 1, <= 0.75
//      row + 1, else column - 1, held on the grid (a held pick is reached at
//      once and the next draw comes a tick later);
//   c. at the end of its life (counted from creation) it leaves the clock
//      and the scene objects;
//   d. otherwise it draws its frame of "skill".
// Its draws are the only ones of the princess summons, so its path is the
// same on every client.
#include <cstdint>
#include <memory>
#include <string>

#include "battle/objects/QXSceneObject.h"
#include "battle/skills/summons/QXCellWalk.h"

class BaseAnimation;
class QXAttacker;
class QXGrid;
class QXProxyTimerManager;

class QXTornado : public QXSceneObject {
 public:
  static constexpr std::int32_t SETTLEMENT_MS = 500;

  QXTornado(std::shared_ptr<QXAttacker> attacker, const std::string& assetName, std::shared_ptr<QXGrid> cell,
            std::int32_t speed, std::int32_t range, std::int32_t attack, std::int32_t lastTime);
  ~QXTornado() override;

  // Makes, places and starts one; null without a scene or a map.
  static std::shared_ptr<QXTornado> addTornado(std::shared_ptr<QXAttacker> attacker, const std::string& assetName,
                                               std::shared_ptr<QXGrid> cell, std::int32_t speed, std::int32_t range,
                                               std::int32_t attack, std::int32_t lastTime);

  void update(int tick) override;
  bool isCreated() const { return created_; }
  bool isEnded() const { return ended_; }
  int creationTick() const { return createTick_; }
  const std::shared_ptr<QXGrid>& currentCell() const { return walk_.currentCell(); }

 protected:
  const std::shared_ptr<BitmapClip>& getCurrentMovie() override;

 private:
  void start();
  runtime::display::Point pointOf(const QXGrid& cell);
  std::shared_ptr<QXGrid> drawNextCell();
  void end();

  std::shared_ptr<QXAttacker> attacker_;
  std::shared_ptr<QXGrid> beginGrid_;
  std::int32_t speed_, range_, attack_, lastTime_;
  std::shared_ptr<BitmapClip> bodyClip_;
  std::shared_ptr<BaseAnimation> creating_;
  bool created_ = false;
  bool ended_ = false;
  int createTick_ = 0;
  int lastSettlementTick_ = 0;
  bool settled_ = false;  // the first tick after creation settles
  QXCellWalk walk_;
  QXProxyTimerManager* clock_ = nullptr;  // while it is on the clock
};
