#include <gtest/gtest.h>

#include <stdexcept>

#include "battle/module/QXBattle.h"
#include "core/QXSession.h"
#include "tests/battle/AnimationFixture.h"

namespace {

class BattleLoaderContext : public battletest::AnimationFixture {
 protected:
  BattleLoaderContext() {
    QXSession::fightLoaderContext() = nullptr;
    const auto read = runtime::assets::readBundle(
        runtime::assets::bundleToZip(runtime::assets::buildBundle(battletest::classes({battletest::clipClass("tower_3", 2)}))));
    if (read.bundle) QXSession::commonLoaderContext()->add(*read.bundle);
  }
};

TEST_F(BattleLoaderContext, BattleClassesAreFoundInTheProgramSpaceOnlyWhileABattleIsOpen) {
  EXPECT_THROW(cache().createByDefinition("tower_3"), std::runtime_error) << "no battle: no loader context";
  auto battle = std::make_shared<QXBattle>();
  EXPECT_EQ(QXSession::fightLoaderContext(), QXSession::commonLoaderContext());
  const auto clip = cache().createByDefinition("tower_3");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->totalFrames(), 2);
  battle->onRemove();
  EXPECT_EQ(QXSession::fightLoaderContext(), nullptr);
  cache().dispose();
  EXPECT_THROW(cache().createByDefinition("tower_3"), std::runtime_error) << "closed: the context is gone";
}

}  // namespace
