// The start-up table sequence over the application directory that the
// content target builds (archive mode, as the shipped configuration reads
// it). Real time is the processor time measured here plus the sequence's
// own pacing between base tables, reported as the counter "paced_ms".
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/QXContext.h"
#include "core/QXSession.h"
#include "launcher/AppFileTableSource.h"
#include "launcher/QXAppFile.h"
#include "runtime/Clock.h"
#include "runtime/Files.h"
#include "runtime/Loop.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/TxtListLoader.h"

namespace {

namespace fs = std::filesystem;

// build/<preset>/bench/bench_startup_tables -> build/<preset>/appdir
fs::path appDir() {
  char self[4096] = {};
  // One byte is held back because readlink writes no terminating zero; the returned count sets the
  // string's length below. On failure the function returns an empty path.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  return fs::path(std::string(self, static_cast<std::size_t>(n))).parent_path().parent_path() / "appdir";
}

void BM_StartupTables(benchmark::State& state) {
  const fs::path app = appDir();
  // With an empty path from appDir() this becomes a relative path, looked up from the working
  // directory.
  if (!fs::exists(app / "rsc/settings/game_data")) {
    state.SkipWithError("no application directory: build the content target");
    return;
  }
  const fs::path storage = fs::temp_directory_path() / "qx_bench_startup_tables";
  fs::create_directories(storage);
  std::ifstream messages(app / "rsc/local_message/local-message-zh-cn.txt", std::ios::binary);
  std::ostringstream text;
  // The message text is read from disk once, before timing; each iteration then only copies and
  // parses it.
  text << messages.rdbuf();
  double pacedMs = 0;
  for (auto _ : state) {
    // Context, registry and loop are new in each iteration, so no loaded table carries over from
    // the previous one. Their construction is part of the measured time.
    QXContext context;
    QXContext::Scope current(context);
    QXSession::gameVersion() = "1.0";
    QXAppFile::setFiles(std::make_shared<runtime::Files>(runtime::FileSettings{app, storage}));
    // The loop runs on a manual clock, so the waits between tables pass by advancing it and add no
    // sleep to the measured time.
    runtime::ManualClock clock;
    runtime::Loop loop{clock};
    QXTemplateDataManager registry;
    registry.localMessageLoader =
        std::make_shared<QXTextLoader<QXLocalMessage>>(tables::TableBytes{text.str()}, nullptr);
    AppFileTableSource source{loop};
    TxtListLoader loader(registry, source, loop, TxtListSettings{1, 1});
    bool done = false;
    loader.onComplete = [&] { done = true; };
    // An error also sets done; otherwise the waiting loop below would never end after a failed
    // load.
    loader.onError = [&](const std::string& error) { state.SkipWithError(error.c_str()); done = true; };
    const std::int64_t start = clock.monotonicMs();
    // Both callbacks are in place before loading starts, so an early completion or error is not
    // missed.
    loader.loadTxtList();
    while (!done) loop.advance(5);
    // Overwritten each time, so the counter reports the last iteration's manual-clock time.
    pacedMs = static_cast<double>(clock.monotonicMs() - start);
    QXAppFile::setFiles(nullptr);
  }
  state.counters["paced_ms"] = pacedMs;
  // Removed after the last iteration only, so whatever one iteration stores there is still present
  // for the next.
  fs::remove_all(storage);
}
BENCHMARK(BM_StartupTables)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
