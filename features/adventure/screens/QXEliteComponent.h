#pragma once
// The elite popup ("componentElite", skin "elitePanel"), opened by the elite
// reply: the top ten with level and worship count, each with a worship
// button while the server's worship flag is off. A worship reply hands the
// new list over the bare key "dddd" and the rows are filled again.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "features/adventure/QXDefierInfo.h"
#include "features/adventure/screens/ArenaScreenServices.h"
#include "ui/QXBaseComponent.h"

class QXEliteComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "elitePanel";
  static constexpr int ROWS = 10;

  explicit QXEliteComponent(ArenaScreenServices services);

  // The frames of mc_rank_0 and mc_rank_1 for an elite rank (1 to 10).
  static std::pair<std::string, std::string> rankDigitFrames(std::int32_t rank);

 protected:
  void initializeView() override;
  void registerCallBacks() override;
  void removeCallBacks() override;
  void onMouseClick(Event& event) override;

 private:
  void fill(const std::vector<QXDefierInfo>& elites);

  ArenaScreenServices services_;
  QXFunctionScope bus_;
  std::vector<QXDefierInfo> shown_;
};
