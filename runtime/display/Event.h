#pragma once
#include <cstdint>
#include <string>

#include "runtime/display/Geometry.h"

namespace runtime::display {

// Key codes of key events, as the mobile runtime numbers them.
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEnd = 35;
inline constexpr int kKeyHome = 36;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDelete = 46;

class Node;

enum class EventType : std::uint8_t {
  Click,
  MouseDown,
  MouseUp,
  MouseMove,
  MouseOver,
  MouseOut,
  RollOver,
  RollOut,
  KeyDown,
  TextInput,
  Change,
  FocusOut,
  AddedToStage,
  RemovedFromStage,
  EnterFrame,
  // A text field's scroll position or its highest scroll line changed.
  Scroll,
  // A click on an "event:" link of an HTML text field; text() is what follows "event:".
  Link,
  // A turn of the pointer's wheel over a node; delta() says how far.
  MouseWheel,
};
inline constexpr int kEventTypeCount = 18;

// The wheel's delta for one step of the wheel, as the runtime we replace
// counted it; positive turns towards the top.
inline constexpr int kWheelDeltaPerStep = 3;

// Whether an event of this type travels up from its target to the stage.
constexpr bool bubbles(EventType type) {
  switch (type) {
    case EventType::Click:
    case EventType::MouseDown:
    case EventType::MouseUp:
    case EventType::MouseMove:
    case EventType::MouseOver:
    case EventType::MouseOut:
    case EventType::KeyDown:
    case EventType::TextInput:
    case EventType::Change:
    case EventType::FocusOut:
    case EventType::Link:
    case EventType::MouseWheel:
      return true;
    default:
      return false;
  }
}

class Event {
 public:
  explicit Event(EventType type) : type_(type) {}

  EventType type() const { return type_; }
  bool bubbles() const { return display::bubbles(type_); }
  // The deepest node the event was dispatched to, and the node whose listeners run now.
  Node* target() const { return target_; }
  Node* currentTarget() const { return currentTarget_; }
  // The other node of a hover or focus change (the one left or the one entered).
  Node* relatedObject() const { return related_; }

  Point stagePoint() const { return stagePoint_; }
  // The pointer in the current target's own coordinates.
  Point localPoint() const;
  int keyCode() const { return keyCode_; }
  // How far a wheel event turned (kWheelDeltaPerStep a step, positive towards the top).
  int delta() const { return delta_; }
  void setDelta(int delta) { delta_ = delta; }
  // What a text-input event types (UTF-8), or a link event's target.
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }

  // Ends the journey after the current node's listeners have all run.
  void stopPropagation() { stopped_ = true; }
  // Ends it at once: no further listener of this node or any other runs.
  void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
  bool propagationStopped() const { return stopped_; }
  bool immediateStopped() const { return stoppedNow_; }

  void setStagePoint(Point p) { stagePoint_ = p; }
  void setKeyCode(int code) { keyCode_ = code; }
  void setRelatedObject(Node* node) { related_ = node; }
  void setTarget(Node* node) { target_ = node; }
  void setCurrentTarget(Node* node) { currentTarget_ = node; }

 private:
  EventType type_;
  Node* target_ = nullptr;
  Node* currentTarget_ = nullptr;
  Node* related_ = nullptr;
  Point stagePoint_{};
  int keyCode_ = 0;
  int delta_ = 0;
  std::string text_;
  bool stopped_ = false;
  bool stoppedNow_ = false;
};

}  // namespace runtime::display
