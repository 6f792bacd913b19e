/*
 * Parses a guide row's step text into areas with their jump areas and hint bubbles. parse() cuts
 * the text at '~' into steps and each step at ';' into the main area, the jumps and the hints; the
 * last two are lists cut at '&', and fields are separated by commas. Bad or missing numbers become
 * 0 instead of failing, so a malformed step still yields an area.
 */
#include "features/rewards/QXGuideSteps.h"

#include <cstdlib>

#include "runtime/Log.h"

namespace QXGuideSteps {

namespace {

// Returns at least one part, even for an empty text, so parts[0] in parse() exists. Empty parts
// are kept: "a,,b" gives three, which keeps the later fields at their index.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return parts;
    from = at + 1;
  }
}

double number(const std::vector<std::string>& fields, std::size_t at) {
  if (at >= fields.size() || fields[at].empty()) return 0;
  char* end = nullptr;
  const double value = std::strtod(fields[at].c_str(), &end);
  // The whole field must be a number: "12" gives 12, "12px" gives 0.
  return end != nullptr && *end == '\0' ? value : 0;
}

const char* stepDirection(double code) {
  if (code == 1) return QXGuideAreaInfo::RIGHT;
  if (code == 2) return QXGuideAreaInfo::DOWN;
  if (code == 3) return QXGuideAreaInfo::LEFT;
  if (code == 4) return QXGuideAreaInfo::UP;
  return "";
}

// Hint codes run opposite to step codes: 1 is LEFT here and RIGHT for a step, 2 is UP here and
// DOWN there.
const char* hintDirection(double code) {
  if (code == 1) return QXGuideAreaInfo::LEFT;
  if (code == 2) return QXGuideAreaInfo::UP;
  if (code == 3) return QXGuideAreaInfo::RIGHT;
  if (code == 4) return QXGuideAreaInfo::DOWN;
  return "";
}

// Everything after the n-th comma.
std::string after(const std::string& text, int commas) {
  std::size_t at = 0;
  for (int i = 0; i < commas; ++i) {
    at = text.find(',', at);
    if (at == std::string::npos) return {};
    ++at;
  }
  return text.substr(at);
}

bool onStage(double x, double y, double w, double h) {
  return x >= 0 && y >= 0 && x + w <= STAGE_WIDTH && y + h <= STAGE_HEIGHT;
}

}  // namespace

QXGuideAreaInfo parseArea(const std::string& main) {
  const auto fields = split(main, ',');
  QXGuideAreaInfo area;
  area.x = number(fields, 0);
  area.y = number(fields, 1);
  area.width = number(fields, 2);
  area.height = number(fields, 3);
  area.arrowDirection = stepDirection(number(fields, 4));
  // Cut from the raw text, not taken from the fields, so that commas in the wording survive:
  // "10,20,30,40,2,Tap, then wait" gives "Tap, then wait".
  area.stepText = after(main, 5);
  return area;
}

std::vector<QXGuideAreaInfo> parse(const std::string& stepInfo, std::int32_t guideId) {
  std::vector<QXGuideAreaInfo> steps;
  // Without this return, split() would yield one empty part and so a step of size zero.
  if (stepInfo.empty()) return steps;
  for (const std::string& step : split(stepInfo, '~')) {
    const auto parts = split(step, ';');
    QXGuideAreaInfo area = parseArea(parts[0]);
    if (parts.size() > 1 && !parts[1].empty())
      for (const std::string& jump : split(parts[1], '&')) {
        const auto f = split(jump, ',');
        area.putRollBack(number(f, 0), number(f, 1), number(f, 2), number(f, 3), static_cast<std::int32_t>(number(f, 4)));
      }
    if (parts.size() > 2 && !parts[2].empty())
      for (const std::string& hint : split(parts[2], '&')) {
        const auto f = split(hint, ',');
        QXGuideAreaInfo bubble;
        bubble.x = number(f, 0);
        bubble.y = number(f, 1);
        bubble.width = HINT_WIDTH;
        bubble.height = HINT_HEIGHT;
        bubble.arrowDirection = hintDirection(number(f, 2));
        bubble.stepText = after(hint, 3);
        area.passiveGuideInfos.push_back(std::move(bubble));
      }
    // An area off the stage can never be clicked: the guide would wait there for ever.
    if (!onStage(area.x, area.y, area.width, area.height))
      runtime::trace(runtime::LogLevel::Warn, "[ui]guide " + std::to_string(guideId) + " step " +
                                                  std::to_string(steps.size()) + " leaves the 800 x 480 stage");
    // Added even after the warning, so that indexes and jump targets still match the order in the
    // text.
    steps.push_back(std::move(area));
  }
  return steps;
}

}  // namespace QXGuideSteps
