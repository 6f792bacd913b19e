#pragma once
// The guild panel's technology page (class "SociatyTechnologyPage" of
// "sociatyPanel"): every guild_science row at level 1 with its bonus and the
// silver and pieces the next level costs, and the account's silver and
// equipment pieces. No request carries a donation, so the donation fields
// and buttons are not offered.
#include <memory>
#include <string_view>

#include "ui/QXSubPanel.h"

class SociatyPager;

class QXSociatyTechnologySubPanel : public QXSubPanel {
 public:
  static constexpr std::string_view SKIN_CLASS = "SociatyTechnologyPage";

  QXSociatyTechnologySubPanel();
  ~QXSociatyTechnologySubPanel() override;
  void closeComponent() override;

 protected:
  void initializeView() override;

 private:
  std::unique_ptr<SociatyPager> pager_;
};
