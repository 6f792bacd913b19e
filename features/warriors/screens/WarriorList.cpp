/*
 * Draws one tile of the meeting list for each entry it is given. An entry carries only ids and
 * sort keys, so the template row is looked up by warrior id and, for a met warrior, the live
 * record through the manager. Names, figure, gauge and token frame are then written into the
 * tile's named parts, and parts a skin lacks are passed over.
 */
#include "features/warriors/screens/WarriorList.h"

#include "core/QXCoreServices.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "features/rewards/QXContinueLoginAwardManager.h"
#include "features/warriors/QXWarriorInfo.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "features/warriors/screens/WarriorCard.h"
#include "features/warriors/screens/WarriorMeetingRules.h"
#include "runtime/display/Clip.h"
#include "templates/QXWarriorTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXFilterFactory.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using SkinParts::group;

namespace {

void show(Group& parent, std::string_view name, bool visible) {
  if (auto* node = parent.childByName(name)) node->setVisible(visible);
}

// Only a Clip has frames, so a missing child or one of another type is left alone.
void frame(Group* parent, std::string_view name, std::string_view label) {
  if (auto* clip = parent ? dynamic_cast<Clip*>(parent->childByName(name)) : nullptr) clip->gotoAndStop(label);
}

std::string nameHtml(const std::string& name, const QXWarriorTemplate& row) {
  return "<b><font color=\"" + row.qualityColor() + "\">" + name + "</font></b>";
}

// The figure and the quality backdrop of the tile's info box.
void drawHead(Group* box, std::int32_t assetsId, const QXWarriorTemplate& row) {
  if (box == nullptr) return;
  frame(box, "mc_quality_bg", "frame_" + row.qualityString());
  if (Group* head = group(*box, "loader_head")) {
    // The clip rectangle cuts the figure to 164 by 200, so a larger picture can't spill over the
    // neighbouring parts of the tile.
    head->setClipRect(runtime::display::Rect{0, 0, WarriorList::HEAD_WIDTH, WarriorList::HEAD_HEIGHT});
    QXGlobalFunction::loadWarriorImageAnimation(std::static_pointer_cast<Group>(head->shared_from_this()), assetsId);
  }
}

}  // namespace

// The manager is borrowed and may be null; when set, it must outlive the list, since tiles read it
// each time they are drawn.
WarriorList::WarriorList(std::shared_ptr<Group> listClip, const QXWarriorInfoManager* warriors, ClickFn clickCallBack,
                         PageFn pageCallBack)
    : QXTileList(std::move(listClip), std::move(clickCallBack), std::move(pageCallBack)), warriors_(warriors) {}

// The met and unmet branches set the same parts, one showing what the other hides. A part added to
// one needs its counterpart in the other, or a tile redrawn for the other kind would keep the old
// state.
void WarriorList::createItemContent(const Value& entry, Clip& item) {
  const auto row = tables::lookup(&QXTemplateDataManager::warriorLoader, WarriorMeetingRules::warriorIdOf(entry));
  if (!row) return;
  Group* box = group(item, "mc_info_box");
  Group* bar = group(item, "mc_imp_bar");
  if (WarriorMeetingRules::isMet(entry)) {
    const auto warrior =
        warriors_ ? warriors_->getItemByUserWarriorId(WarriorMeetingRules::userWarriorIdOf(entry)) : nullptr;
    if (!warrior) return;
    SkinParts::setHtml(item, "txt_warrior_name", nameHtml(warrior->warriorName().value_or(""), *row));
    show(item, "txt_recruit_desc", false);
    show(item, "txt_login_day", false);
    drawHead(box, warrior->getAssetsID(), *row);
    if (bar != nullptr) {
      bar->setVisible(true);
      WarriorCard::drawProgress(group(*bar, "mc_progress"), warrior->impression(), row->impression_threshold);
    }
    frame(&item, "mc_token", WarriorMeetingRules::impressionFull(*warrior) ? "frame_recruit" : "frame_recruiting");
    // Removes the grey filter that the unmet branch puts on the same box.
    if (box != nullptr) box->setFilters({});
    return;
  }
  frame(&item, "mc_token", "frame_unknown");
  SkinParts::setHtml(item, "txt_warrior_name", nameHtml(row->name.value_or(""), *row));
  show(item, "txt_recruit_desc", true);
  SkinParts::setHtml(item, "txt_recruit_desc", row->recruit_describe.value_or(""));
  drawHead(box, row->assets_id, *row);
  if (bar != nullptr) bar->setVisible(false);
  if (box != nullptr) box->setFilters({QXFilterFactory::DeepGray()});
  show(item, "txt_login_day", true);
  // Only recruit type 5 gets the login-days text; other types write an empty string, which also
  // clears an earlier text.
  SkinParts::setHtml(item, "txt_login_day",
          row->recruit_type == LOGIN_RECRUIT ? QXCoreServices::localMessage("loginDays") +
                                                   std::to_string(QXContinueLoginAwardManager::noviceAwardCount())
                                             : std::string());
}
