/*
 * Shows a growing list of names on a translucent panel: while started, a timer appends one piece
 * of markup per tick, and stopping keeps the text and the count, so a restart carries on below
 * them.
 */
#include "launcher/JoinUsNameCanvas.h"

#include "launcher/NameGenerator.h"
#include "runtime/Timer.h"
#include "runtime/display/TextBox.h"

JoinUsNameCanvas::JoinUsNameCanvas(runtime::Loop& loop, std::string color)
    : loop_(loop), color_(std::move(color)), field_(std::make_shared<runtime::display::TextBox>()) {
  field_->setWidth(250);
  field_->setHeight(160);
  field_->setWordWrap(true);
  field_->setMultiline(true);
  graphics().beginFill(0x000000, 0.3);
  graphics().drawRect(0, 0, 250, 160);
  graphics().endFill();
  addChild(field_);
}

JoinUsNameCanvas::~JoinUsNameCanvas() { stop(); }

void JoinUsNameCanvas::start() {
  if (timer_) return;  // one ticker at a time
  timer_ = std::make_unique<runtime::Timer>(loop_, TICK_MS);
  tick_ = timer_->onTimer([this] { addEntry(); });
  timer_->start();
}

void JoinUsNameCanvas::stop() {
  // The subscription is dropped before the timer it came from; clearing the timer is what lets
  // start() run again.
  tick_.reset();
  if (timer_) timer_->stop();
  timer_.reset();
}

void JoinUsNameCanvas::addEntry() {
  field_->setHtmlText(field_->htmlText() + "<font size='14' color='#FFFF00'>" + NameGenerator::getOneName() +
                      "</font><font size='14' color='" + color_ + "'>加入了游戏</font></br>");
  ++entries_;
}
