/*
 * Turns a warrior row's raw columns into a festival-window test and quality labels. Each isActive
 * call parses both date texts anew through beginTime and endTime. The three quality getters share
 * byQuality and differ only in their array and fallback text.
 */
#include "templates/QXWarriorTemplate.h"

#include <array>
#include <cmath>

#include "core/QXGlobalFunction.h"
#include "core/QXSession.h"
#include "runtime/Clock.h"
#include "templates/QXTollgateTemplate.h"

namespace {

// Indexed by quality 1 to 6.
constexpr std::array<const char*, 6> kQualityColor = {"#ffffff", "#a9f849", "#67daff", "#ff32cc", "#ffa54e", "#ff0000"};
constexpr std::array<const char*, 6> kQualityString = {"white", "green", "blue", "purple", "gold", "red"};
constexpr std::array<const char*, 6> kQualityChStr = {"白色礼物", "绿色礼物", "蓝色礼物",
                                                      "紫色礼物", "橙色礼物", "红色礼物"};

// Quality 1 reads index 0 and quality 6 reads index 5; 0 or 7 returns `other` without touching the
// array.
std::string byQuality(const std::array<const char*, 6>& texts, std::int32_t quality, const char* other) {
  if (quality < 1 || quality > 6) return other;
  return texts[static_cast<std::size_t>(quality - 1)];
}

}  // namespace

std::optional<double> QXWarriorTemplate::parseDate(const std::optional<std::string>& text) {
  // The tables write every window in one date form; the tollgate row reads it.
  const double ms = QXTollgateTemplate::parseDate(text);
  // The tollgate parser reports failure as NaN; nullopt lets isActive test each end for presence.
  if (std::isnan(ms)) return std::nullopt;
  return ms;
}

bool QXWarriorTemplate::isActive() const { return isActive(QXGlobalFunction::getCurrentServerTime()); }

bool QXWarriorTemplate::isActive(double serverTimeMs) const {
  const auto begin = beginTime();
  const auto end = endTime();
  // Presence is tested before either end is dereferenced. For a window of 1000 to 2000, 1001 is
  // inside but 1000 and 2000 are not.
  return begin && end && serverTimeMs > *begin && serverTimeMs < *end;
}

std::string QXWarriorTemplate::qualityColor() const { return byQuality(kQualityColor, quality.getValue(), "#0"); }
std::string QXWarriorTemplate::qualityString() const { return byQuality(kQualityString, quality.getValue(), ""); }
std::string QXWarriorTemplate::qualityChStr() const { return byQuality(kQualityChStr, quality.getValue(), ""); }
