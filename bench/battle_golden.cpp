// The longest golden battles replayed whole, as the golden tests replay them
// but in one process: the dev server on a thread of its own, the game program
// logged in headless as the demo player, the recorded fight replayed unpaced
// through the battle module, checkpoint by checkpoint. Reports simulated
// ticks per second from the battle clock's start to the battle's end (login
// and loading left out) and the speed-up over real time (25 ticks a second);
// a run whose replay diverges is an error, not a figure.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <asio.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "app/Version.h"
#include "battle/replay/GoldenBattle.h"
#include "game/GoldenBattleRun.h"
#include "game/StandaloneRun.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/Scenario.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// The demo scenario's server on loopback, answering on its own thread.
class ServerThread {
 public:
  ServerThread()
      : server_(io_, DevScenario::load(QX_BENCH_SCENARIOS "/demo.json"), 0, [](const std::string&) {},
                [] {
                  using namespace std::chrono;
                  return static_cast<double>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
                }),
        thread_([this] { io_.run(); }) {}
  ~ServerThread() {
    asio::post(io_, [this] {
      server_.stop();
      work_.reset();
    });
    thread_.join();
  }
  std::uint16_t port() const { return port_; }

 private:
  asio::io_context io_;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work_{asio::make_work_guard(io_)};
  DevServer server_;
  std::uint16_t port_ = server_.port();
  std::thread thread_;
};

// A copy of the built application directory that names the server's port and
// grants no test-platform lives (the golden tests' copy).
fs::path appCopy(const fs::path& under, std::uint16_t port) {
  const fs::path app = under / "app";
  fs::copy(QX_BENCH_APPDIR, app, fs::copy_options::recursive);
  const std::string p = std::to_string(port);
  for (const char* name : {"config/config.xml", "config/serviceList.xml", "config/updates.xml", "config/chapterUpdate.xml"}) {
    if (!fs::exists(app / name)) continue;
    std::string text = readText(app / name);
    text = std::regex_replace(text, std::regex("<port>[0-9]*</port>"), "<port>" + p + "</port>");
    text = std::regex_replace(text, std::regex("127\\.0\\.0\\.1:[0-9]*/"), "127.0.0.1:" + p + "/");
    text = std::regex_replace(text, std::regex("<maxLossMonsterNum>[0-9]*</maxLossMonsterNum>"),
                              "<maxLossMonsterNum>0</maxLossMonsterNum>");
    writeText(app / name, text);
  }
  return app;
}

// The game program's own lines go nowhere while it runs: the report is the benchmark's.
class QuietStdout {
 public:
  QuietStdout() : saved_(dup(STDOUT_FILENO)) {
    std::fflush(stdout);
    if (FILE* null = std::fopen("/dev/null", "w")) {
      dup2(fileno(null), STDOUT_FILENO);
      std::fclose(null);
    }
  }
  ~QuietStdout() {
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

void BM_GoldenReplay(benchmark::State& state, const char* bundleName) {
  const auto golden = GoldenBattle::read(readText(fs::path(QX_BENCH_BUNDLES) / bundleName));
  if (!golden) return state.SkipWithError("the bundle cannot be read");
  ServerThread server;
  const fs::path work = fs::temp_directory_path() / ("qx-bench-golden-" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  const fs::path app = appCopy(work, server.port());
  double seconds = 0;
  long ticks = 0;
  int run = 0;
  for (auto _ : state) {
    StandaloneRun::Options options;
    options.appDir = app.string();
    const fs::path storage = work / ("storage-" + std::to_string(run++));
    options.storageDir = storage.string();
    options.store = (fs::path(storage.string() + "-data") / "localData.sqlite").string();
    options.version = app::kVersion;
    options.user = "10001";
    options.password = "demo2026";
    options.windowChoice = StandaloneRun::WindowChoice::None;
    options.answerAlerts = "yes";
    options.timeoutMs = 600000;
    options.untilBattle = "end";
    options.tollgate = golden->tollgate;
    options.goldenRun = GoldenBattleRun::replaying(*golden, options.appDir);
    std::optional<Clock::time_point> clockStarted;
    options.onBattleClockStarted = [&](runtime::Loop&, const auto&) { clockStarted = Clock::now(); };
    int code = 0;
    {
      QuietStdout quiet;
      code = StandaloneRun::run(std::move(options));
    }
    const auto ended = Clock::now();
    if (code != 0 || !clockStarted) {
      state.SkipWithError(code == 7 ? "the replay diverged" : "the battle did not run to its end");
      break;
    }
    seconds += std::chrono::duration<double>(ended - *clockStarted).count();
    ticks += golden->endTick;
    state.SetIterationTime(std::chrono::duration<double>(ended - *clockStarted).count());
  }
  fs::remove_all(work);
  if (seconds <= 0) return;
  state.counters["ticks"] = static_cast<double>(golden->endTick);
  state.counters["ticks_per_s"] = static_cast<double>(ticks) / seconds;
  state.counters["x_real_time"] = static_cast<double>(ticks) / seconds / 25.0;
}

}  // namespace

// The longest of the battles where the kinds meet, and the longest of them
// that replays alike in every build.
BENCHMARK_CAPTURE(BM_GoldenReplay, kinds_8105, "kinds-8105.json")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GoldenReplay, kinds_8102, "kinds-8102.json")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
