#pragma once
// Two bus handlers for sharing an arena report to the class or the world
// chat. Nothing in the game executes their keys; each builds its text and
// drops it, as the game does.
#include "core/QXFunctionScope.h"

class QXShareReportManager {
 public:
  QXShareReportManager();

 private:
  QXFunctionScope bus_;
};
