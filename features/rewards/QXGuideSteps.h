#pragma once
// A guide row's step string read into steps. Steps are separated by "~";
// each has a main part, jumps and hints separated by ";". The main part is
// "x,y,w,h,dir,text" (dir 1 right, 2 down, 3 left, 4 up; the text runs to
// the end of the part), jumps are "x,y,w,h,step" entries and hints
// "x,y,dir,text" entries (75 x 52; dir 1 left, 2 up, 3 right, 4 down), both
// separated by "&". A field that is not a number reads as 0.
#include <string>
#include <vector>

#include "ui/QXGuideAreaInfo.h"

namespace QXGuideSteps {

constexpr double HINT_WIDTH = 75;
constexpr double HINT_HEIGHT = 52;
constexpr double STAGE_WIDTH = 800;
constexpr double STAGE_HEIGHT = 480;

// guideId names the row in the log line of an area that leaves the stage.
std::vector<QXGuideAreaInfo> parse(const std::string& stepInfo, std::int32_t guideId = 0);
// The area of "x,y,w,h,dir,text" (the line task dialog's default area uses it too).
QXGuideAreaInfo parseArea(const std::string& main);

}  // namespace QXGuideSteps
