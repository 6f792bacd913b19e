/*
 * Shows a ranked list of players in ten fixed rows and lets the user worship one of them. The rows
 * are filled when the view is built and again whenever a new list arrives under ELITE_REFRESH,
 * both through fill. The list last filled is kept, because a click yields only a row number and
 * the player's id has to be looked up by it.
 */
#include "features/adventure/screens/QXEliteComponent.h"

#include <string>

#include "core/QXGlobalFunctionDisplay.h"
#include "enum/ComponentType.h"
#include "features/adventure/QXArenaInfoManager.h"
#include "features/adventure/screens/ArenaRows.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "ui/QXCompomentManager.h"
#include "ui/SkinParts.h"

using runtime::display::Clip;
using runtime::display::Group;
using SkinParts::field;
using SkinParts::group;

namespace {
// Only the address matters: with this it forms the id of the registration.
const char kRefresh = 0;

}  // namespace

QXEliteComponent::QXEliteComponent(ArenaScreenServices services) : services_(services) {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

void QXEliteComponent::registerCallBacks() {
  bus_.registerFunction(QXArenaInfoManager::ELITE_REFRESH, QXFunctionId{this, &kRefresh}, [this](const QXFunctionArgs& args) {
    fill(args.get<std::vector<QXDefierInfo>>(0));
  });
}

void QXEliteComponent::removeCallBacks() { bus_.close(); }

void QXEliteComponent::initializeView() {
  QXBaseComponent::initializeView();
  QXCompomentManager::adjustComponentPosition(*this);
  if (services_.arena) fill(services_.arena->eliteList());
}

// Valid for ranks 1 to 10. Rank 7 gives frame_7 and frame_default, a single digit; rank 10 leaves
// remainder 0 and gives frame_1 and frame_0.
std::pair<std::string, std::string> QXEliteComponent::rankDigitFrames(std::int32_t rank) {
  if (rank % 10 != 0) return {"frame_" + std::to_string(rank % 10), "frame_default"};
  return {"frame_1", "frame_0"};
}

void QXEliteComponent::fill(const std::vector<QXDefierInfo>& elites) {
  // Stored before the skin is looked at, so that row i on screen and element i used by a click
  // belong to the same list.
  shown_ = elites;
  Group* list = mainClip() ? group(*mainClip(), "mc_elites") : nullptr;
  if (list == nullptr) return;
  const bool worshipped = services_.arena && services_.arena->worshipped();
  for (int i = 0; i < ROWS; ++i) {
    Group* row = group(*list, "mc_top_" + std::to_string(i));
    if (row == nullptr) continue;
    const bool shown = static_cast<std::size_t>(i) < elites.size();
    // Rows past the end of the list are hidden: with 4 players, rows 4 to 9 disappear, and a later
    // longer list shows them again.
    row->setVisible(shown);
    if (!shown) continue;
    const QXDefierInfo& e = elites[static_cast<std::size_t>(i)];
    QXGlobalFunction::enableMCButton(dynamic_cast<Clip*>(row->childByName("mc_gift")), !worshipped);
    if (auto* box = field(*row, "txt_name")) box->setText(e.name);
    if (auto* box = field(*row, "txt_lvl")) box->setText(std::to_string(e.lvl));
    if (auto* box = field(*row, "txt_hot")) box->setText(std::to_string(e.hot));
    if (Group* rank = group(*row, "mc_rank")) {
      const auto [first, second] = rankDigitFrames(e.rank);
      if (auto* d0 = dynamic_cast<Clip*>(rank->childByName("mc_rank_0"))) d0->gotoAndStop(first);
      if (auto* d1 = dynamic_cast<Clip*>(rank->childByName("mc_rank_1"))) d1->gotoAndStop(second);
    }
    for (std::string_view quiet : {"mc_rank", "txt_name", "txt_lvl", "txt_hot"}) SkinParts::quiet(row->childByName(quiet));
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]elite rows " + std::to_string(elites.size()) + (worshipped ? " worshipped" : ""));
}

void QXEliteComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_close") {
    QXCompomentManager::close(ComponentType::COMPONENT_ELITE);
    return;
  }
  if (name != "btn_gift" || event.target() == nullptr || services_.arena == nullptr) return;
  const std::int32_t i = ArenaRows::rowOf(*event.target(), "mc_top_");
  // The flag is read again at the click, since it may have changed after the rows were drawn. The
  // range test also covers a row without a player.
  if (i < 0 || static_cast<std::size_t>(i) >= shown_.size() || services_.arena->worshipped()) return;
  runtime::trace(runtime::LogLevel::Info, "[ui]elite worship " + shown_[static_cast<std::size_t>(i)].id);
  services_.arena->worshipIdol(shown_[static_cast<std::size_t>(i)].id);
}
