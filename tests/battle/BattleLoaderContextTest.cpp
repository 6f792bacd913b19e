/*
 * Checks that the clip cache looks up classes through the open battle's loader context and through
 * nothing else. One class lies in the program's context and is reached by way of the battle's,
 * another is added to the battle's own and must not leak into the program's. Once the battle is
 * removed, neither route is left.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "battle/module/QXBattle.h"
#include "core/QXSession.h"
#include "tests/battle/AnimationFixture.h"

namespace {

class BattleLoaderContext : public battletest::AnimationFixture {
 protected:
  BattleLoaderContext() {
    // Session state is shared between tests, so the context is cleared to start with no battle
    // open.
    QXSession::fightLoaderContext() = nullptr;
    const auto read = runtime::assets::readBundle(
        runtime::assets::bundleToZip(runtime::assets::buildBundle(battletest::classes({battletest::clipClass("tower_3", 2)}))));
    if (read.bundle) QXSession::commonLoaderContext()->add(*read.bundle);
  }
};

TEST_F(BattleLoaderContext, BattleClassesAreFoundOverTheProgramSpaceOnlyWhileABattleIsOpen) {
  EXPECT_THROW(cache().createByDefinition("tower_3"), std::runtime_error) << "no battle: no loader context";
  auto battle = std::make_shared<QXBattle>(QXBattle::Services{});
  ASSERT_EQ(QXSession::fightLoaderContext(), &battle->loaderContext()) << "the battle's own space";
  EXPECT_NE(QXSession::fightLoaderContext(), QXSession::commonLoaderContext()) << "over the program's";
  const auto clip = cache().createByDefinition("tower_3");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->totalFrames(), 2);
  const auto own = runtime::assets::readBundle(
      runtime::assets::bundleToZip(runtime::assets::buildBundle(battletest::classes({battletest::clipClass("monster_4", 3)}))));
  ASSERT_TRUE(own.bundle);
  battle->loaderContext().add(*own.bundle);
  EXPECT_NE(cache().createByDefinition("monster_4"), nullptr);
  battle->onRemove();
  EXPECT_EQ(QXSession::fightLoaderContext(), nullptr);
  EXPECT_EQ(QXSession::commonLoaderContext()->find("monster_4"), nullptr) << "battle movies go with the battle";
  // Drops the clips kept from the lookups above, so that the last one has to go to the context
  // again.
  cache().dispose();
  EXPECT_THROW(cache().createByDefinition("tower_3"), std::runtime_error) << "closed: the context is gone";
}

}  // namespace
