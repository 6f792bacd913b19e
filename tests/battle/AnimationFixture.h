#pragma once
// A fresh context with both tick clocks on a manual loop and an empty bitmap
// cache, plus a class space filled from bundle descriptions.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "battle/objects/BitmapClipManager.h"
#include "core/QXContext.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "runtime/Loop.h"
#include "runtime/assets/Bundle.h"
#include "runtime/assets/BundleBuilder.h"
#include "runtime/assets/ClassSpace.h"

namespace battletest {

class AnimationFixture : public ::testing::Test {
 protected:
  AnimationFixture() {
    QXProxyTimerManager::init(loop_);
    BitmapClipManager::init();
    QXSession::fightLoaderContext() = &space_;
    loop_.advance(40);  // the clocks' first frame only sets their start
  }
  ~AnimationFixture() override { cache().dispose(); }

  static BitmapClipManager& cache() { return *BitmapClipManager::instance(); }
  static QXProxyTimerManager& battleClock() { return QXProxyTimerManager::defaultInstance(); }
  static QXProxyTimerManager& toolClock() { return QXProxyTimerManager::toolInstance(); }

  // One frame of the loop: one tick of each clock.
  void ticks(int n) {
    for (int i = 0; i < n; ++i) loop_.advance(40);
  }

  // Builds the description into a bundle and adds its classes.
  void addClasses(std::string_view description) {
    const auto built = runtime::assets::buildBundle(description);
    const auto read = runtime::assets::readBundle(runtime::assets::bundleToZip(built));
    ASSERT_TRUE(read.bundle) << read.error;
    space_.add(*read.bundle);
  }

  std::shared_ptr<runtime::display::Clip> instance(std::string_view className) {
    return std::dynamic_pointer_cast<runtime::display::Clip>(space_.instantiate(className));
  }

  runtime::ManualClock clock_;
  runtime::Loop loop_{clock_};
  QXContext context_;
  QXContext::Scope scope_{context_};
  runtime::assets::ClassSpace space_;
};

// A clip of `frames` frames, `w` x `h`, with a part that moves a pixel a frame.
inline std::string clipClass(const std::string& name, int frames, int w = 40, int h = 30,
                             const std::string& extraChildren = "", const std::string& labels = "{}") {
  return R"({ "name": ")" + name + R"(", "size": [)" + std::to_string(w) + ", " + std::to_string(h) +
         R"(], "frames": )" + std::to_string(frames) + R"(, "labels": )" + labels +
         R"(, "children": [ { "name": "mc_part", "kind": "shape", "size": [4, 4], "color": "#ff0000", "step": [1, 0] })" +
         extraChildren + "] }";
}

inline std::string classes(const std::vector<std::string>& list) {
  std::string out = R"({ "classes": [)";
  for (std::size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + list[i];
  return out + "] }";
}

}  // namespace battletest
