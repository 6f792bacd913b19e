#pragma once
// One adventure chapter inside the story page: a button per customs
// ("mc_tollgate_<customs_id>" of the layout "ConstellationPanel_<chapter>")
// with its state (passed, open, locked), its rewarded warrior and medals;
// the medal total with the medal award button; the chapter award button;
// paging up to the highest reached chapter; the way back to the world map.
//
// Made by the story page on its "ChapterSubPanel" clip the first time a
// chapter is opened, disposed when the page closes; its bus keys and
// listeners live from registerCallBacks to removeCallBacks, in either view.
// A click on a customs runs the checks in order (locked: nothing; chapter
// not open: alert; pack to download: alert; energy below 10 or cool-down:
// line; manor level: line) and then asks the proxy for the customs'
// details, whose answer opens the tollgate popup.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "runtime/Subscription.h"
#include "runtime/amf/Value.h"
#include "runtime/display/Clip.h"

namespace runtime::assets {
class ClassSpace;
}  // namespace runtime::assets

class PrincessBitmapClip;
class QXPrincessTemplate;
class QXTollgateTemplate;
class QXUserInfo;

class QXChapterMapLogic {
 public:
  static constexpr std::string_view SHOW_WORLD_MAP = "QXAdventureLogic.showWorldMap";
  static constexpr std::int32_t MULTI_PLAYER_TOLLGATE_FLAG = 3;
  static constexpr std::int32_t tollgateMaxMedal = 3;
  static constexpr std::int32_t maxMedalAwardNum = 3;
  // The princess strip's class is this prefix + "princess_image_" + assets_id + "_mc_initiativeSkill".
  static constexpr std::string_view PRINCESS_STRIP_PREFIX = "strip_";

  // MAKE_OBJECT makes a skin class of the story page's skin (null when it has none).
  using MakeObject = std::function<std::shared_ptr<runtime::display::Node>(std::string_view className)>;

  QXChapterMapLogic(std::shared_ptr<runtime::display::Clip> panel, MakeObject makeObject);
  ~QXChapterMapLogic();
  QXChapterMapLogic(const QXChapterMapLogic&) = delete;
  QXChapterMapLogic& operator=(const QXChapterMapLogic&) = delete;

  void registerCallBacks();
  void removeCallBacks();
  void setAdventureVisible(bool visible);
  void setChapterPageInfo(std::int32_t current, std::int32_t highest);
  void setChapterId(std::int32_t chapterId);
  void dispose();

  std::int32_t currentChapterId() const { return currentChapterId_; }
  std::int32_t chapterMedalCount() const { return chapterMedalCount_; }
  const std::shared_ptr<runtime::display::Clip>& adventurePanel() const { return adventurePanel_; }
  // The princess playing on the chapter award button, if any.
  const std::shared_ptr<PrincessBitmapClip>& bitmapClip() const { return bitmapClip_; }

  // The frame of the chapter award button for its three facts.
  static std::string_view awardFrame(bool awardTaken, bool hasPrincess, bool finished);

 private:
  void drawAwardButton();
  void loadPrincess(const QXPrincessTemplate& princess, runtime::display::Clip& button);
  void showPrincess(runtime::assets::ClassSpace* space, std::int32_t assetsId, runtime::display::Group& holder);
  void releasePrincess();
  void drawCustoms();
  void drawMedalAward();
  void drawWarrior(runtime::display::Clip& customs, std::int32_t warriorId, bool grey);
  void onClick(runtime::display::Event& event);
  void onTollgateClick(runtime::display::Clip& customs);
  void onRecentClearance(const runtime::amf::Value& record);
  runtime::display::Group* layout() const;
  runtime::display::Group* customsPanel() const;
  void page(int step);

  std::shared_ptr<runtime::display::Clip> adventurePanel_;
  MakeObject makeObject_;
  runtime::display::Clip* mcPreviousBtn_ = nullptr;
  runtime::display::Clip* mcNextBtn_ = nullptr;
  std::int32_t currentChapterId_ = 0;
  std::int32_t pageChapterId_ = 0;
  std::int32_t maxChapterId_ = 0;
  bool isCompleteChapter_ = false;
  bool isGetAwards_ = false;
  std::vector<std::shared_ptr<QXTollgateTemplate>> gateTempList_;
  std::int32_t curChapterGateNum_ = 0;
  std::int32_t chapterMedalCount_ = 0;
  std::shared_ptr<PrincessBitmapClip> bitmapClip_;
  // Bumped by every princess load and release: an answer of an older load is dropped.
  std::shared_ptr<int> princessLoads_ = std::make_shared<int>(0);
  runtime::Subscription clicks_;
  runtime::Subscription outs_;
  runtime::Subscription overs_;
  QXFunctionScope bus_;
};
