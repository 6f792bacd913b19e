/*
 * Plays one golden arena battle under a replay watch and either writes it down or checks it
 * against a recording. onMainScene() puts the watch on the arena manager; its callbacks then lead
 * to onScript(), which resets the state of the replay, and to onPlayed(), which gathers the event
 * lines until conclude() hands a verdict to the callback. Both modes share golden_: a recording
 * fills it, a replay only reads it. The watch's callbacks hold a bare `this`, so close() has to
 * come before the run is destroyed.
 */
#include "game/GoldenPkRun.h"

#include <fstream>

#include "core/QXSession.h"
#include "features/adventure/QXArenaInfoManager.h"
#include "game/QXSingletionManager.h"

namespace {
QXArenaInfoManager* arena() {
  QXSingletionManager* registry = QXSingletionManager::instance();
  return registry ? registry->arenaInfoManager.get() : nullptr;
}

std::string quoted(const std::string& line) { return "\"" + line + "\""; }
}  // namespace

std::unique_ptr<GoldenPkRun> GoldenPkRun::recording(std::string path) {
  std::unique_ptr<GoldenPkRun> run(new GoldenPkRun());
  run->path_ = std::move(path);
  return run;
}

std::unique_ptr<GoldenPkRun> GoldenPkRun::replaying(GoldenPk golden) {
  std::unique_ptr<GoldenPkRun> run(new GoldenPkRun());
  run->replay_ = true;
  run->golden_ = std::move(golden);
  return run;
}

void GoldenPkRun::onMainScene(Done done) {
  QXArenaInfoManager* manager = arena();
  // A second call while watching, or a call without a manager, returns here and drops `done`
  // uncalled.
  if (watching_ || manager == nullptr) return;
  watching_ = true;
  onDone_ = std::move(done);
  watch_.unpaced = true;
  watch_.onScript = [this](const PkReplayScript& script, PkReplayScript::Timing timing) { onScript(script, timing); };
  watch_.onPlayed = [this](std::size_t index, const PkReplayScript::Event& event) { onPlayed(index, event); };
  manager->watchReplays(&watch_);
  if (replay_) manager->onChallenge(golden_.challenge);
}

void GoldenPkRun::close() {
  // Only this run's own watch is taken off; one installed later by someone else stays.
  if (QXArenaInfoManager* manager = arena(); manager != nullptr && manager->replayWatch() == &watch_)
    manager->watchReplays(nullptr);
  watching_ = false;
}

void GoldenPkRun::onScript(const PkReplayScript& script, PkReplayScript::Timing timing) {
  const QXArenaInfoManager* manager = arena();
  const std::string player = QXSession::localUserID().value_or("");
  won_ = manager != nullptr && manager->winnerId() == player;
  expected_ = script.events.size();
  played_.clear();
  if (replay_) {
    // What the replay is played for may differ without changing its course: the events decide, the verdict names it.
    if (player != golden_.userId) setupChanges_ += " player";
    if (timing.cutsceneMs != golden_.timing.cutsceneMs || timing.fallMs != golden_.timing.fallMs) setupChanges_ += " skin";
    return;
  }
  golden_.userId = player;
  golden_.timing = timing;
  golden_.challenge = manager ? manager->lastChallenge() : runtime::amf::Value::null();
  golden_.result = won_ ? "won" : "lost";
}

void GoldenPkRun::onPlayed(std::size_t index, const PkReplayScript::Event& event) {
  if (done_) return;
  played_.push_back(PkReplayScript::line(event));
  // A replay ends at its first differing line. The index is tested first, so an event beyond the
  // recording is never looked up in it.
  if (replay_ && (index >= golden_.events.size() || played_.back() != golden_.events[index])) {
    return conclude(compared());
  }
  // With expected_ 3, indexes 0 and 1 return here and index 2 concludes.
  if (index + 1 < expected_) return;
  conclude(replay_ ? compared() : recorded());
}

void GoldenPkRun::conclude(Verdict verdict) {
  // Set before the callback, so events that arrive during or after it are ignored.
  done_ = true;
  if (onDone_) onDone_(verdict);
}

GoldenPkRun::Verdict GoldenPkRun::recorded() {
  golden_.events = played_;
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  out << golden_.write();
  // Closing flushes the buffer, so a failed last write also shows in the stream's state below.
  out.close();
  if (!out) return {"[replay]cannot write " + path_, false};
  return {"[replay]recorded " + path_ + ": pk " + golden_.result + ", " + std::to_string(played_.size()) + " events", true};
}

GoldenPkRun::Verdict GoldenPkRun::compared() const {
  const std::string changes = setupChanges_.empty() ? "" : "; changed since the recording:" + setupChanges_;
  const std::vector<std::string>& want = golden_.events;
  // Counts the equal leading lines: played a, b, x against recorded a, b, c stops at 2, the index
  // the verdict names.
  std::size_t at = 0;
  while (at < played_.size() && at < want.size() && played_[at] == want[at]) ++at;
  const std::string result = won_ ? "won" : "lost";
  // Equal events with another outcome still count as a divergence, reported at the index just past
  // the last event.
  if (at == played_.size() && at == want.size() && result != golden_.result) {
    return {"[replay]diverged at event " + std::to_string(at) + " (the replay " + result + ", recorded " + golden_.result +
                changes + ")",
            false};
  }
  if (at == played_.size() && at == want.size()) {
    return {"[replay]match pk " + result + ", " + std::to_string(at) + " events" + changes, true};
  }
  const std::string got = at < played_.size() ? quoted(played_[at]) : "no event";
  const std::string recorded = at < want.size() ? quoted(want[at]) : "no event";
  return {"[replay]diverged at event " + std::to_string(at) + " (played " + got + ", recorded " + recorded + changes + ")",
          false};
}
