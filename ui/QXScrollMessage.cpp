/*
 * Shows short messages that rise, slow down and fade over the stage. warn() and normal() log the
 * text and pass it to show(), which adds or restarts a line and subscribes step() to the tool-tip
 * layer's frame event. step() moves the lines and unsubscribes once the last is gone. init() has
 * to come first: before it, texts are logged but not shown.
 */
#include "ui/QXScrollMessage.h"

#include <algorithm>
#include <vector>

#include "runtime/Log.h"

#include "core/QXContext.h"
#include "core/QXGlobalFunction.h"
#include "core/QXLogger.h"
#include "runtime/Loop.h"
#include "runtime/Subscription.h"
#include "runtime/display/Stage.h"
#include "runtime/numbers.h"
#include "ui/QXUiContext.h"

using runtime::display::EventType;

namespace {

// Held in a slot of the current context and shared by all the static methods. "running" is true
// just while "frame" holds the subscription.
struct ScrollState {
  runtime::display::Stage* systemManager = nullptr;
  std::vector<std::shared_ptr<QXScrollMessage>> list;
  bool running = false;
  std::int32_t lastRun = 0;
  runtime::Subscription frame;
};

ScrollState& scrollState() { return QXContext::current().slot<ScrollState>(); }

// Uses the loop's clock when there is one, else the stage's frame time. Only differences between
// two readings are used, so the starting point does not matter.
std::int32_t clockMs(const runtime::display::Stage& stage) {
  runtime::Loop* loop = QXUiContext::current().loop;
  const std::int64_t now = loop != nullptr ? loop->nowMs() : stage.frameTimeMs();
  return static_cast<std::int32_t>(now);
}

}  // namespace

void QXScrollMessage::init(runtime::display::Stage& systemManager) {
  scrollState().systemManager = &systemManager;
  QXLogger::info("[QXScrollMessage.init]");
}

// What rises over the stage is in the run's log too, as the player reads it.
void QXScrollMessage::warn(const std::string& text) {
  if (!text.empty()) runtime::trace(runtime::LogLevel::Info, "[ui]warn " + text);
  show(text, WARN);
}
void QXScrollMessage::normal(const std::string& text) {
  if (!text.empty()) runtime::trace(runtime::LogLevel::Info, "[ui]message " + text);
  show(text, NORMAL);
}

std::size_t QXScrollMessage::lineCount() { return scrollState().list.size(); }
const QXScrollMessage* QXScrollMessage::lineAt(std::size_t index) {
  auto& list = scrollState().list;
  return index < list.size() ? list[index].get() : nullptr;
}
bool QXScrollMessage::running() { return scrollState().running; }

void QXScrollMessage::show(const std::string& text, const Style& style) {
  if (text.empty()) return;
  ScrollState& s = scrollState();
  if (s.systemManager == nullptr) return;
  auto& list = s.list;
  auto same = std::find_if(list.begin(), list.end(), [&](const auto& line) { return line->text == text; });
  if (same != list.end()) {
    // A text already on screen is not doubled: its line goes back to the start, fully opaque, and
    // to the end of the list as the newest. It keeps the style it was first shown with. The copied
    // pointer keeps the line alive across the erase.
    auto line = *same;
    line->label->setY(DEFAULT_FROM);
    line->label->setAlpha(1);
    line->status = SHOWING;
    list.erase(same);
    list.push_back(std::move(line));
  } else {
    auto line = std::make_shared<QXScrollMessage>();
    line->text = text;
    line->type = style;
    auto label = std::make_shared<runtime::display::TextBox>();
    // The width is estimated from the text length, not measured: 10 characters give 10 * 16 * 1.5
    // = 240, and the label starts 120 left of the centre.
    const double width = static_cast<double>(runtime::utf16Length(text)) * FontSize * 1.5;
    label->setWidth(width);
    label->setHeight(FontSize * 1.5);
    label->setFormat(FontSize, style.textColor, true);
    // The label takes markup, so the text is escaped to show characters such as "<" as they are.
    label->setHtmlText("<p align=\"center\"><b>" + QXGlobalFunction::escapeHtml(text) + "</b></p>");
    label->setFilters({runtime::display::GlowFilter{style.glowColor, 1, 2, 2, 10, 1}});
    label->setMouseEnabled(false);
    label->setX(runtime::display::kAppWidth / 2 - width / 2);
    label->setY(DEFAULT_FROM);
    line->label = label;
    list.push_back(line);
    s.systemManager->toolTips().addChild(label);
  }
  if (!s.running) {
    s.lastRun = clockMs(*s.systemManager);
    s.frame = s.systemManager->toolTips().on(EventType::EnterFrame, [](runtime::display::Event&) { step(); });
    s.running = true;
  }
}

void QXScrollMessage::step() {
  ScrollState& s = scrollState();
  const std::int32_t now = clockMs(*s.systemManager);
  // Frames closer together than RUN_TIME are skipped. A late frame still makes one step, so a slow
  // frame rate slows the movement and causes no jump.
  if (now - s.lastRun < RUN_TIME) return;
  s.lastRun = now;
  auto& list = s.list;
  for (std::size_t i = 0; i < list.size();) {
    QXScrollMessage& line = *list[i];
    auto& label = *line.label;
    if (line.status == SHOWING) {
      if (label.y() <= DEFAULT_TO) {
        line.status = HIDING;
      } else {
        // Speed falls with the distance left: the first line moves 20 at y 350 and 10 at y 250.
        // Each place further back in the list takes off 2, so the fourth line starts at 14.
        double speed = (label.y() - DEFAULT_TO) / (DEFAULT_FROM - DEFAULT_TO) * DEFAULT_MAX_SPEED -
                       2 * static_cast<double>(i);
        // Without this floor a line would creep ever more slowly and not reach DEFAULT_TO, and one
        // far back in the list would move downwards.
        if (speed < 1) speed = 1;
        label.setY(label.y() - speed);
      }
    } else {
      label.setAlpha(label.alpha() - 0.02);
      label.setY(label.y() - 1);
      if (label.alpha() <= 0.1 + 1e-9) {  // 45 steps of 0.02 land a rounding error off 0.1
        // The label leaves the layer before the erase, which may release the last reference to it.
        if (label.parent() != nullptr) label.parent()->removeChild(label);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        // The next line has moved into index i, so i must not advance.
        continue;
      }
    }
    ++i;
  }
  if (list.empty()) {
    s.frame.reset();
    s.running = false;
  }
}
