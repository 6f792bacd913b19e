// The benchmark's battle field, run tick by tick, must keep the exact state
// it had before the tick was made faster: a chained digest of every tick's
// state (monster places, HP, bullets, headings, tower targets, generator
// draws) is compared with recorded values at fixed ticks.
#include <gtest/gtest.h>

#include <cstdint>

#include "bench/BattleTickField.h"
#include "tests/battle/RecordedDigests.h"

namespace {

// Recorded on the tick as it was before its hot paths were cut.
constexpr battletest::RecordedDigest kBenchFieldDigests[] = {
    {1, 0x48DAAB704F80F7C1ULL},    {10, 0xEE74B46899A3E187ULL},   {50, 0x34ED222A11FB8E1BULL},
    {100, 0x61D383C6CD44449BULL},  {250, 0xA95B150DBAC39ED5ULL},  {500, 0x9C69EDAD56129133ULL},
    {750, 0x67D0FF334029939FULL},  {1000, 0xBC6DFF63D8F31181ULL}, {1250, 0x1B913E0C82C98B57ULL},
    {1500, 0xCB0BDE7545C9A3FCULL},
};

TEST(TickDigestTest, EveryTickOfTheBenchFieldKeepsItsRecordedState) {
  battlebench::Field field;
  battlebench::TickDigest chain;
  double phases[3] = {0, 0, 0};
  long aimed = 0;
  std::string measured;  // the table as this build gives it, for a deliberate change of behaviour
  int firstDifference = 0;
  for (const auto& recorded : kBenchFieldDigests) {
    while (field.tick < recorded.tick) {
      field.topUpBullets();
      field.step(phases, aimed);
      chain.add(field);
    }
    measured += "{" + std::to_string(recorded.tick) + ", " + battletest::digestLiteral(chain.value()) + "}, ";
    if (chain.value() != recorded.chain && firstDifference == 0) firstDifference = recorded.tick;
  }
  EXPECT_EQ(firstDifference, 0) << "the state differs by this tick; measured: " << measured;
  EXPECT_GT(aimed, 0) << "the towers aim, so targets are part of the digest";
}

}  // namespace
