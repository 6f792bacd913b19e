#pragma once
// The ranking screen ("componentRankingList", skin "RankingListPanel"): a
// tab panel whose one page, page 0, is the personal ranking page; data [page].
#include "ui/QXTabPanel.h"

class QXRankingListPanel : public QXTabPanel {
 public:
  static constexpr std::string_view SKIN = "RankingListPanel";

  QXRankingListPanel();

 protected:
  void initializeView() override;
};
