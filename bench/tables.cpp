// Table parsing against a plain split of the same text: a synthetic table of
// 10,000 rows by 40 columns (integers, reals and texts).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/QXTextLoader.h"
#include "templates/AwardMap.h"

namespace {

constexpr int kRows = 10'000;

class BenchRow : public QXBaseTemplate {
 public:
  int c00 = 0, c01 = 0, c02 = 0, c03 = 0, c04 = 0, c05 = 0, c06 = 0, c07 = 0, c08 = 0, c09 = 0;
  int c10 = 0, c11 = 0, c12 = 0, c13 = 0, c14 = 0, c15 = 0, c16 = 0, c17 = 0, c18 = 0, c19 = 0;
  double r20 = 0, r21 = 0, r22 = 0, r23 = 0, r24 = 0, r25 = 0, r26 = 0, r27 = 0, r28 = 0, r29 = 0;
  std::optional<std::string> t30, t31, t32, t33, t34, t35, t36, t37, t38, t39;
  QX_COLUMNS(BenchRow, QXBaseTemplate, c00, c01, c02, c03, c04, c05, c06, c07, c08, c09, c10, c11, c12, c13, c14,
             c15, c16, c17, c18, c19, r20, r21, r22, r23, r24, r25, r26, r27, r28, r29, t30, t31, t32, t33, t34, t35,
             t36, t37, t38, t39)
};

const std::string& table() {
  static const std::string text = [] {
    std::string out;
    for (const auto& column : BenchRow::columns()) {
      out += column.name;
      out += '\t';
    }
    out.back() = '\n';
    for (int row = 0; row < kRows; ++row) {
      for (int col = 0; col < 40; ++col) {
        if (col < 20) {
          out += std::to_string(row * 40 + col + (col == 0 ? 0 : 100000));
        } else if (col < 30) {
          out += std::to_string(row % 977) + "." + std::to_string(col * 7 % 100);
        } else {
          out += "名称_" + std::to_string(row) + "_" + std::to_string(col);
        }
        out += col == 39 ? '\n' : '\t';
      }
    }
    return out;
  }();
  return text;
}

void setCounters(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * table().size()));
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRows,
                                                benchmark::Counter::kIsRate);
}

void BM_TextLoaderParse(benchmark::State& state) {
  for (auto _ : state) {
    QXTextLoader<BenchRow> loader(tables::TableBytes{table()}, nullptr);
    benchmark::DoNotOptimize(loader.getValue(kRows / 2));
  }
  setCounters(state);
}
BENCHMARK(BM_TextLoaderParse)->Unit(benchmark::kMillisecond);

// The baseline: a copy of the text split into cells at tabs and newlines.
void BM_PlainSplitBaseline(benchmark::State& state) {
  std::vector<std::string_view> cells;
  for (auto _ : state) {
    const std::string text = table();
    std::size_t total = 0;
    const char* pos = text.data();
    const char* const end = pos + text.size();
    while (pos < end) {
      const char* lineEnd = static_cast<const char*>(std::memchr(pos, '\n', static_cast<std::size_t>(end - pos)));
      if (!lineEnd) lineEnd = end;
      cells.clear();
      const char* cell = pos;
      for (const char* p = pos; p < lineEnd; ++p) {
        if (*p == '\t') {
          cells.emplace_back(cell, static_cast<std::size_t>(p - cell));
          cell = p + 1;
        }
      }
      cells.emplace_back(cell, static_cast<std::size_t>(lineEnd - cell));
      total += cells.size();
      pos = lineEnd + 1;
    }
    benchmark::DoNotOptimize(total);
  }
  setCounters(state);
}
BENCHMARK(BM_PlainSplitBaseline)->Unit(benchmark::kMillisecond);

// An award cell of n pairs: the time per pair stays flat as n grows.
static void BM_AwardMapParse(benchmark::State& state) {
  std::string text;
  for (int id = 1; id <= state.range(0); ++id) text += std::to_string(id) + ":" + std::to_string(id % 7) + ",";
  const std::optional<std::string> cell = text;
  for (auto _ : state) benchmark::DoNotOptimize(AwardMap::parse(cell));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AwardMapParse)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// Prints the loader's time over the baseline's after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      // The fastest repetition: on a shared machine the others measure the neighbours.
      const auto [it, added] = times_.try_emplace(run.benchmark_name(), run.GetAdjustedRealTime());
      if (!added) it->second = std::min(it->second, run.GetAdjustedRealTime());
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto loader = times_.find("BM_TextLoaderParse");
    const auto split = times_.find("BM_PlainSplitBaseline");
    if (loader != times_.end() && split != times_.end() && split->second > 0) {
      std::cout << "loader / plain split time ratio: " << loader->second / split->second << "\n";
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  // Freed memory stays with the process: every iteration frees the whole
  // table, and handing its pages back to the system (and faulting them in
  // again) would measure the kernel rather than the parse, on both sides.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
