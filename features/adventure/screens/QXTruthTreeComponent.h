#pragma once
// The truth-tree screen ("componentTruthTree", skin "TruthTreePanel"), opened
// from the own info card's btn_promote: the ten leaves of the current level
// (opened, payable or lacking honour), the summed bonus of each kind, the
// rank and the honour points. A payable leaf's button sends the leaf request;
// the screen draws itself again on ADD_TREE_POINT_COMPLETE. Closing below
// manor level 20 closes the own info card too.
//
// Level 0 has no rank: the rank texts stay empty and the next-rank tip shows
// the first rank. Above the rank table's top the top rank is shown.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "features/adventure/screens/KnightScreenServices.h"
#include "ui/QXBaseComponent.h"

class QXTruthTreeTemplate;

class QXTruthTreeComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "TruthTreePanel";
  // From this manor level on, closing leaves the own info card open.
  static constexpr std::int32_t INFO_STAYS_LEVEL = 20;

  enum class LeafState { Opened, Payable, LacksHonour };

  explicit QXTruthTreeComponent(KnightScreenServices services);

  LeafState leafState(std::int32_t i) const;
  // The lines of the tips (pointer over a leaf button, btn_alpha, the root
  // text, the honour text).
  std::vector<std::string> leafTip(std::int32_t i) const;
  std::vector<std::string> nextRankTip() const;
  std::vector<std::string> honourTip() const;

  void closeComponent() override;

 protected:
  void initializeView() override;
  void registerCallBacks() override;
  void removeCallBacks() override;
  void onMouseClick(Event& event) override;
  void onMouseOver(Event& event) override;
  void onMouseOut(Event& event) override;

 private:
  void draw();
  void drawLeaves();
  void drawProperties();
  void drawRank();
  void closeTree();
  // Shows the add bar of the property row named `kindName` with `text`.
  void showAddBar(const std::string& kindName, const std::string& text);
  void hideAddBars();
  static std::int32_t honourCap();

  KnightScreenServices services_;
  QXFunctionScope bus_;
};
