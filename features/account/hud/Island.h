#pragma once
// One of the manor's five islands, over its clip "mc_island_<id - 1>". It
// opens at the island_info row's open level: while closed its lock overlay
// (the child "mc_effect" at frame 1) shows and a press names the level at
// which it opens; once open a press leads to its feature. playOpen runs the
// overlay's opening from "frame_start" and opens the island at its last
// frame; a press during it still warns.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battle/module/ClipLastFrameAction.h"
#include "runtime/Subscription.h"
#include "runtime/display/Clip.h"

class QXIslandTemplate;

class Island {
 public:
  Island(std::shared_ptr<runtime::display::Clip> clip, std::int32_t islandId);

  bool isOpen() const { return open_; }
  std::int32_t openLvl() const;
  std::int32_t islandId() const { return islandId_; }
  void open();
  void close();
  void playOpen();
  void dispose();
  // Called when an opening animation has opened the island.
  void setOnOpened(std::function<void()> fn) { onOpened_ = std::move(fn); }

  // The warning line of a closed island: name, open level, the local
  // message "zidongkaifang".
  std::string closedWarning() const;
  void onPress();

 private:
  std::shared_ptr<runtime::display::Clip> mc_;
  std::int32_t islandId_;
  std::shared_ptr<QXIslandTemplate> template_;
  std::shared_ptr<runtime::display::Clip> mcEffect_;
  bool open_ = false;
  ClipLastFrameAction opening_;
  runtime::Subscription press_;
  std::function<void()> onOpened_;
};
