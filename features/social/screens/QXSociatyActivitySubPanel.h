#pragma once
// The guild panel's activity page (class "SociatyActivityPage" of
// "sociatyPanel"): guild activities have no source yet, so its list shows
// one empty page and its select button does nothing.
#include <memory>
#include <string_view>

#include "ui/QXSubPanel.h"

class SociatyPager;

class QXSociatyActivitySubPanel : public QXSubPanel {
 public:
  static constexpr std::string_view SKIN_CLASS = "SociatyActivityPage";

  QXSociatyActivitySubPanel();
  ~QXSociatyActivitySubPanel() override;
  void closeComponent() override;

 protected:
  void initializeView() override;

 private:
  std::unique_ptr<SociatyPager> pager_;
};
