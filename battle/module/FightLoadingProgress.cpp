/*
 * Advances a made-up percentage and the tip beside it by one step per call, until step() returns
 * true and finishNow() has run the end callback.
 */
#include "battle/module/FightLoadingProgress.h"

#include <algorithm>
#include <utility>

#include "runtime/numbers.h"

FightLoadingProgress::FightLoadingProgress(std::function<double()> random,
                                           std::function<std::vector<std::string>()> tips)
    : random_(std::move(random)), readTips_(std::move(tips)) {}

void FightLoadingProgress::start() { hold_ += HOLD_SPREAD * random_(); }

void FightLoadingProgress::stopProgress(std::function<void()> done) {
  // Chosen before hold_ becomes 100, because the test needs the old hold: 80 of 80 ends in four
  // steps of 5, 40 of 80 in six steps of 10.
  stopSpeed_ = progress_ >= hold_ ? 5 : 10;
  hold_ = MAX_PROGRESS;
  done_ = std::move(done);
}

bool FightLoadingProgress::step() {
  if (finished_) return true;
  if (firstStep_) {
    firstStep_ = false;
    if (readTips_) tips_ = readTips_();
    if (!tips_.empty()) {
      tip_ = tips_.front();
      tipShown_ = true;
    }
  }
  if (++stepCount_ >= TIP_PERIOD && !tips_.empty()) {
    tipIndex_ = (tipIndex_ + 1) % tips_.size();
    tip_ = tips_[tipIndex_];
    stepCount_ = 0;
  }
  if (stopSpeed_ > 0) {
    progress_ = std::min(MAX_PROGRESS, progress_ + stopSpeed_);
  } else {
    const double creep = random_() * (progress_ < MAX_PROGRESS / 4 ? 0.5 : 0.2);
    progress_ = std::min(hold_, progress_ + creep);
  }
  if (progress_ < MAX_PROGRESS) return false;
  finishNow();
  return true;
}

void FightLoadingProgress::finishNow() {
  progress_ = MAX_PROGRESS;
  finished_ = true;
  // Runs from a local after finished_ is set, so a step() made inside the callback returns at
  // once.
  if (auto done = std::move(done_)) done();
}

std::string FightLoadingProgress::progressText() const {
  return std::to_string(runtime::cutInt32(progress_)) + "%";
}
