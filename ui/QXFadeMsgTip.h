#pragma once
// Short notices in a box above the middle of the screen, one after another:
// each fades in, holds, fades out, and the next queued one follows, over one
// shared background that fades away when the queue is empty. Notices lie on
// the stage itself, above the whole application.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "runtime/display/Node.h"

namespace runtime::display {
class Stage;
}

class QXFadeMsgTip {
 public:
  static constexpr int SINGLE_PURE_TEXT = 0;
  static constexpr int DOUBLE_PURE_TEXT = 2;
  static constexpr int PIC_PRINCESS_UP = 3;
  static constexpr int PIC_NORM_AWARD = 4;
  static constexpr int PIC_LOOT_AWARD = 5;

  static constexpr double INIT_ALPHA = 0;
  static constexpr double UP_STEP = 0.1;
  static constexpr std::int64_t TIME_INTERVAL = 500;
  static constexpr double DOWN_STEP = 0.08;
  static constexpr double END_ALPHA = 0.2;
  static constexpr double BG_DOWN_STEP = 0.04;
  static constexpr double BOX_WIDTH = 450;
  static constexpr double BOX_HEIGHT = 70;

  // The named parts of one notice.
  struct Info {
    std::string txt0;
    std::string txt1;
    std::string pic;
    std::int32_t curValue = 0;
    std::int32_t maxValue = 0;
  };
  struct MsgData {
    Info info;
    int type = SINGLE_PURE_TEXT;
  };

  // Keeps the stage and starts loading the skin file "FadeMsg". A path that
  // cannot be formed fails the assertion (throws).
  static void init(runtime::display::Stage& stage);
  static std::shared_ptr<runtime::display::Node> getObject(const std::string& className);
  // Queues one notice. Notices asked for before the skin has loaded wait for it.
  static void showMsg(Info info, int type);

  static void normMsg(const std::string& text);
  static void warnMsg(const std::string& text);
  static void doubleLineMsg(const std::string& first, const std::string& second, bool ok = true);
  static void princessImpressionUp(const std::string& pic, const std::string& text, std::int32_t cur,
                                   std::int32_t max);
  static void normalAwardMsg(const std::string& pic, const std::string& name, const std::string& value);
  static void lootWarriorMsg(const std::string& pic, const std::string& name, const std::string& value);

  // Observers: the queue (the notice on screen first) and the burst mark.
  static const std::deque<MsgData>& infos();
  static int currentIndex();
  static bool assetTag();
};
