// Depth strips: the strip of a y, and the filing order that both the drawing
// and the towers' target search follow.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/scene/QXSceneObjectContainer.h"
#include "runtime/display/Group.h"

namespace {

using runtime::display::Group;
using runtime::display::Node;

// A battle object stand-in: a group whose gravity point is a child "mc_gravityPoint".
std::shared_ptr<Group> objectAt(const std::string& name, double y, double gravityY = 0) {
  auto object = std::make_shared<Group>();
  object->setName(name);
  object->setY(y);
  auto point = std::make_shared<Group>();
  point->setName("mc_gravityPoint");
  point->setY(gravityY);
  object->addChild(point);
  return object;
}

std::vector<std::string> namesIn(const Group& strip) {
  std::vector<std::string> names;
  for (const auto& child : strip.children()) names.push_back(child->name());
  return names;
}

TEST(SceneObjectContainerTest, StripCountAndTheStripOfAY) {
  struct Case {
    double height;
    std::size_t strips;
  };
  for (const Case c : {Case{100, 10}, Case{0, 140}, Case{-5, 140}, Case{105, 10}, Case{5, 1}}) {
    EXPECT_EQ(QXSceneObjectContainer(c.height).stripCount(), c.strips) << c.height;
  }
  // By the map picture's height: the map between its paddings, the default at 200 or less.
  for (const Case c : {Case{880, 68}, Case{1600, 140}, Case{200, 140}, Case{0, 140}, Case{215, 1}}) {
    EXPECT_EQ(QXSceneObjectContainer(QXSceneObjectContainer::heightForMap(c.height)).stripCount(), c.strips)
        << "map " << c.height;
  }
  QXSceneObjectContainer container(100);
  struct YCase {
    double y;
    std::size_t strip;
  };
  const YCase cases[] = {{-400, 0}, {0, 0}, {150, 0}, {159.99, 0}, {160, 1}, {233, 8},
                         {239.9, 8}, {240, 9}, {250, 9}, {100000, 9}};
  for (const YCase& c : cases) {
    EXPECT_EQ(container.stripIndexOf(c.y), c.strip) << c.y;
    EXPECT_EQ(container.getLongitudeSprite(c.y), container.strip(c.strip)) << c.y;
  }
  EXPECT_EQ(container.longitude(), 10);
  EXPECT_FALSE(container.mouseEnabled());
  EXPECT_FALSE(container.strip(0)->mouseEnabled());
}

TEST(SceneObjectContainerTest, FilingKeepsThePlaceInAStripAndGoesInFrontInAnother) {
  QXSceneObjectContainer container(1400);
  auto a = objectAt("a", 180, 20);  // gravity point at 200: strip 5
  auto b = objectAt("b", 205);
  auto c = objectAt("c", 0);
  container.add(a);
  container.add(b);
  container.add(c, 208);  // an explicit y
  EXPECT_EQ(namesIn(*container.strip(5)), (std::vector<std::string>{"a", "b", "c"}));

  a->setY(189);  // moved within the strip: filed again, keeps its place
  container.add(a);
  EXPECT_EQ(namesIn(*container.strip(5)), (std::vector<std::string>{"a", "b", "c"}));

  auto d = objectAt("d", 260);
  container.add(d);
  a->setY(245);  // gravity 265: strip 11, in front of d
  container.add(a);
  EXPECT_EQ(namesIn(*container.strip(5)), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(namesIn(*container.strip(11)), (std::vector<std::string>{"d", "a"}));
  // Later strips are drawn over earlier ones.
  EXPECT_LT(container.childIndex(*container.strip(5)), container.childIndex(*container.strip(11)));

  a->setX(400);  // sideways only: still in front of d
  container.add(a);
  EXPECT_EQ(namesIn(*container.strip(11)), (std::vector<std::string>{"d", "a"}));
}

TEST(SceneObjectContainerTest, RemoveTakesTheObjectOutEvenWhenItMovedUnfiled) {
  QXSceneObjectContainer container(1400);
  auto a = objectAt("a", 200);
  auto b = objectAt("b", 200);
  container.add(a);
  container.add(b);
  container.remove(*a);
  EXPECT_EQ(namesIn(*container.strip(5)), std::vector<std::string>{"b"});
  b->setY(600);  // moved without filing
  container.remove(*b);
  EXPECT_TRUE(container.strip(5)->children().empty());
  EXPECT_EQ(b->parent(), nullptr);
}

TEST(SceneObjectContainerTest, DisposeEndsEveryObjectStripByStrip) {
  std::vector<std::string> ended;
  QXSceneObjectContainer container(
      1400, 10, {nullptr, [&](Node& object) { ended.push_back(object.name()); }});
  for (const auto& [name, y] : std::vector<std::pair<std::string, double>>{{"low", 900}, {"top", 160}, {"mid", 400}})
    container.add(objectAt(name, y));
  container.dispose();
  EXPECT_EQ(ended, (std::vector<std::string>{"top", "mid", "low"}));
  EXPECT_EQ(container.numChildren(), 0u);
  container.add(objectAt("late", 200));  // after dispose: nothing happens
  EXPECT_EQ(container.numChildren(), 0u);
}

TEST(SceneObjectContainerTest, TheObjectsOwnGravityPointWhenGiven) {
  QXSceneObjectContainer container(1400, 10, {[](const Node& object) { return object.y() * 2; }, nullptr});
  auto a = objectAt("a", 100, 500);
  container.add(a);
  EXPECT_EQ(a->parent(), container.strip(5));
}

}  // namespace
