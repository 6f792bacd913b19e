/*
 * Ties a page to its tab panel, which accepts tab clicks again once the page has initialised.
 */
#include "ui/QXSubPanel.h"

#include "ui/QXTabPanel.h"

void QXSubPanel::setParentContainer(QXTabPanel* panel) {
  parentContainer_ = panel;
  if (panel != nullptr) panel->subLoadComplete = false;
}

void QXSubPanel::showWaitingBar(bool /*modal*/) { QXBaseComponent::showWaitingBar(false); }

void QXSubPanel::initializeView() {
  QXBaseComponent::initializeView();
  if (parentContainer_ == nullptr) return;
  parentContainer_->subLoadComplete = true;
  // showView() stored this index before loading began, so the page starts on the chosen tab's
  // variant.
  update(parentContainer_->viewIndex());
}

void QXSubPanel::closeComponent() {
  QXBaseComponent::closeComponent();
  parentContainer_ = nullptr;
}
