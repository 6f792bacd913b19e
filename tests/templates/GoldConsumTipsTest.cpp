#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/QXLocalCacheUtil.h"
#include "core/QXSession.h"
#include "enum/GoldConsumptionType.h"
#include "runtime/Store.h"
#include "templates/QXGlobalFunction.h"
#include "tests/core/TraceCapture.h"
#include "tests/support/TempDir.h"
#include "tests/templates/RegistryFixture.h"

namespace {

namespace G = QXGlobalFunction;
using Gold = GoldConsumptionType;

class GoldConsumTips : public RegistryFixture {
 protected:
  GoldConsumTips() {
    messages(
        "collectionTimeReset\t重置征收冷却\n"
        "energyCostInfo\t购买{0}点体力\n"
        "goldTrainWarrior\t金币训练{0}小时，{0}\n"
        "maiXuYuanbi\t购买许愿币\n"
        "openQueue\t开启训练位\n"
        "worldShareReplayCost\t分享录像\n");
  }
};

TEST_F(GoldConsumTips, PromptsByKind) {
  struct Case {
    std::string_view kind;
    std::optional<std::string_view> parameter;
    const char* label;
  };
  const Case cases[] = {
      {Gold::IMPOSE_COOLTIME, std::nullopt, "重置征收冷却"},
      {Gold::ENERGY_COST, std::nullopt, "购买{0}点体力"},
      {Gold::GOLD_TRAIN_WARRIOR, "24", "金币训练24小时，{0}"},
      {Gold::GOLD_TRAIN_WARRIOR, "8", "金币训练8小时，{0}"},
      {Gold::BUY_VOW_GOLD, std::nullopt, "购买许愿币"},
      {Gold::ADD_TRAIN_SLOT_COUNT, std::nullopt, "开启训练位"},
      {Gold::WORLD_SHARE_REPLAY, std::nullopt, "分享录像"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const QXGoldConsumTip tip = G::goldConsumTips(c.kind, c.parameter);
    EXPECT_EQ(tip.name, c.kind);
    EXPECT_FALSE(tip.isNotPrompt);
    EXPECT_EQ(tip.labelField, c.label);
  }
}

TEST_F(GoldConsumTips, KindsWithoutAPromptGiveAnEmptyLabel) {
  TraceCapture trace;
  EXPECT_EQ(G::goldConsumTips(Gold::ORCHARD_GAIN_COOLTIME).labelField, "");
  EXPECT_EQ(G::goldConsumTips("noSuchKind", "3").labelField, "");
  EXPECT_EQ(trace.lines.size(), 2u);
}

TEST_F(GoldConsumTips, SettingsRecordDecides) {
  testsupport::TempDir dir;
  runtime::Store store(dir.path() / "localData.db");
  QXSession::localCache() = std::make_shared<QXLocalCacheUtil>(store);
  const QXGoldConsumTip tip = G::goldConsumTips(Gold::ENERGY_COST);
  EXPECT_FALSE(G::getIsGoldCostTip(tip));
  QXGoldConsumTip chosen = tip;
  chosen.isNotPrompt = true;
  QXSession::localCache()->setData(chosen.name, chosen.toValue());
  EXPECT_TRUE(G::getIsGoldCostTip(tip));
  EXPECT_FALSE(G::getIsGoldCostTip(G::goldConsumTips(Gold::IMPOSE_COOLTIME)));
  QXSession::localCache().reset();
}

}  // namespace
