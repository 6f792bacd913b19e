/*
 * Sets up a list without rows: the pager gets a callback that draws nothing and a count of 0
 * before the base class runs its own set-up, and is released after the base class has closed.
 */
#include "features/social/screens/QXSociatyActivitySubPanel.h"

#include "features/social/screens/SociatyFields.h"
#include "features/social/screens/SociatyPager.h"

QXSociatyActivitySubPanel::QXSociatyActivitySubPanel() = default;
QXSociatyActivitySubPanel::~QXSociatyActivitySubPanel() = default;

void QXSociatyActivitySubPanel::initializeView() {
  if (const auto& skin = mainClip()) {
    pager_ = std::make_unique<SociatyPager>(sociatyfields::groupIn(*skin, "mc_activity_list"),
                                            [](runtime::display::Group&, std::size_t) {});
    pager_->fill(0);
  }
  QXSubPanel::initializeView();
}

void QXSociatyActivitySubPanel::closeComponent() {
  QXSubPanel::closeComponent();
  pager_.reset();
}
