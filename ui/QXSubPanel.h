#pragma once
// The base of a tab's page: a small screen whose main clip moves into the tab
// panel's content area while the page object keeps its handlers and logic.
#include "ui/QXBaseComponent.h"
#include "ui/QXSubPanelInfo.h"

class QXTabPanel;

class QXSubPanel : public QXBaseComponent {
 public:
  QXTabPanel* parentContainer() const { return parentContainer_; }
  // Stores the tab panel and marks its page as not yet loaded.
  void setParentContainer(QXTabPanel* panel);

  // Pages always show the waiting bar as a non-modal one.
  void showWaitingBar(bool modal = true) override;
  void closeComponent() override;

  // The variant of the tab index, for pages that serve several tabs.
  virtual void update(int /*index*/ = 0) {}

 protected:
  void initializeView() override;

 private:
  QXTabPanel* parentContainer_ = nullptr;
};

template <class T>
QXSubPanelInfo::Factory QXSubPanelInfo::of() {
  return [] { return QXComponent::create<T>(); };
}
