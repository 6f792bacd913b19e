#pragma once
// The battle tutorial's step driver. The steps of a tollgate are the rows of
// "battle_guide_info" with its id, run in ascending id; the step on show is
// always the first row not yet complete. The registry makes one manager for
// the whole run; everything it knows of a battle goes at `destroy`, which the
// battle module calls when it closes, so each battle starts afresh.
//
//   - `showBattleGuide` (the scene calls it on the game-start tick; the
//     manager after every report and timed completion) draws the step on show:
//     a point in the scene or a HUD part, turned into application coordinates
//     for the overlay; kind 18 asks the scene for its end animation, kind 22
//     opens the picture popup.
//   - `excuteBattleGuide(kind, ok)` (gestures, HUD and scene) completes (ok)
//     or rolls back (not ok) the first open row of that kind, then shows again.
//     Completing a row also passes every earlier row that is not strong.
//   - A timed kind (1, 2, 6, 15, 16, 17, 20) with a duration completes itself
//     on the tool clock after ceil(ms x 25 / 1000) ticks.
//
// Nothing runs in a replay or a random fight, nor in a tollgate the player
// has already finished (a returning player is not led through it again).
// Drawing goes through `View`, by default the strong-guide overlay
// ("guideTxt") and the picture popup; tests put their own.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/display/Geometry.h"
#include "templates/QXBattleGuideInfoTemplate.h"

class QXProxyTimer;
class QXScene;
namespace runtime::display {
class Group;
class Node;
}  // namespace runtime::display

class QXBattleGuideManager {
 public:
  using Row = QXBattleGuideInfoTemplate;
  using RowPtr = std::shared_ptr<const Row>;

  // Where steps are drawn.
  struct View {
    // The overlay at a point in application coordinates, and its hiding and closing.
    std::function<void(const RowPtr&, runtime::display::Point)> show;
    std::function<void()> hide;
    std::function<void()> close;
    // The modal picture popup of a kind-22 row, and its closing.
    std::function<void(const RowPtr&)> showPicture;
    std::function<void()> closePicture;
  };
  // What the manager reads of the battle; the defaults read the session, the
  // tables and the running scene.
  struct Battle {
    std::function<QXScene*()> scene;
    std::function<std::int32_t()> tollgate;
    // Replay, random fight or a tollgate already finished: no tutorial.
    std::function<bool()> skipped;
    std::function<std::vector<RowPtr>()> rows;
  };

  QXBattleGuideManager();
  ~QXBattleGuideManager();
  QXBattleGuideManager(const QXBattleGuideManager&) = delete;
  QXBattleGuideManager& operator=(const QXBattleGuideManager&) = delete;

  void setView(View view) { view_ = std::move(view); }
  void setBattle(Battle battle) { battle_ = std::move(battle); }

  void showBattleGuide();
  void excuteBattleGuide(int type, bool succeeded);
  void goBack(const Row& row);
  void destroy();
  // The overlay's hiding, as the start-now button asks for it.
  void hideStrongGuide();

  // --- state, for the overlay's owner and for tests ---
  bool isComplete(std::int32_t id) const;
  // The row the last showing picked, or null.
  const RowPtr& currentRow() const { return current_; }
  // The tollgate's rows once built (empty: no tutorial in this battle).
  const std::vector<RowPtr>* rowList() const { return rows_ ? &*rows_ : nullptr; }
  // The duration timer's ticks while one runs, else 0.
  int durationTicks() const;
  // Where the last showing put the marker, in application coordinates (none: no overlay).
  const std::optional<runtime::display::Point>& shownAt() const { return shownAt_; }

 private:
  void showRow(const RowPtr& row);
  // The marker's container and point for a row; none when the kind or the situation shows no overlay.
  struct Place {
    runtime::display::Node* container = nullptr;
    runtime::display::Point point;
  };
  std::optional<Place> placeOf(const Row& row, QXScene& scene);
  std::optional<std::int32_t> warriorOf(const Row& row, QXScene& scene) const;
  void startDuration(const RowPtr& row);
  void stopDuration();
  void complete(const Row& row);
  void removeMarker();
  std::vector<RowPtr> allRows() const;

  View view_;
  Battle battle_;
  std::optional<std::vector<RowPtr>> rows_;
  std::optional<std::map<std::int32_t, bool>> completeMap_;
  std::unique_ptr<QXProxyTimer> lastTimer_;
  // Timers stopped from inside their own firing, freed at the next start or at destroy.
  std::vector<std::unique_ptr<QXProxyTimer>> retired_;
  bool firing_ = false;
  std::shared_ptr<runtime::display::Group> marker_;
  RowPtr current_;
  std::optional<runtime::display::Point> shownAt_;
};
