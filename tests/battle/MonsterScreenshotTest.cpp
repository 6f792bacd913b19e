// The shipped monster bundles drawn headless, with every picture a monster
// shows: walk clips in both facings, the bar (with its debug text), the
// treasure badge, the head icon, resistance marks, the icon holder, the
// focus mark, the grey petrified body, the "maiMeng" clip and the death clip.
// The picture is written to monster_marks.png for a person to look at; the
// checks read back pixels the pieces must have drawn.
#include <gtest/gtest.h>

#include <iostream>

#include "battle/objects/BitmapDataFactory.h"
#include "core/QXSession.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/Renderer.h"
#include "tests/battle/BattleFixture.h"
#include "tests/battle/MapFixture.h"
#include "tests/battle/MonsterRows.h"
#include "tests/support/TestPicture.h"

namespace {

using battletest::readSourceFile;

using battletest::resistance;

std::uint32_t red(std::uint32_t p) { return (p >> 16) & 0xFF; }
std::uint32_t green(std::uint32_t p) { return (p >> 8) & 0xFF; }
std::uint32_t blue(std::uint32_t p) { return p & 0xFF; }

class MonsterScreenshot : public battletest::BattleFixture {
 protected:
  MonsterScreenshot() {
    for (const char* bundle : {"common", "monster_13001", "monster_13002", "monster_13003", "uiPictures"})
      addClasses(readSourceFile(std::string("content/bundles/") + bundle + ".json"));
    QXSession::commonLoaderContext() = &space_;
    cache().setRasterising(true);
    hooks->currentTick = [this] { return tick(); };
    hooks->showMonsterHP = true;
    stage->application().addChild(board);
    board->setScaleX(2);
    board->setScaleY(2);
  }
  ~MonsterScreenshot() override { QXSession::commonLoaderContext() = nullptr; }

  // A monster of the asset walking its first segment (column falling: north-west,
  // rising: south-east), then put at (x, y) of the board.
  std::shared_ptr<QXMonster> place(int assets, bool west, double x, double y, int box = QXMonster::NONE,
                                   std::int32_t headIcon = 0) {
    auto row = std::make_shared<QXMonsterTemplate>();
    row->speed = 1;
    row->life_damage = 1;
    row->assets_id = assets;
    row->head_icon = headIcon;
    const auto road = west ? battletest::road({{0, 0}, {0, 1}, {0, 2}}) : battletest::road({{0, 2}, {0, 1}, {0, 0}});
    auto m = std::make_shared<QXMonster>(hooks, 100, road, row, 5, 0, box, battletest::levelWorld());
    for (int t = 1; t <= 5; ++t) {
      m->getSceneObjectMoveDriver()->step(t);
      m->update(t);
    }
    m->getSceneObjectMoveDriver()->setStopMove(true);
    board->addChild(m);
    m->setPosition(x, y);
    return m;
  }

  void render(runtime::render::Canvas& canvas) {
    runtime::render::Renderer().renderStage(*stage, canvas, runtime::render::Quality::High);
    const auto path = testsupport::testPicturePath("monster_marks.png");
    EXPECT_TRUE(canvas.writePng(path.string()));
    std::cout << "screenshot: " << path << "\n";
  }

  std::shared_ptr<QXMonster::Battle> hooks = std::make_shared<QXMonster::Battle>();
  std::shared_ptr<runtime::display::Stage> stage = runtime::display::Stage::make();
  std::shared_ptr<runtime::display::Group> board = std::make_shared<runtime::display::Group>();
};

TEST_F(MonsterScreenshot, EveryPictureAMonsterShows) {
  auto walker = place(13001, false, 20, 40);
  walker->hurt(nullptr, "u", 40, 0);  // orange bar with "60/100"
  auto gold = place(13001, true, 90, 40, QXMonster::GOLD);
  auto marked = place(13002, false, 160, 40);
  auto map = std::make_shared<QXMonster::ResistanceMap>();
  (*map)[9] = resistance(9, 1, "common.Positive9");
  (*map)[8] = resistance(8, 2, "common.Negative8");
  (*map)[11] = resistance(11, 2, "common.Negative11");
  marked->setMonsterResistanceTemplateMap(map);
  marked->endCreate(nullptr);
  marked->showBeingAimedLogo();
  auto stone = place(13001, false, 240, 40);
  stone->hurt(nullptr, "u", 70, 0);  // red bar
  stone->setPetrifaction(true);
  auto tree = place(13003, true, 20, 120, QXMonster::NONE, 3001);
  auto cute = place(13001, false, 120, 140);
  cute->playMaiMengAnimation();
  ticks(4);
  auto dying = place(13001, false, 200, 140);
  dying->hurt(nullptr, "u", 1000, 0);
  ticks(4);  // the death clip half way

  runtime::render::Canvas canvas(800, 480);
  render(canvas);
  // The walker's bar over its head: black edge, orange fill inside it.
  const auto head = walker->getHeadPoint(false);
  const int barX = static_cast<int>((20 + head.x - 20 + 4) * 2), barY = static_cast<int>((40 + head.y - 8 + 4) * 2);
  const auto fill = canvas.pixel(barX, barY);
  EXPECT_GT(red(fill), 0xE0u) << std::hex << fill;
  EXPECT_GT(green(fill), 0x80u);
  EXPECT_LT(blue(fill), 0x20u);
  // The petrified slime's body is grey: its three channels alike.
  const auto body = canvas.pixel((240 + 24) * 2, (40 + 28) * 2);
  EXPECT_NE(body, 0u);
  EXPECT_NEAR(static_cast<int>(red(body)), static_cast<int>(green(body)), 2) << std::hex << body;
  EXPECT_NEAR(static_cast<int>(green(body)), static_cast<int>(blue(body)), 2);
  // The walking slime's body is its own green.
  const auto own = canvas.pixel((20 + 24) * 2, (40 + 28) * 2);
  EXPECT_GT(green(own), red(own) + 0x40) << std::hex << own;
  // The gold badge is yellow, over the mirrored slime's head.
  const auto badge = gold->headMark();
  ASSERT_NE(badge, nullptr);
  const auto coin = canvas.pixel(static_cast<int>((90 + badge->x() + 10) * 2), static_cast<int>((40 + badge->y() + 10) * 2));
  EXPECT_GT(red(coin), 0xC0u) << std::hex << coin;
  EXPECT_GT(green(coin), 0xA0u);
  EXPECT_LT(blue(coin), 0x40u);
}

}  // namespace
