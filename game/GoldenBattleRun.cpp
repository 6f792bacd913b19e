#include "game/GoldenBattleRun.h"

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>

#include "battle/module/BattleSession.h"
#include "battle/module/QXBattleWarriorInfoManager.h"
#include "battle/module/QXFightData.h"
#include "battle/module/QXFightDataManager.h"
#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/replay/BattleInput.h"
#include "battle/replay/BattleRecorder.h"
#include "battle/replay/BattleScript.h"
#include "battle/replay/BattleReplayer.h"
#include "battle/replay/BattleTickDriver.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/BattleStateHash.h"
#include "core/QXSession.h"
#include "game/QXSingletionManager.h"
#include "runtime/Files.h"
#include "runtime/Log.h"
#include "runtime/amf/Amf3.h"
#include "security/QXRandomSeed.h"

namespace {

// The tables and map grids of the application directory, by name.
std::string contentDigest(const std::string& appDir) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code error;
  for (const char* dir : {"rsc/settings/base_data", "rsc/res/map"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(appDir) / dir, error)) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() == ".txt") files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  BattleStateHash hash;
  for (const auto& file : files) hash.add(file.filename().string()).add(runtime::readRegularFile(file).value_or(""));
  return digestText(hash.value());
}

std::vector<GoldenBattle::Participant> participants() {
  std::vector<GoldenBattle::Participant> out;
  QXSingletionManager* registry = QXSingletionManager::instance();
  if (registry == nullptr) return out;
  for (const auto& data : registry->fightDataManager->getFightDataList()) {
    GoldenBattle::Participant p;
    p.userId = data->userID.value_or(QXSession::localUserID().value_or(""));
    BattleStateHash hash;
    hash.add(runtime::amf::encode(data->warriorsArray)).add(runtime::amf::encode(data->princessArray));
    hash.add(runtime::amf::encode(data->equipments)).add(data->isLevelBattle).add(data->hasBossBattleAdd);
    p.fightData = digestText(hash.value());
    for (const auto& warrior : registry->battleWarriorInfoManager->getBattleWarriorInfoList(p.userId))
      p.warriors.push_back(std::to_string(warrior->userWarriorID()) + ":" + std::to_string(warrior->warriorID()));
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace

std::unique_ptr<GoldenBattleRun> GoldenBattleRun::recording(std::string path, std::vector<BattleScript::ScriptedOperation> script,
                                                            std::optional<std::uint64_t> seedBits, std::string appDir) {
  std::unique_ptr<GoldenBattleRun> run(new GoldenBattleRun());
  run->path_ = std::move(path);
  run->script_ = std::move(script);
  run->recordSeedBits_ = seedBits;
  run->appDir_ = std::move(appDir);
  return run;
}

std::unique_ptr<GoldenBattleRun> GoldenBattleRun::replaying(GoldenBattle golden, std::string appDir) {
  std::unique_ptr<GoldenBattleRun> run(new GoldenBattleRun());
  run->replay_ = true;
  run->golden_ = std::move(golden);
  run->appDir_ = std::move(appDir);
  return run;
}

GoldenBattleRun::~GoldenBattleRun() = default;

bool GoldenBattleRun::online() const { return replay_ && golden_.online(); }

void GoldenBattleRun::install() {
  if (!replay_) {
    if (recordSeedBits_) BattleSession::fixedOfflineSeed() = std::bit_cast<double>(*recordSeedBits_);
    return;
  }
  if (online()) {
    QXSession::isBattleReplay() = true;  // the seed is the match push's
  } else {
    BattleSession::fixedOfflineSeed() = golden_.seed();
  }
}

GoldenBattle GoldenBattleRun::header() const {
  GoldenBattle b;
  b.tollgate = BattleSession::currentTollgate();
  b.fightType = BattleSession::getTollgateTemplate() ? BattleSession::battleType() : 0;
  if (const BattleContext* battle = BattleContext::find()) b.setSeed(battle->fightRandomSeed().seed());
  if (QXSingletionManager* registry = QXSingletionManager::instance())
    b.formulaVersion = registry->fightDataManager->getFormulaVersion();
  b.content = contentDigest(appDir_);
  b.participants = participants();
  return b;
}

void GoldenBattleRun::onBattleStarted(runtime::Loop& loop) {
  const std::shared_ptr<QXScene> scene = QXSession::currentScene();
  if (!scene || driver_) return;
  if (replay_) {
    const GoldenBattle now = header();
    // The replay's own inputs must be the recording's; what the battle is made
    // of may have changed without changing its course: the digests decide, the
    // verdict names the change.
    if (now.tollgate != golden_.tollgate) setupDifference_ = "tollgate";
    else if (now.seedBits != golden_.seedBits) setupDifference_ = "seed";
    if (now.formulaVersion != golden_.formulaVersion) setupChanges_ += " formula version";
    if (now.content != golden_.content) setupChanges_ += " content";
    if (now.participants != golden_.participants) setupChanges_ += " participants";
    replayer_ = std::make_unique<BattleReplayer>(scene, golden_);
  } else {
    recorder_ = std::make_unique<BattleRecorder>(scene, header(), [this] { return driver_ && driver_->ticking(); });
  }
  auto between = [this](int tick) { this->between(tick); };
  driver_ = frameBudgetMs_ > 0 ? std::make_unique<BattleTickDriver>(loop, scene, between, frameBudgetMs_)
                               : std::make_unique<BattleTickDriver>(loop, scene, between);
  // A recorded online fight keeps in step with the server; anything else runs as fast as it computes.
  if (replay_ || !BattleSession::isOnlineFight()) driver_->start();
}

void GoldenBattleRun::between(int tick) {
  if (replayer_) return replayer_->between(tick);
  if (!recorder_) return;
  recorder_->between(tick);
  const std::shared_ptr<QXScene> scene = QXSession::currentScene();
  for (; scene && nextScripted_ < script_.size() && script_[nextScripted_].tick <= tick; ++nextScripted_) {
    UserOperation op = script_[nextScripted_].op;
    op.userId = QXSession::localUserID().value_or("");
    if (!BattleInput::play(*scene, op))
      runtime::trace(runtime::LogLevel::Warn, "[replay]scripted operation " + std::to_string(op.type) + " at tick " +
                                                  std::to_string(tick) + " was refused");
  }
}

void GoldenBattleRun::onBattleRepaired() {
  if (recorder_) recorder_->follow(QXSession::currentScene());
}

void GoldenBattleRun::close() {
  driver_.reset();
  recorder_.reset();
  replayer_.reset();
}

GoldenBattleRun::Verdict GoldenBattleRun::onBattleFailed(const std::string& why) const {
  if (!replay_) return {"[replay]nothing recorded: the battle did not start (" + why + ")", false};
  return {"[replay]diverged at tick 0 field start (the battle did not start: " + why + "; recorded " + golden_.result +
              " at tick " + std::to_string(golden_.endTick) + ")",
          false};
}

GoldenBattleRun::Verdict GoldenBattleRun::onBattleEnded(bool won, int endTick) {
  if (driver_) driver_->stop();
  const std::string end = std::string(won ? "won" : "lost") + " at tick " + std::to_string(endTick);
  if (recorder_) {
    const GoldenBattle battle = recorder_->finish(won, endTick);
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out << battle.write();
    out.close();
    if (!out) return {"[replay]cannot write " + path_, false};
    return {"[replay]recorded " + path_ + ": " + end + ", " + std::to_string(battle.operations.size()) +
                " operations, " + std::to_string(battle.checkpoints.size() + 1) + " checkpoints",
            true};
  }
  if (!replayer_) return {"[replay]the battle ended before it was taken over", false};
  if (setupDifference_) return {"[replay]diverged at tick 0 field " + *setupDifference_, false};
  const std::string changes = setupChanges_.empty() ? "" : "; changed since the recording:" + setupChanges_;
  if (const auto divergence = replayer_->finish(won, endTick)) {
    return {"[replay]diverged at tick " + std::to_string(divergence->tick) + " field " + divergence->field +
                " (ended " + end + ", recorded " + golden_.result + " at tick " + std::to_string(golden_.endTick) +
                changes + ")",
            false};
  }
  return {"[replay]match " + end + ", " + std::to_string(replayer_->checkpointsMatched()) + " checkpoints, " +
              std::to_string(replayer_->inputsPlayed()) + " inputs" + changes,
          true};
}
