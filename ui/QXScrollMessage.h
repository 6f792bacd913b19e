#pragma once
// One-line feedback: a text rises from the lower middle of the screen towards
// the upper third, slowing down, then fades while drifting further up. Lines
// live in the tool-tip layer above every pop-up screen and move on its frame
// event; one list serves the whole program.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/TextBox.h"

namespace runtime::display {
class Stage;
}

class QXScrollMessage {
 public:
  struct Style {
    std::uint32_t textColor;
    std::uint32_t glowColor;
  };

  static constexpr std::int64_t RUN_TIME = 30;
  static constexpr double DEFAULT_FROM = 350;
  static constexpr double DEFAULT_TO = 150;
  static constexpr double DEFAULT_MAX_SPEED = 20;
  static constexpr int SHOWING = 1;
  static constexpr int HIDING = 2;
  static constexpr int FontSize = 16;
  static constexpr Style WARN{0xff5176, 0x742626};
  static constexpr Style NORMAL{0xffc051, 0x744326};

  // Keeps the stage whose tool-tip layer holds the lines; called once at start-up.
  static void init(runtime::display::Stage& systemManager);
  static void warn(const std::string& text);
  static void normal(const std::string& text);

  // One shown line.
  std::shared_ptr<runtime::display::TextBox> label;
  int status = SHOWING;
  Style type = NORMAL;
  std::string text;

  // The live lines, oldest first, and whether the frame handler runs.
  static std::size_t lineCount();
  static const QXScrollMessage* lineAt(std::size_t index);
  static bool running();

 private:
  static void show(const std::string& text, const Style& style);
  static void step();
};
