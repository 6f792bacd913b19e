#pragma once
// A screen with a row of tabs over one content area; each tab shows a page
// (QXSubPanel) loaded when the tab is first chosen. Tabs whose pages share a
// skin share one page object. Skin: "mc_menu_bar" with "mc_menu_0".. tab clips
// (frames "frame_normal" and "frame_disabled", a "btn_menu<i>" button each)
// and the content area "mc_container".
#include <memory>
#include <vector>

#include "core/QXFunctionScope.h"
#include "ui/QXBaseComponent.h"
#include "ui/QXSubPanel.h"
#include "ui/QXSubPanelInfo.h"

class QXTabPanel : public QXBaseComponent {
 public:
  int viewIndex() const { return viewIndex_; }
  const std::vector<QXSubPanelInfo>& dataList() const { return dataList_; }
  void setDataList(std::vector<QXSubPanelInfo> list) { dataList_ = std::move(list); }

  // Shows or hides a tab clip; a hidden tab cannot be chosen.
  void setMenuItemEnable(int index = 0, bool enabled = true);
  void closeComponent() override;

  const std::shared_ptr<QXSubPanel>& currentSubPanel() const { return currentSubPanel_; }

  // True once the current page has initialised; tab clicks wait for it.
  bool subLoadComplete = false;

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;
  void showView(int index, runtime::amf::Value pageData = runtime::amf::Value::null());

  int initViewIndex = 0;
  runtime::amf::Value initViewData = runtime::amf::Value::null();
  std::shared_ptr<QXSubPanel> currentSubPanel_;
  std::shared_ptr<runtime::display::Clip> currentSubClip_;

 private:
  void onSubAssetLoaded(const std::shared_ptr<runtime::display::Clip>& clip);
  runtime::display::Group* menuBar() const;
  runtime::display::Group* container() const;
  int tabCount() const;

  std::vector<QXSubPanelInfo> dataList_;
  int viewIndex_ = -1;
  // The wait for the current page's clip; removed with the panel however it goes.
  QXFunctionScope pageClipWait_;
  bool listening_ = false;
};
