#include <gtest/gtest.h>

#include "tests/ui/UiFixture.h"
#include "ui/QXFadeMsgTip.h"

namespace {

using uitest::find;

// The princess notice's progress bar: the share of the track, empty when the
// maximum is 0 (no division by zero), full at the maximum.
class FadeProgress : public uitest::UiFixture {};

TEST_F(FadeProgress, BarShowsTheShareOfTheMaximum) {
  setPreloadRows("FadeMsg\tfade.zip\t1\t2\n");
  writeSkin("fade.zip", R"({"classes":[{"name":"FadeBG","size":[500,120]},
   {"name":"Prog","size":[200,20],"children":[
     {"name":"mc_bottom_layer","kind":"clip","size":[200,12],"color":"#333333"},
     {"name":"mc_top_layer","kind":"clip","size":[200,12],"color":"#33cc33"},
     {"name":"txt_value","kind":"text","x":60,"size":[80,20]}]},
   {"name":"TxtProgMC","size":[420,60],"children":[
     {"name":"loader","kind":"clip","size":[50,50],"alpha":0},
     {"name":"txt_0","kind":"text","x":60,"size":[300,30]},
     {"name":"prog_0","class":"Prog","x":60,"y":35}]}]})");
  QXFadeMsgTip::init(*stage);
  settle();
  struct Case {
    int cur, max;
    double width;
  };
  const Case cases[] = {{5, 0, 0}, {0, 0, 0}, {25, 100, 50}, {100, 100, 200}};
  for (const auto& c : cases) {
    QXFadeMsgTip::princessImpressionUp("", "好感度提升", c.cur, c.max);
    auto* top = find(*stage, "mc_top_layer");
    ASSERT_NE(top, nullptr);
    EXPECT_DOUBLE_EQ(top->width(), c.width) << c.cur << "/" << c.max;
    // Let the notice run its course before the next.
    for (int i = 0; i < 200 && !QXFadeMsgTip::infos().empty(); ++i) frames(1);
  }
}

}  // namespace
