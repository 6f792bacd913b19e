#pragma once
// The simulated progress of the fight loading screen, one 40 ms step at a
// time; it measures nothing. Until the end is asked for, the progress creeps
// ([0, 0.5) a step below 25, [0, 0.2) above) and never passes the hold value
// (80, raised by 18 x a draw when the view starts). `stopProgress` makes the
// hold 100 and the step 5 when the hold was already reached, else 10; the
// step that reaches 100 calls the end callback once.
//
// Tips: the first step shuffles the battle tips (category 2) and shows the
// first; every 250 steps the next one (round), when there are any.
#include <functional>
#include <string>
#include <vector>

class FightLoadingProgress {
 public:
  static constexpr double MAX_PROGRESS = 100;
  static constexpr double FIRST_HOLD = 80;
  static constexpr double HOLD_SPREAD = 18;
  static constexpr int TIP_PERIOD = 250;
  static constexpr double STEP_MS = 40;

  // `random` draws in [0, 1); `tips` gives the battle tips, shuffled, once.
  FightLoadingProgress(std::function<double()> random, std::function<std::vector<std::string>()> tips);

  // The view has started: the hold value is raised by 18 x a draw.
  void start();
  // One timer step; true when it reached 100 (the timer stops).
  bool step();
  void stopProgress(std::function<void()> done);
  // Straight to 100 with the end callback (a screen without its skin).
  void finishNow();
  // The end callback is forgotten (the screen is gone).
  void dropCallback() { done_ = nullptr; }

  double progress() const { return progress_; }
  double holdValue() const { return hold_; }
  double stopSpeed() const { return stopSpeed_; }
  // "<int>%".
  std::string progressText() const;
  // Empty until the first tip; stays empty without tips.
  const std::string& currentTip() const { return tip_; }
  bool tipShown() const { return tipShown_; }
  bool finished() const { return finished_; }

 private:
  std::function<double()> random_;
  std::function<std::vector<std::string>()> readTips_;
  double progress_ = 0;
  double stopSpeed_ = 0;
  double hold_ = FIRST_HOLD;
  std::function<void()> done_;
  bool firstStep_ = true;
  int stepCount_ = 0;
  std::vector<std::string> tips_;
  std::size_t tipIndex_ = 0;
  std::string tip_;
  bool tipShown_ = false;
  bool finished_ = false;
};
