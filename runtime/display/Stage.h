#pragma once
// The root of the display: the device-sized stage, the letterboxed 800 x 480
// game area with its layers, the input router and the frame event.
//
// Layers, bottom to top: the application container, pop-ups opened into the
// parent's list, the pop-up list, the tool-tip layer (all four inside the game
// area), then whatever is added to the stage itself ("stage top"), in device
// pixels above everything.
#include <cstdint>
#include <functional>
#include <string_view>
#include <memory>
#include <vector>

#include "runtime/display/Group.h"
#include "runtime/display/PopUpManager.h"

namespace runtime::display {

// How finely the stage is drawn, in the runtime's four steps; the renderer
// decides what each means on this machine.
enum class StageQuality { Low, Medium, High, Best };

inline constexpr double kAppWidth = 800;
inline constexpr double kAppHeight = 480;

// Fits `object` into a device screen of w x h: scale by the smaller ratio,
// centre along the other axis, clip to (0, 0, 800, 480) of its own
// coordinates. Returns the scale.
double letterbox(Node& object, double deviceWidth, double deviceHeight);

class Stage final : public Group {
 public:
  // Made through make(), as every node is owned by a shared pointer.
  static std::shared_ptr<Stage> make(int deviceWidth = 800, int deviceHeight = 480);

  int stageWidth() const { return width_; }
  int stageHeight() const { return height_; }
  // Resizes the device screen and letterboxes the game area again.
  void resize(int deviceWidth, int deviceHeight);
  double stageScale() const { return scale_; }
  StageQuality quality() const { return quality_; }
  void setQuality(StageQuality quality) { quality_ = quality; }

  Group& gameArea() { return *gameArea_; }
  Group& application() { return *application_; }
  Group& parentPopUps() { return *parentPopUps_; }
  Group& popUps() { return *popUps_; }
  Group& toolTips() { return *toolTips_; }
  PopUpManager& popUpManager() { return popUpManager_; }

  // Input in device pixels. Each event's target is found when it is sent.
  void pointerMove(double x, double y);
  void pointerDown(double x, double y);
  void pointerUp(double x, double y);
  // The wheel turned `steps` steps (positive towards the top) where the
  // pointer is: a selectable text field under it scrolls a line a step, then
  // the node under it hears MouseWheel.
  void pointerWheel(int steps);
  // A key goes to the focus; an input field that holds it edits itself first
  // (and then hears Change when its text changed).
  void keyDown(int keyCode);
  // Typed text (UTF-8) for the focus: an input field takes it in, then hears
  // TextInput and, when something was taken, Change.
  void textInput(std::string_view text);
  Point pointer() const { return pointer_; }
  // The node under a stage point that would take the pointer (the stage when nothing else).
  Node& targetAt(Point stagePoint);
  // The node that key events go to (the stage when none is set or it left).
  Node& focus();
  void setFocus(const std::shared_ptr<Node>& node);

  // One frame: every node on the stage that listens for the frame event gets
  // it (the stage first, then the tree depth first), then the pointer's hover
  // is worked out again, since things may have moved under it.
  void enterFrame(std::int64_t nowMs);
  std::int64_t frameTimeMs() const { return frameTimeMs_; }

  // Sends an event from `target` up to the stage (or to the target alone for
  // events that do not bubble).
  void dispatch(Node& target, Event& event);

 private:
  Stage(int deviceWidth, int deviceHeight);
  void build();
  void updateHover();

  int width_;
  int height_;
  double scale_ = 1;
  StageQuality quality_ = StageQuality::High;
  std::shared_ptr<Group> gameArea_, application_, parentPopUps_, popUps_, toolTips_;
  PopUpManager popUpManager_;
  Point pointer_{};
  bool pointerKnown_ = false;
  bool pointerPressed_ = false;
  bool updatingHover_ = false;
  std::weak_ptr<Node> hover_;
  // The hovered node and its ancestors at the last change, deepest first.
  std::vector<std::weak_ptr<Node>> hoverChain_;
  std::weak_ptr<Node> pressed_;
  std::weak_ptr<Node> focus_;
  std::int64_t frameTimeMs_ = 0;
  // Reused between frames and hover changes, so that steady state allocates nothing.
  std::vector<std::shared_ptr<Node>> frameTargets_;
  std::vector<std::shared_ptr<Node>> oldChain_, newChain_;  // scratch of one hover change
};

}  // namespace runtime::display
