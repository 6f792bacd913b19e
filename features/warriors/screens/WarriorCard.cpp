/*
 * Shared drawing helpers for warrior views: the standing figure, progress bars, the roster pager
 * and coloured names. They keep no state of their own; what is currently drawn is read back from
 * the holder's children. showFigure relies on that to skip a redraw, and goes through clearFigure
 * before it puts in anything new. The pager holds warrior ids and asks the manager for the record
 * each time an item is drawn.
 */
#include "features/warriors/screens/WarriorCard.h"

#include "battle/objects/BitmapDataFactory.h"
#include "battle/objects/BmdLoader.h"
#include "battle/objects/PictureBox.h"
#include "core/QXGlobaldef.h"
#include "features/account/hud/WarriorShape.h"
#include "features/warriors/QXWarriorInfo.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "runtime/display/TextBox.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXWarriorTemplate.h"
#include "ui/QXPageController.h"
#include "ui/SkinParts.h"

using runtime::display::Group;
using runtime::display::Node;

namespace WarriorCard {

// The middle of the bottom edge, so a holder of 100 by 150 gives (50, 150).
runtime::display::Point footOf(const Group& holder) { return {holder.width() / 2, holder.height()}; }

void clearFigure(Group& holder) {
  // Walks backwards so that removing a child does not shift the ones still to be visited.
  for (std::size_t i = holder.numChildren(); i > 0; --i)
    if (auto* shape = dynamic_cast<WarriorShape*>(holder.childAt(i - 1))) {
      // Dispose comes before removal, since removeChild may drop the last owner and leave the
      // pointer dangling.
      shape->dispose();
      holder.removeChild(*shape);
    }
  PictureBox::prepare(holder);
}

void showFigure(Group& holder, runtime::display::Point foot, const QXWarriorInfo& warrior) {
  const auto row = warrior.getTemplate();
  // Without a template row, or with a type other than the two below, the holder is left untouched;
  // a caller that wants it empty has to call clearFigure itself.
  if (!row) return;
  if (row->type != QXWarriorTemplate::NO_FEST_WARRIOR && row->type != QXWarriorTemplate::FEST_WARRIOR) return;
  // A festival warrior shows a picture for its quality until its impression reaches the threshold:
  // at a threshold of 100, 99 still gives the placeholder and 100 the figure.
  const bool festivalPlaceholder =
      row->type == QXWarriorTemplate::FEST_WARRIOR && warrior.impression() < row->impression_threshold;
  // The same figure standing alone in the holder is kept, so repeated updates do not restart it.
  // In that case a changed foot is not applied either.
  if (!festivalPlaceholder && holder.numChildren() == 1)
    if (auto* shape = dynamic_cast<WarriorShape*>(holder.childAt(0)); shape && shape->assetId() == warrior.getAssetsID())
      return;
  clearFigure(holder);
  if (festivalPlaceholder) {
    BmdLoader::load(holder, BitmapDataFactory::getBitmapDataByType(QXGlobaldef::WARRIORS_ASSETS_ID,
                                                                   "warrior_" + row->qualityString()));
    return;
  }
  auto shape = std::make_shared<WarriorShape>(warrior.getAssetsID());
  shape->setPosition(foot.x, foot.y);
  holder.addChild(shape);
  shape->start();
}

void drawProgress(Group* bar, std::int32_t value, std::int32_t maximum) {
  if (bar == nullptr) return;
  Node* top = bar->childByName("mc_top_layer");
  Node* bottom = bar->childByName("mc_bottom_layer");
  const double full = bottom ? bottom->width() : 0;
  // Reaching the maximum shows MAX and the full width. This also catches 0 of 0, which would
  // otherwise divide by zero below.
  const bool max = value >= maximum;
  if (auto* text = SkinParts::field(*bar, "txt_value"))
    text->setHtmlText(max ? "<b>MAX</b>" : "<b>" + std::to_string(value) + "/" + std::to_string(maximum) + "</b>");
  // The bottom layer's width is the full length: 30 of 120 on a layer 200 wide gives 50. Because
  // full is a double, the division keeps its fraction.
  if (top) top->setWidth(max ? full : value * full / maximum);
}

namespace {

void drawPagerItem(Group& item, const QXWarriorInfo* warrior) {
  Group* picture = SkinParts::group(item, "mc_loader");
  SkinParts::quiet(picture);
  SkinParts::quiet(item.childByName("txt_level"));
  // Each draw hides the selection mark, so whoever tracks the selection must set it again after a
  // redraw.
  if (Node* selected = item.childByName("mc_selected")) selected->setVisible(false);
  if (auto* level = SkinParts::field(item, "txt_level")) level->setText(warrior ? "Lv" + std::to_string(warrior->lvl()) : "");
  if (picture && warrior)
    BmdLoader::load(*picture, BitmapDataFactory::getBitmapDataByType(QXGlobaldef::WARRIORS_ASSETS_ID,
                                                                     std::to_string(warrior->getAssetsID())));
  else if (picture)
    PictureBox::prepare(*picture);
}

}  // namespace

// The draw callback keeps a reference to the manager, which must therefore outlive the returned
// controller. The pager must already be owned by a shared_ptr for shared_from_this to work, and
// the list may not hold null entries.
std::unique_ptr<QXPageController> rosterPager(Group& pager, const QXWarriorInfoManager& warriors,
                                              const std::vector<std::shared_ptr<QXWarriorInfo>>& list) {
  auto controller = std::make_unique<QXPageController>(
      std::static_pointer_cast<Group>(pager.shared_from_this()),
      [&warriors](Node& item, const runtime::amf::Value& entry) {
        // An id that no longer finds a record yields null, which drawPagerItem draws as an item
        // without level or picture.
        if (auto* row = dynamic_cast<Group*>(&item))
          drawPagerItem(*row, warriors.getItemByUserWarriorId(entry.toInt()).get());
      });
  std::vector<runtime::amf::Value> entries;
  for (const auto& w : list) entries.emplace_back(w->userWarriorID());
  controller->update(entries);
  return controller;
}

namespace {
std::string coloured(const std::string& name, const QXWarriorTemplate* row) {
  // The name is escaped because the result is used as HTML; a "<" in it would otherwise be read as
  // markup.
  return "<font color=\"" + (row ? row->qualityColor() : std::string("#0")) + "\">" + QXGlobalFunction::escapeHtml(name) +
         "</font>";
}
}  // namespace

std::string nameHtml(const QXWarriorInfo& warrior) {
  const auto row = warrior.getTemplate();
  // The warrior's own name wins, then the template's, then an empty string. The local row keeps
  // the template alive while coloured uses the raw pointer.
  return coloured(warrior.warriorName().value_or(row ? row->name.value_or("") : ""), row.get());
}

std::string nameHtml(const QXWarriorTemplate& row) { return coloured(row.name.value_or(""), &row); }

}  // namespace WarriorCard
