#pragma once
// The wish pool's possible awards ("componentBlessWarehouse", skin
// "BlessAwardWarehouse", class "VowAwardWarehouse.VowAwardListPanle"), data
// [silverSelected]: every wish_pool row by sort_id from the highest, split
// into the silver list (silvery_odds other than 0) and the gold list
// (golden_odds other than 0); a row may be in both, a row with neither odds
// in none. "mc_soul" pages the list shown; "btn_gold_pool" and
// "btn_silver_pool" switch lists (their clips "mc_gold_pool" and
// "mc_silver_pool" at frame 2 for the list shown, 1 for the other).
#include <memory>
#include <string_view>
#include <vector>

#include "templates/QXPoolVowAwardTemplate.h"
#include "ui/QXBaseComponent.h"

class QXPageController;

class QXBlessAwardWarehouse : public QXBaseComponent {
 public:
  using Rows = std::vector<std::shared_ptr<QXPoolVowAwardTemplate>>;
  static constexpr std::string_view SKIN = "BlessAwardWarehouse";
  static constexpr std::string_view SKIN_CLASS = "VowAwardWarehouse.VowAwardListPanle";

  // The rows in display order, split by pool.
  struct Lists {
    Rows silver;
    Rows gold;
  };
  static Lists possibleAwards(const Rows& rows);

  QXBlessAwardWarehouse();
  ~QXBlessAwardWarehouse() override;

  bool showsSilver() const { return silverShown_; }

 protected:
  void initializeView() override;
  void removeCallBacks() override;
  void onMouseClick(Event& event) override;

 private:
  void showList(bool silver);

  Lists lists_;
  bool silverShown_ = true;
  std::unique_ptr<QXPageController> pages_;
};
