#pragma once
// The bar of the update phase and of chapter downloads, on the skin
// "ProgressBarAsset": "mc_start" (frames "frame_start" with "btn_start",
// "frame_login", "frame_checkversion"), "mc_progress" (track "mc_bottom",
// fill "mc_top"), "txt_progress" and "txt_tip".
#include <functional>
#include <memory>
#include <string>

#include "runtime/Subscription.h"
#include "runtime/display/Group.h"

namespace runtime::assets {
class ClassSpace;
}
namespace runtime::display {
class Clip;
class TextBox;
}  // namespace runtime::display

class ProgressBar : public runtime::display::Group {
 public:
  static constexpr const char* SKIN_CLASS = "ProgressBarAsset";

  // Throws std::runtime_error when the skins have no such class.
  explicit ProgressBar(const runtime::assets::ClassSpace& skins);

  // Sends "startClick", then shows "frame_login".
  void onStartClick();
  // The fill and the percentage: at most full and 100%; an unknown total
  // (0) shows no percentage and leaves the fill as it is.
  void update(double loaded, double total);
  void updateByPercent(double fraction) { update(fraction * 100, 100); }
  void showCheckVersion();
  void showStartButton();
  void hideStartButton();
  void showUpdate() { hideStartButton(); }

  std::string progressText() const;
  void setProgressText(const std::string& text);
  std::string contentText() const;
  void setContentText(const std::string& text);
  // Whether the start button waits for the player.
  bool startButtonShown() const;
  // The fill's share of the track, 0 to 1 (what the player sees).
  double fillFraction() const;

  // Event "startClick".
  std::function<void()> startClick;

 private:
  void showStartFrame(const char* label);
  void setPartsVisible(bool visible);

  std::shared_ptr<runtime::display::Node> skin_;
  runtime::display::Clip* start_ = nullptr;
  runtime::display::Node* progress_ = nullptr;
  runtime::display::Node* fill_ = nullptr;
  double trackWidth_ = 0;
  runtime::display::TextBox* progressField_ = nullptr;
  runtime::display::TextBox* tipField_ = nullptr;
  runtime::Subscription startClicks_;
};
