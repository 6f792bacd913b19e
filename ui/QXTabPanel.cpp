/*
 * Switches the content area between pages as tabs are chosen. showView() marks the tab, then
 * either passes the new index to the page already there or closes it, creates the next one and
 * starts its load behind a waiting clip. When the page's clip arrives, onSubAssetLoaded() puts it
 * in the area. Tab clicks are ignored until the page reports itself initialised through
 * subLoadComplete.
 */
#include "ui/QXTabPanel.h"

#include <string>

#include "core/QXFunctionManager.h"
#include "launcher/QXAssetClassLoader.h"
#include "runtime/display/TextBox.h"
#include "ui/QXUiTexts.h"

using runtime::display::Clip;
using runtime::display::Group;

namespace {

constexpr std::string_view kMenuPrefix = "btn_menu";

Clip* tabClip(Group* bar, int index) {
  return bar == nullptr ? nullptr : dynamic_cast<Clip*>(bar->childByName("mc_menu_" + std::to_string(index)));
}

// Without the "LoadingBar" class an empty group stands in, so showView() still has a node to name
// and place.
std::shared_ptr<runtime::display::Node> makeWaitClip() {
  if (auto symbol = QXAssetClassLoader::getAppClass("LoadingBar")) return symbol->create();
  return std::make_shared<Group>();
}

}  // namespace

Group* QXTabPanel::menuBar() const {
  return mainClip() ? dynamic_cast<Group*>(mainClip()->childByName("mc_menu_bar")) : nullptr;
}

Group* QXTabPanel::container() const {
  return mainClip() ? dynamic_cast<Group*>(mainClip()->childByName("mc_container")) : nullptr;
}

int QXTabPanel::tabCount() const {
  Group* bar = menuBar();
  // The skin's bar holds its tabs and nothing else: each child is one tab.
  return bar == nullptr ? 0 : static_cast<int>(bar->numChildren());
}

void QXTabPanel::initializeView() {
  QXBaseComponent::initializeView();
  for (int i = 0; i < tabCount(); ++i) {
    if (Clip* tab = tabClip(menuBar(), i)) tab->setVisible(true);
  }
  showView(initViewIndex, initViewData);
}

void QXTabPanel::setMenuItemEnable(int index, bool enabled) {
  if (Clip* tab = tabClip(menuBar(), index)) tab->setVisible(enabled);
}

void QXTabPanel::showView(int index, runtime::amf::Value pageData) {
  const int count = tabCount();
  if (count == 0 || index < 0) return;
  // An index past the end picks the last tab: with 4 tabs, 9 becomes 3.
  if (index > count - 1) index = count - 1;
  Clip* chosen = tabClip(menuBar(), index);
  // viewIndex_ starts at -1, so the first call passes the check for the tab already shown.
  if (chosen == nullptr || !chosen->visible() || index == viewIndex_) return;
  // Set before the page loads, because the page reads viewIndex() when it initialises.
  viewIndex_ = index;
  for (int i = 0; i < count; ++i) {
    Clip* tab = tabClip(menuBar(), i);
    if (tab != nullptr && tab->visible()) tab->gotoAndStop(std::string_view(i == index ? "frame_disabled" : "frame_normal"));
  }

  // There may be fewer records than tabs. With one record and three tabs, the first view opens
  // that record whatever the index, and later tabs find no record of their own and stay on the
  // page already open.
  QXSubPanelInfo* record = nullptr;
  if (static_cast<std::size_t>(index) < dataList_.size()) {
    record = &dataList_[static_cast<std::size_t>(index)];
  } else if (!currentSubPanel_ && !dataList_.empty()) {
    record = &dataList_[0];
  }
  if (currentSubPanel_ && (record == nullptr || (currentSubPanel_->assetId() == record->assetId &&
                                                 currentSubPanel_->assetName() == record->assetName))) {
    // Same skin, same page object: it is told the new index only, and pageData is not handed on.
    currentSubPanel_->update(index);
    return;
  }
  if (record == nullptr) return;

  Group* area = container();
  if (area != nullptr) {
    if (auto* view = area->childByName("mc_view")) area->removeChild(*view);
  }
  if (currentSubPanel_) {
    // Moved out first, so the panel already has no current page while the old one closes.
    auto old = std::move(currentSubPanel_);
    old->closeComponent();
  }
  currentSubClip_.reset();

  // Replaces the data the record was built with, so the page receives what this call was given,
  // null by default.
  record->data = std::move(pageData);
  if (!listening_) {
    // Registered before loadAsset() so that the completion cannot be missed, and once only: a tab
    // change during a wait keeps the existing registration.
    pageClipWait_.registerFunction<&QXTabPanel::onSubAssetLoaded>(ASSET_LOAD_COMPLETE, this);
    listening_ = true;
  }
  auto page = record->classRef();
  // Must be set before the load starts, since onSubAssetLoaded() accepts only the current page's
  // clip.
  currentSubPanel_ = page;
  page->setAssetId(record->assetId);
  page->setAssetName(record->assetName);
  page->setParentContainer(this);
  page->setData(record->data);
  page->loadAsset();

  if (area == nullptr) return;
  auto wait = makeWaitClip();
  wait->setName("loadingBar");
  if (Group* g = wait->asGroup()) {
    if (auto* tips = dynamic_cast<runtime::display::TextBox*>(g->childByName("txt_tips")))
      tips->setText(QXUiTexts::localMessage("opening"));
  }
  // A quarter, not half, of the clip's width: the wait clip's art sits that way.
  wait->setPosition(area->width() / 2 - wait->width() / 4, (area->height() - wait->height()) / 2);
  area->addChild(wait);
}

void QXTabPanel::onSubAssetLoaded(const std::shared_ptr<Clip>& clip) {
  // The key carries no sender: only the loading page's own clip is taken.
  if (!currentSubPanel_ || !clip || currentSubPanel_->mainClip() != clip) return;
  // The wait ends with the clip it was for; clearing the flag lets the next page register again.
  pageClipWait_.close();
  listening_ = false;
  Group* area = container();
  if (area == nullptr) return;
  if (auto* wait = area->childByName("loadingBar")) area->removeChild(*wait);
  // showView() and closeComponent() find the page's clip by this name when they remove it.
  clip->setName("mc_view");
  area->addChild(clip);
  currentSubClip_ = clip;
}

void QXTabPanel::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  const std::string_view name = targetName(event);
  if (name.substr(0, kMenuPrefix.size()) != kMenuPrefix || !subLoadComplete) return;
  const char last = name.back();
  // The tab index is the last character of the button's name: "btn_menu3" gives 3, and a name that
  // does not end in a digit gives 0.
  const int index = last >= '0' && last <= '9' ? last - '0' : 0;
  showView(index);
}

void QXTabPanel::closeComponent() {
  QXBaseComponent::closeComponent();
  pageClipWait_.close();
  listening_ = false;
  // container() looks inside the main clip, so the page's clip has to be taken out before
  // dropMainClip().
  if (Group* area = container()) {
    if (auto* view = area->childByName("mc_view")) area->removeChild(*view);
  }
  if (currentSubPanel_) {
    auto page = std::move(currentSubPanel_);
    page->closeComponent();
  }
  currentSubClip_.reset();
  dropMainClip();
  dataList_.clear();
}
