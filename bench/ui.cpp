// The interface's per-frame and per-page work: one motion step of a screenful
// of scrolling lines, and paging a long list over its item clips.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/QXContext.h"
#include "runtime/Loop.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXTileList.h"
#include "ui/QXUiStartup.h"

namespace {

// Drives the stage by hand with a manual clock, so the motion depends on the number of passes and
// not on how fast the machine runs.
void ScrollStep(benchmark::State& state) {
  QXContext context;
  QXContext::Scope scope(context);
  runtime::ManualClock clock;
  runtime::Loop loop(clock);
  auto stage = runtime::display::Stage::make();
  QXUiStartup::install(context, stage, &loop);
  std::int64_t now = 0;
  for (auto _ : state) {
    // Keep a full screen of lines alive: restart them when they fade.
    if (QXScrollMessage::lineCount() < 20) {
      // The refill happens inside the timed loop, so the passes that restart lines also carry the
      // cost of creating twenty of them.
      for (int i = 0; i < 20; ++i) QXScrollMessage::normal("消息" + std::to_string(i));
    }
    // Each pass is a 40 ms frame, 25 per second. The clock is set before the frame is entered, so
    // both show the same moment.
    now += 40;
    clock.setNow(now);
    stage->enterFrame(now);
  }
}
BENCHMARK(ScrollStep);

std::shared_ptr<runtime::display::Group> listClip(int items) {
  using runtime::display::ClipDef;
  // The item has no child instances, only four empty frames, with a label for each button state on
  // frames 1 to 4.
  auto itemDef = std::make_shared<ClipDef>(std::vector<runtime::display::InstanceDef>{},
                                           std::vector<std::vector<runtime::display::Placement>>(4),
                                           std::map<std::string, int, std::less<>>{
                                               {"frame_up", 1}, {"frame_over", 2}, {"frame_down", 3}, {"frame_disabled", 4}});
  auto root = std::make_shared<runtime::display::Group>();
  auto list = std::make_shared<runtime::display::Group>();
  list->setName("mc_list");
  for (int i = 0; i < items; ++i) {
    auto item = std::make_shared<runtime::display::Clip>(itemDef);
    // Names count from 0, so eight items end at mc_list_item_7.
    item->setName("mc_list_item_" + std::to_string(i));
    list->addChild(item);
  }
  root->addChild(list);
  return root;
}

void TilePaging(benchmark::State& state) {
  QXContext context;
  QXContext::Scope scope(context);
  QXTileList list(listClip(8));
  auto data = std::make_shared<QXTileList::Entries>();
  // The ids repeat after 97 entries, so the sort meets equal keys: with 100 entries, ids 0 to 2
  // occur twice.
  for (int i = 0; i < state.range(0); ++i)
    data->push_back(runtime::amf::Value::object({{"id", runtime::amf::Value(i % 97)}}));
  list.sortOn({"id"}, QXTileList::NUMERIC);
  for (auto _ : state) {
    // The same shared entries are set on every pass; building them stays outside the timing.
    list.setData(data);
    benchmark::DoNotOptimize(list.pageCount());
  }
}
BENCHMARK(TilePaging)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
