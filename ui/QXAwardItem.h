#pragma once
// One award as the player sees it: made from a gift row by QXAwardUtil, shown
// in award bars, announced as a notice, kept by award screens in the session.
#include <memory>
#include <string>

#include "data/QXBaseTemplate.h"

struct QXAwardItem {
  std::string type;    // display name: the row's own name, or the kind's text
  std::string style;   // the heading the award is announced under
  std::string source;  // versioned picture path
  double count = 0;    // units; silver from a formula may be real
  std::shared_ptr<QXBaseTemplate> template_;  // the row the award stands for, or null
  std::string cls;     // kind name: "Gold", "Silver", "Loot", ...
};
