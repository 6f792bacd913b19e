// A headless fight on the fixture map with a fixed seed: two roads of
// monsters, four towers of the local player. A chained digest of every tick's
// state (every monster's place, HP and life, every tower's target, the energy
// and the generator's draws) must match the values recorded before the tick
// was made faster, at fixed ticks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "bench/BattleTickField.h"
#include "tests/battle/RecordedDigests.h"
#include "tests/battle/ScenePlacementFixture.h"

namespace {

// Recorded on the tick as it was before its hot paths were cut, and again
// when the towers' cells came to be laid out by the map's width (the one the
// monsters walk by) instead of the width of what the scene holds.
constexpr battletest::RecordedDigest kFixedFightDigests[] = {
    {20, 0x35E59C79CADAE93BULL},  {60, 0x456EEA4C4C0BB72CULL},  {100, 0x679716B23919E5FCULL},
    {200, 0x18613E5D3A5A07C1ULL}, {300, 0x3B40E8DDDF1442AAULL}, {450, 0x215D9588818B3C25ULL},
};

class SceneTickDigestTest : public battletest::ScenePlacementFixture {
 protected:
  void addState(battlebench::TickDigest& digest) {
    digest.add(static_cast<std::int64_t>(tick()));
    const auto& monsters = scene->monsterList();
    digest.add(static_cast<std::int64_t>(monsters.size()));
    for (const auto& m : monsters) {
      digest.add(m->x());
      digest.add(m->y());
      digest.add(m->getCurrentHP());
      digest.add(static_cast<std::int64_t>(m->activity()));
    }
    for (const auto& t : scene->sceneTowerList()) {
      const auto aim = t->getCurrentAimMonster();
      std::int64_t index = -1;
      for (std::size_t i = 0; i < monsters.size() && aim; ++i)
        if (monsters[i] == aim) index = static_cast<std::int64_t>(i);
      digest.add(index);
    }
    digest.add(static_cast<std::int64_t>(scene->fightPower()));
    digest.add(static_cast<std::int64_t>(BattleContext::current().fightRandomSeed().getCount()));
  }
};

TEST_F(SceneTickDigestTest, EveryTickOfAFixedFightKeepsItsRecordedState) {
  params.monsterBornTemplates = {row(1, 101, "13001,13002,13001,13002,13001,13002,", 400, 0, 2000),
                                 row(1, 102, "13002,13001,13002,13001,", 600),
                                 row(2, 101, "13002,13002,13001,13001,13002,", 300, 6000),
                                 row(2, 102, "13001,13001,13002,", 500, 6000)};
  addClasses(battlebench::kArt);  // the towers' and bullets' figures
  battlebench::fill(QXTemplateDataManager::instance()->warriorLoader,
                    "warrior_id\tname\tskill_id\tskill_probability\tcost\trangle_offset\tbullet_speed\n"
                    "10001\tred\t0\t0\t50\t10\t400\n");
  build(0);
  scene->playGame();
  runTo(1);
  for (auto [r, c] : {std::pair{0, 1}, {0, 3}, {1, 1}, {2, 1}})
    ASSERT_TRUE(scene->addTower(cell(r, c), warrior.get())) << r << "_" << c;
  battlebench::TickDigest chain;
  std::string measured;
  int firstDifference = 0, aimed = 0;
  for (const auto& recorded : kFixedFightDigests) {
    while (tick() < recorded.tick) {
      runTo(tick() + 1);
      addState(chain);
      for (const auto& t : scene->sceneTowerList()) aimed += t->getCurrentAimMonster() != nullptr;
    }
    measured += "{" + std::to_string(recorded.tick) + ", " + battletest::digestLiteral(chain.value()) + "}, ";
    if (chain.value() != recorded.chain && firstDifference == 0) firstDifference = recorded.tick;
  }
  EXPECT_EQ(firstDifference, 0) << "the state differs by this tick; measured: " << measured;
  EXPECT_GT(aimed, 0) << "the towers aim";
}

}  // namespace
