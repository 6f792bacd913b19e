#pragma once
// The medal awards of a chapter ("componentChapterAward", skin
// "ChapterMedalAwardPanel", class "MedalAwardPanel"), opened by the chapter
// map with [chapter id, medals won]. Tier k (0 to 2) shows its gift row in
// mc_award_bar_<k> and its state from the account's chapterAwardStateList
// at (chapter - 1) * 3 + k on mc_award_<k>: "frame_already" when claimed
// (2), "frame_lack" when not earned (0), its first frame when ready (1),
// with "frame_finish" on mc_require_<k>, whose txt_value shows the tier's
// medal count. A btn_award inside a ready tier sends CHAPTER_MEDAL_AWARD
// {index: k + 1, chapterId}; a tier in another state takes no claim. The
// reply (20066, while the popup is open) syncs the rewards, replaces the
// states, redraws and announces REFRESH_MEDAL_AWARD_VIEW; the popup stays.
#include <cstdint>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"
#include "ui/QXBaseComponent.h"

class QXChapterMedalAwardComponent : public QXBaseComponent {
 public:
  static constexpr std::int32_t MAX_NUM = 3;
  static constexpr std::string_view SKIN = "ChapterMedalAwardPanel";
  static constexpr std::string_view SKIN_CLASS = "MedalAwardPanel";

  // The state of tier K (0 to 2) of chapter C in STATES; a missing entry is 0.
  static std::int32_t tierState(const runtime::amf::Value& states, std::int32_t chapterId, std::int32_t k);

  QXChapterMedalAwardComponent();

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;
  void closeComponent() override;

 private:
  void display();
  void onReply(const runtime::amf::Value& body);

  std::int32_t chapterId_ = 0;
  QXFunctionScope replies_;
};
