#pragma once
// qxgame's recording and replay of an arena replay (a golden battle of kind
// "pk"). Both watch the replay screen unpaced: its events follow each other
// at once. Recording: the replay opened by a challenge during the run is
// written, at its reward, as the challenge reply it was opened from, the
// player, the skin's timing and the events played ("[replay]recorded ...").
// Replay: once the main scene is open the recorded reply is handed to the
// arena manager as the server's answer would be; the replay it opens must
// play the recorded events one by one. The verdict is one line,
// "[replay]match ..." or "[replay]diverged at event N ...", where N counts
// the events from 0 (the recording's count when the replay played fewer).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/adventure/GoldenPk.h"
#include "features/adventure/PkReplayWatch.h"

class GoldenPkRun {
 public:
  struct Verdict {
    std::string line;
    bool good = true;
  };
  using Done = std::function<void(const Verdict&)>;

  static std::unique_ptr<GoldenPkRun> recording(std::string path);
  static std::unique_ptr<GoldenPkRun> replaying(GoldenPk golden);

  // The main scene is open: the watch goes on the arena manager, and a replay opens its reply;
  // `done` gets the verdict once the replay screen has played its last event.
  void onMainScene(Done done);
  // Lets go of the arena manager; before the game context ends.
  void close();

 private:
  GoldenPkRun() = default;
  void onScript(const PkReplayScript& script, PkReplayScript::Timing timing);
  void onPlayed(std::size_t index, const PkReplayScript::Event& event);
  void conclude(Verdict verdict);
  Verdict recorded();
  Verdict compared() const;

  bool replay_ = false;
  bool watching_ = false;
  bool done_ = false;
  std::string path_;
  Done onDone_;
  GoldenPk golden_;  // a replay's recording; a recording's own, as it grows
  std::string setupChanges_;
  std::vector<std::string> played_;
  std::size_t expected_ = 0;  // the events the replay's script holds
  bool won_ = false;
  PkReplayWatch watch_;
};
