// The launcher's letterbox of the 800 x 480 game area, and a game program
// that cannot be opened.
#include <gtest/gtest.h>

#include "launcher/shell/APPBaseSDK.h"
#include "launcher/shell/BrowserLink.h"
#include "runtime/display/Group.h"
#include "runtime/display/Stage.h"
#include "tests/support/CaseName.h"

namespace {

// Records which of the two outcomes of loadGame was reported, so a test can check both the reason
// and that completion was not signalled.
class Shell : public APPBaseSDK {
 public:
  using APPBaseSDK::APPBaseSDK;
  void onLoadGameFailed(const std::string& why) override { failure = why; }
  void loadGameComplete() override { loaded = true; }
  std::string failure;
  bool loaded = false;
};

struct LetterboxCase {
  int width, height;
  // The expected uniform scale and the offsets that centre the scaled area on the screen.
  double scale, x, y;
};
void PrintTo(const LetterboxCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class LetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTest, FitsTheGameAreaWithBars) {
  const LetterboxCase& c = GetParam();
  const Shell shell({runtime::display::Stage::make(c.width, c.height), "1.0", {}});
  auto area = std::make_shared<runtime::display::Group>();
  // The scale is the return value and is also set on the group, together with the position and the
  // clip.
  EXPECT_DOUBLE_EQ(shell.setWHXY(area.get()), c.scale);
  EXPECT_DOUBLE_EQ(area->scaleX(), c.scale);
  EXPECT_DOUBLE_EQ(area->x(), c.x);
  EXPECT_DOUBLE_EQ(area->y(), c.y);
  ASSERT_TRUE(area->clipRect());
  EXPECT_EQ(area->clipRect()->width, 800);
  // Without a group the answer is 1 whatever the screen, even on 1920 x 1080 where the scale would
  // be 2.25.
  EXPECT_EQ(shell.setWHXY(nullptr), 1);
}

// The smaller of width / 800 and height / 480 is the scale. For 1280 x 800 that is min(1.6, 1.667)
// = 1.6, so the area is 768 high and (800 - 768) / 2 = 16 is left above it. For 1920 x 1080 it is
// 2.25, so the area is 1800 wide with 60 on the left.
INSTANTIATE_TEST_SUITE_P(Screens, LetterboxTest,
                         ::testing::Values(LetterboxCase{800, 480, 1, 0, 0}, LetterboxCase{854, 480, 1, 27, 0},
                                           LetterboxCase{1280, 800, 1.6, 0, 16},
                                           LetterboxCase{1920, 1080, 2.25, 60, 0},
                                           LetterboxCase{1600, 960, 2, 0, 0}),  // equal ratios: the first branch
                         testsupport::CaseName());

TEST(LauncherShellTest, AProgramThatCannotBeOpenedIsNamed) {
  Shell shell({runtime::display::Stage::make(), "1.0", [](std::string& error) {
                 error = "/opt/game/libqxgame.so (no such file)";
                 return false;
               }});
  shell.loadGame();
  EXPECT_FALSE(shell.loaded);
  EXPECT_EQ(shell.failure, "/opt/game/libqxgame.so (no such file)");
}

TEST(BrowserLinkTest, OnlyHttpsOrTheUpdateHostReachesTheBrowser) {
  const char* list = "http://update.example:8080/dastel/update/updates.xml";
  EXPECT_TRUE(browser::mayOpen("https://store.example/app.apk", list));
  // Plain http passes because the host equals the list's host; the list's port 8080 plays no part.
  EXPECT_TRUE(browser::mayOpen("http://update.example/app.apk", list));
  EXPECT_FALSE(browser::mayOpen("http://elsewhere.example/app.apk", list));
  // What stands before the @ is user information, so the host here is elsewhere.example.
  EXPECT_FALSE(browser::mayOpen("http://update.example@elsewhere.example/app.apk", list));
  EXPECT_FALSE(browser::mayOpen("file:///etc/passwd", list));
  // The blank is enough to refuse an address whose scheme would pass.
  EXPECT_FALSE(browser::mayOpen("https://a.example/x --new-window", list));
  EXPECT_FALSE(browser::mayOpen("-h", list));
  EXPECT_FALSE(browser::mayOpen("", list));
}

}  // namespace
