// Monster roads on a 30 x 20 map (the demo maps' size): a full road search
// (every start to the end, as at the scene's build and after an obstacle
// changes) and one obstacle test (mask a cell, search into a throw-away road
// map, lift the mask), which runs on every pointer move while dragging an
// obstacle and must stay far below a frame (target: 20 us).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/scene/MapData.h"
#include "core/QXContext.h"
#include "data/QXTextLoader.h"

namespace {

constexpr int kRows = 30;
constexpr int kCols = 20;

// '#' road, 'E' end, digits start 100 + digit, '.' empty.
struct BenchMap {
  explicit BenchMap(const std::vector<std::string>& lines) {
    std::string text = "row_col\tbaseType\tfunType\n";
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kCols; ++c) {
        const char ch = lines[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        const int fun = ch == '#' ? 1 : ch == 'E' ? 3 : (ch >= '0' && ch <= '9') ? 100 + (ch - '0') : 0;
        if (fun != 0) text += std::to_string(r) + "_" + std::to_string(c) + "\t110\t" + std::to_string(fun) + "\n";
      }
    }
    rows = std::make_shared<QXTextLoader<QXGridTemplate>>(tables::TableBytes{text}, nullptr);
    map.createGrids(rows->getValueMap());
  }
  std::shared_ptr<QXTextLoader<QXGridTemplate>> rows;
  MapData map{kRows, kCols};
};

// A road winding through every other row, two starts at the top, the end at the bottom.
std::vector<std::string> winding() {
  std::vector<std::string> lines(kRows, std::string(kCols, '.'));
  for (int r = 0; r < kRows; r += 2) {
    lines[static_cast<std::size_t>(r)] = std::string(kCols, '#');
    if (r + 1 < kRows) lines[static_cast<std::size_t>(r + 1)][(r / 2) % 2 == 0 ? kCols - 1 : 0] = '#';
  }
  lines[0][0] = '1';
  lines[0][kCols - 1] = '2';
  lines[kRows - 2][kCols / 2] = 'E';
  return lines;
}

// Every cell road: the widest search, start and end in opposite corners.
std::vector<std::string> open() {
  std::vector<std::string> lines(kRows, std::string(kCols, '#'));
  lines[0][0] = '1';
  lines[kRows - 1][kCols - 1] = 'E';
  return lines;
}

// A road three cells wide along the demo maps' shape: down, across, down.
std::vector<std::string> wide() {
  std::vector<std::string> lines(kRows, std::string(kCols, '.'));
  for (int r = 1; r < 12; ++r)
    for (int c = 2; c < 5; ++c) lines[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '#';
  for (int r = 10; r < 13; ++r)
    for (int c = 2; c < 17; ++c) lines[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '#';
  for (int r = 10; r < 29; ++r)
    for (int c = 14; c < 17; ++c) lines[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '#';
  lines[1][2] = '1';
  lines[1][4] = '2';
  lines[28][15] = 'E';
  return lines;
}

std::vector<std::string> shape(int index) { return index == 0 ? winding() : index == 1 ? open() : wide(); }
const char* shapeName(int index) { return index == 0 ? "winding" : index == 1 ? "open" : "wide"; }

void BM_FullRoadSearch(benchmark::State& state) {
  QXContext context;
  QXContext::Scope scope(context);
  BenchMap bench(shape(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    MonsterRoadMap roads;
    benchmark::DoNotOptimize(bench.map.findMonsterRoads(roads, GridPos{15, 10}));
  }
  state.SetLabel(shapeName(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_FullRoadSearch)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// One obstacle test per iteration, the drag passing over every road cell in turn.
void BM_ObstacleTestWhileDragging(benchmark::State& state) {
  QXContext context;
  QXContext::Scope scope(context);
  BenchMap bench(shape(static_cast<int>(state.range(0))));
  std::vector<std::shared_ptr<QXGrid>> roadCells;
  for (const auto& line : bench.map.getGrids())
    for (const auto& cell : line)
      if (cell->isRoad() && !cell->isStartPoint() && !cell->isEndPoint()) roadCells.push_back(cell);
  std::size_t next = 0;
  std::int64_t allowed = 0;
  for (auto _ : state) {
    QXGrid& cell = *roadCells[next];
    next = (next + 1) % roadCells.size();
    cell.obstacleMask = true;
    MonsterRoadMap trial;
    allowed += bench.map.findMonsterRoads(trial, GridPos{15, 10}) ? 1 : 0;
    cell.obstacleMask = false;
  }
  benchmark::DoNotOptimize(allowed);
  state.SetLabel(shapeName(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ObstacleTestWhileDragging)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
