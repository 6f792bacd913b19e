#pragma once
// qxgame's recording and replay of a battle (--record-battle, --replay-battle).
// Recording: once the battle clock has started, the battle runs unpaced
// (BattleTickDriver), the operations of an optional script are played at
// their ticks as a player's would be, and at the battle's end the golden
// battle is written: tollgate, seed, participants, content digest,
// operations, end and a state digest every 250 ticks and at the end (counted
// as one more checkpoint). An online fight keeps
// the pace the server holds it to; its player's operations go to the server,
// and what is recorded is what the server's broadcasts queue. Replay: the
// recorded seed is the fight's seed, the recorded operations are queued at
// their ticks and every checkpoint, the end tick, the result and the end
// state are compared;
// the verdict is one line, "[replay]match ..." or "[replay]diverged at tick T
// field F" (field "start" for a battle that did not start). An online fight is replayed unpaced as the battle module
// re-simulates one (the battle replay flag: no sync ticks), its recorded
// broadcasts queued as they came.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/replay/BattleScript.h"
#include "battle/replay/GoldenBattle.h"

namespace runtime {
class Loop;
}
class BattleRecorder;
class BattleReplayer;
class BattleTickDriver;

class GoldenBattleRun {
 public:
  // What the run records to or replays from; `appDir` is read for the content digest.
  // `seedBits` fixes an offline battle's seed (else the fight draws its own).
  static std::unique_ptr<GoldenBattleRun> recording(std::string path, std::vector<BattleScript::ScriptedOperation> script,
                                                    std::optional<std::uint64_t> seedBits, std::string appDir);
  static std::unique_ptr<GoldenBattleRun> replaying(GoldenBattle golden, std::string appDir);
  ~GoldenBattleRun();

  // The wall time one frame of the unpaced battle runs ticks for (the driver's default unless set).
  void setFrameBudgetMs(int ms) { frameBudgetMs_ = ms; }
  // In the game's context, before the battle: a replay (or a recording given one) fixes the fight's seed.
  void install();
  // The tollgate a replay asks for.
  std::int32_t tollgate() const { return golden_.tollgate; }
  // A replay of an online fight (entered by the match push, not a tollgate's fight request).
  bool online() const;
  // The battle clock has started: takes the battle over.
  void onBattleStarted(runtime::Loop& loop);
  // The battle ended; the lines to print and whether the run is good.
  struct Verdict {
    std::string line;
    bool good = true;
  };
  Verdict onBattleEnded(bool won, int endTick);
  // A repair of the battle has begun on a new scene: a recording goes on with it.
  void onBattleRepaired();
  // The battle's start failed (no such tollgate, refused fight data, ...):
  // nothing to replay or record, which is a verdict too.
  Verdict onBattleFailed(const std::string& why) const;
  // Lets go of the battle; before the game context ends (a run cut short).
  void close();

 private:
  GoldenBattleRun() = default;
  GoldenBattle header() const;
  void between(int tick);

  bool replay_ = false;
  int frameBudgetMs_ = 0;
  std::string path_;
  std::string appDir_;
  std::vector<BattleScript::ScriptedOperation> script_;
  std::size_t nextScripted_ = 0;
  std::optional<std::uint64_t> recordSeedBits_;
  GoldenBattle golden_;
  std::optional<std::string> setupDifference_;
  std::string setupChanges_;  // " content", " participants", ... that differ from the recording
  std::unique_ptr<BattleRecorder> recorder_;
  std::unique_ptr<BattleReplayer> replayer_;
  std::unique_ptr<BattleTickDriver> driver_;
};
