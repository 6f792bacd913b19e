#pragma once
// The scroll bar of a chat text view, over a bar clip holding "mc_upArrow"
// and "mc_downArrow" (buttons), "mc_scrollTrack" (the thumb) and
// "mc_scrollRoad" (the track, set to the track height; 0 takes the field's).
//
// While the text fits the thumb hides and the arrows are disabled. When the
// field can scroll the thumb's height is floor(space x (1 / highest line)^(1/3))
// of the space between the arrows, and its top follows the field's line.
// An arrow scrolls one line when pressed and, held past HOLD_MS, one more
// every frame until the pointer is released anywhere on the stage. Pressing
// the track centres the thumb under the pointer; dragging the thumb scrolls
// the text each frame, and the text's own scrolling leaves the thumb alone
// until the release. Leaving the stage ends holding and dragging.
#include <memory>
#include <vector>

#include "runtime/Subscription.h"
#include "runtime/display/Group.h"
#include "runtime/display/TextBox.h"

class QXTextScrollBar {
 public:
  static constexpr double HOLD_MS = 500;

  QXTextScrollBar(std::shared_ptr<runtime::display::TextBox> field, std::shared_ptr<runtime::display::Group> bar,
                  double trackHeight);
  ~QXTextScrollBar();
  QXTextScrollBar(const QXTextScrollBar&) = delete;
  QXTextScrollBar& operator=(const QXTextScrollBar&) = delete;

  // The thumb's geometry as last placed (bar coordinates); hidden while the text fits.
  bool thumbShown() const;
  double thumbTop() const;
  double thumbHeight() const;
  // Space between the arrows and the thumb's highest top.
  double space() const { return space_; }
  double highest() const { return highest_; }
  // The line a thumb top stands for.
  int lineAt(double top) const;

 private:
  void update();
  void pressArrow(int step);
  void pressTrack();
  void startDrag();
  void release();
  void frame();
  void placeThumb(double top);

  std::shared_ptr<runtime::display::TextBox> field_;
  std::shared_ptr<runtime::display::Group> bar_;
  runtime::display::Node* up_ = nullptr;
  runtime::display::Node* down_ = nullptr;
  runtime::display::Node* thumb_ = nullptr;
  runtime::display::Node* road_ = nullptr;
  double space_ = 0;
  double highest_ = 0;
  double travel_ = 0;
  int held_ = 0;  // -1 up, 1 down, 0 none
  double heldSince_ = 0;
  bool dragging_ = false;
  double grabOffset_ = 0;
  std::vector<runtime::Subscription> listening_;
  runtime::Subscription release_;
  runtime::Subscription frame_;
};
