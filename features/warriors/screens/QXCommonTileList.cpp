/*
 * Fills the tiles of a paged list, choosing the drawing by the class name each entry carries. An
 * entry holds little more than ids: warriors are looked up in the manager at drawing time, so a
 * redraw shows their current level and impression, while princesses and daily tasks are read from
 * template rows. Text boxes and clips that a skin lacks are skipped, and an entry whose record or
 * row is not found leaves its tile as it was.
 */
#include "features/warriors/screens/QXCommonTileList.h"

#include <algorithm>

#include "battle/objects/BitmapDataFactory.h"
#include "battle/objects/BmdLoader.h"
#include "battle/objects/UIAssetLoader.h"
#include "core/QXGlobaldef.h"
#include "features/warriors/QXWarriorInfo.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "templates/QXDailyTaskTemplate.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXPrincessTemplate.h"
#include "templates/QXTaskTemplate.h"
#include "templates/QXWarriorTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::TextBox;
using SkinParts::field;
using SkinParts::group;

namespace {
constexpr unsigned kFinishedGrey = 0x93877F;
constexpr unsigned kFinishedMark = 0xDCD0AE;
constexpr double kFinishedSize = 16;

// Replaces size and colour but keeps the box's own bold setting; a missing box is ignored.
void setColoured(TextBox* box, const std::string& text, unsigned colour) {
  if (box == nullptr) return;
  box->setText(text);
  box->setFormat(kFinishedSize, colour, box->format().bold);
}
}  // namespace

// The warrior manager is not owned and must outlive the list. With null, warrior tiles stay
// undrawn.
QXCommonTileList::QXCommonTileList(std::shared_ptr<Group> listClip, const QXWarriorInfoManager* warriors,
                                   ClickFn clickCallBack, PageFn pageCallBack)
    : QXTileList(std::move(listClip), std::move(clickCallBack), std::move(pageCallBack)), warriors_(warriors) {}

// The class name given here is what createItemContent dispatches on; the same fields without it
// would draw nothing.
Value QXCommonTileList::warriorEntry(const QXWarriorInfo& warrior) {
  return Value::object({{"userWarriorID", Value(warrior.userWarriorID())}, {"warriorTempId", Value(warrior.warriorTempId())}},
                       std::string(WARRIOR));
}

std::int32_t QXCommonTileList::userWarriorIdOf(const Value& entry) { return entry["userWarriorID"].toInt(); }

// Fraction of the heart to fill. A threshold of 0 counts as full and avoids the division. The cast
// keeps the fraction: 30 of 120 gives 0.25 where integer division would give 0, and 150 of 120 is
// capped at 1.
double QXCommonTileList::heartFill(std::int32_t impression, std::int32_t threshold) {
  if (threshold == 0) return 1;
  return std::min(1.0, static_cast<double>(impression) / threshold);
}

// Entries that are not objects, or are of another class, leave the tile untouched.
void QXCommonTileList::createItemContent(const Value& entry, Clip& item) {
  if (!entry.isObject()) return;
  const std::string_view kind = entry.className();
  if (kind == WARRIOR) drawWarrior(entry, item);
  else if (kind == PRINCESS) drawPrincess(entry, item);
  else if (kind == DAILY_TASK) drawDailyTask(entry, item);
}

void QXCommonTileList::drawWarrior(const Value& entry, Clip& item) const {
  const auto warrior = warriors_ ? warriors_->getItemByUserWarriorId(userWarriorIdOf(entry)) : nullptr;
  if (!warrior) return;
  if (Group* head = group(item, "loader_warrior_head"))
    BmdLoader::load(*head, BitmapDataFactory::getBitmapDataByType(QXGlobaldef::WARRIORS_ASSETS_ID,
                                                                  std::to_string(warrior->getAssetsID())));
  if (TextBox* level = field(item, "txt_lvl_field")) level->setText("Lv" + std::to_string(warrior->lvl()));
  Group* heart = group(item, "mc_heart_shape");
  if (heart == nullptr) return;
  // A ready warrior has no heart to fill, so the mask is not needed.
  if (warrior->isReady()) {
    heart->setVisible(false);
    return;
  }
  // Set explicitly, because the same tile may have been drawn before for a ready warrior, with its
  // heart hidden.
  heart->setVisible(true);
  runtime::display::Node* mask = heart->childByName("mc_heart_mask");
  // The mask may lie inside the heart clip or beside it in the tile; both places are tried.
  if (mask == nullptr) mask = item.childByName("mc_heart_mask");
  if (mask == nullptr) return;
  const auto row = warrior->getTemplate();
  const double h = mask->height();
  // The mask slides down by the unfilled part: at height 40 a fill of 0.25 puts it at y 30, a full
  // heart at 0 and an empty one at 40. The position is computed from the height alone, so
  // redrawing does not add up. A warrior without a template row gets threshold 0 and so a full
  // heart.
  mask->setY(h - h * heartFill(warrior->impression(), row ? static_cast<std::int32_t>(row->impression_threshold) : 0));
}

// Princess tiles use the same "loader_warrior_head" holder as warrior tiles.
void QXCommonTileList::drawPrincess(const Value& entry, Clip& item) {
  const auto row = tables::lookup(&QXTemplateDataManager::princessLoader, entry["princessId"].toInt());
  Group* head = group(item, "loader_warrior_head");
  if (!row || head == nullptr) return;
  UIAssetLoader::load(*head, QXGlobalFunction::getDirectoryVersion(QXGlobaldef::PRINCESS_ASSETS_ID,
                                                                   row->big_assets_id, QXGlobaldef::ASSET_TYPE_GIF));
}

void QXCommonTileList::drawDailyTask(const Value& entry, Clip& item) {
  // The entry names its daily-task row by "id"; that row names the task row.
  const auto daily = tables::lookup(&QXTemplateDataManager::dailyTaskLoader, entry["id"].toInt());
  // The second lookup needs the first row's task_id, so it runs only when that row exists.
  const auto task = daily ? tables::lookup(&QXTemplateDataManager::taskLoader, daily->task_id) : nullptr;
  if (!task || !daily) return;
  const std::string name = task->name.value_or("");
  const std::string goal = std::to_string(task->complete_a);
  const std::string mark = "+" + std::to_string(daily->activity_value);
  // Progress -1 marks a finished task and is no count: with a goal of 5 the tile then shows "5/5",
  // while a progress of 2 shows "2/5".
  const std::int32_t progress = entry["vurValue"].toInt();
  auto* finish = item.childByName("mc_finish_mark");
  // Set in both cases, so a tile drawn again for an unfinished task loses the mark.
  if (finish != nullptr) finish->setVisible(progress == -1);
  if (progress == -1) {
    setColoured(field(item, "txt_task_desc"), name, kFinishedGrey);
    setColoured(field(item, "txt_rate"), goal + "/" + goal, kFinishedGrey);
    setColoured(field(item, "txt_mark"), mark, kFinishedMark);
    return;
  }
  if (TextBox* desc = field(item, "txt_task_desc")) desc->setText(name);
  if (TextBox* rate = field(item, "txt_rate")) rate->setText(std::to_string(progress) + "/" + goal);
  if (TextBox* text = field(item, "txt_mark")) text->setText(mark);
}
