/*
 * Fills the popup once from the set id in data(), then answers hovers from the set kept in set_.
 * initializeView looks the set up and draws its head, count, name and attack, then walks the four
 * list items, asking warriorState for the number that picks an item's frame, name colour and
 * picture. The hover handler calls warriorState again, so a tip follows the state at that moment
 * and not the one drawn. closeComponent drops set_, after which hovers show nothing.
 */
#include "features/warriors/screens/QXWarriorHandbookComponent.h"

#include <string>
#include <vector>

#include "battle/objects/BitmapDataFactory.h"
#include "battle/objects/BmdLoader.h"
#include "battle/objects/PictureBox.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "features/warriors/QXHandbookManager.h"
#include "features/warriors/QXWarriorInfo.h"
#include "features/warriors/screens/HandbookLooks.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXHandbookSystemTeamplate.h"
#include "templates/QXWarriorTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXToolTip.h"
#include "ui/SkinParts.h"

using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;
using SkinParts::field;
using SkinParts::group;

namespace {

// Followed by one digit, the set column: mc_list_item_0 to mc_list_item_3.
constexpr std::string_view kItemPrefix = "mc_list_item_";

// Takes the values of warriorState; anything other than 0 and 4 falls to frame_over.
std::string_view frameOf(int state) {
  if (state == 0) return "frame_disable";
  return state == 4 ? "frame_able" : "frame_over";
}

// The set column (0 to 3) whose list item holds NODE, or -1.
int columnOf(const Node* node) {
  // The button's own name is the same in each item, so the column is read from the nearest
  // ancestor whose name fits.
  for (; node != nullptr; node = node->parent()) {
    const std::string& name = node->name();
    // The length test admits exactly one character after the prefix: "mc_list_item_2" gives 2,
    // while "mc_list_item_12" is passed over and the climb goes on.
    if (name.size() == kItemPrefix.size() + 1 && name.compare(0, kItemPrefix.size(), kItemPrefix) == 0) {
      const int column = name.back() - '0';
      if (column >= 0 && column < QXWarriorHandbookComponent::LIST_SIZE) return column;
    }
  }
  return -1;
}

}  // namespace

// Worked out afresh on each call from the handbook record and the warrior's table row. With a
// threshold of 100, an impression of 99 gives 1 and 100 gives 4; no record, no row, no manager or
// a column outside 0 to 3 gives 0.
int QXWarriorHandbookComponent::warriorState(const QXHandbookSystemTeamplate& set, int column) {
  const QXHandbookManager* handbooks = QXHandbookManager::current();
  const std::vector<std::int32_t> members = QXHandbookManager::membersOf(set);
  if (handbooks == nullptr || column < 0 || column >= LIST_SIZE) return 0;
  // Relies on membersOf giving at least LIST_SIZE ids, since just the column has been checked.
  const std::int32_t warriorId = members[static_cast<std::size_t>(column)];
  const auto record = handbooks->getWarriorHandbookDetailInfo(warriorId);
  const auto row = tables::lookup(&QXTemplateDataManager::warriorLoader, warriorId);
  if (!record || !row) return 0;
  return record->impression() >= row->impression_threshold ? 4 : 1;
}

QXWarriorHandbookComponent::QXWarriorHandbookComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

void QXWarriorHandbookComponent::initializeView() {
  QXCompomentManager::adjustComponentPosition(*this);
  const auto& skin = mainClip();
  const QXHandbookManager* handbooks = QXHandbookManager::current();
  // Data that is not an array leaves set_ null, and so does an id the table does not know; the
  // popup then stays undrawn and its hovers do nothing.
  set_ = data().isArray() ? tables::lookup(&QXTemplateDataManager::handbookSystemTemplateLoader, data()[0].toInt()) : nullptr;
  if (!skin || !set_ || handbooks == nullptr) return;
  const std::int32_t count = handbooks->getHandbookImpressionFullWarriors(*set_);
  if (Group* head = group(*skin, "loader_warrior_head")) {
    SkinParts::quiet(head);
    HandbookLooks::showSetPicture(*head, *set_, count);
  }
  if (TextBox* t = field(*skin, "txt_count")) t->setHtmlText(HandbookLooks::countHtml(count));
  if (TextBox* t = field(*skin, "txt_handbook_name"))
    t->setHtmlText(QXGlobalFunction::handBookTextFormatColor(count, set_->name.value_or("")));
  if (TextBox* t = field(*skin, "txt_attack")) t->setText(std::to_string(set_->warrior_attack));
  for (std::string_view name : {"txt_count", "txt_handbook_name", "txt_attack"}) SkinParts::quiet(skin->childByName(name));
  Group* list = group(*skin, "mc_warrior_handbook_list");
  const std::vector<std::int32_t> members = QXHandbookManager::membersOf(*set_);
  std::string states;
  for (int column = 0; column < LIST_SIZE && list != nullptr; ++column) {
    auto* item = dynamic_cast<Clip*>(list->childByName(std::string(kItemPrefix) + std::to_string(column)));
    // A skin without this item loses just that column; its state is also left out of the trace.
    if (item == nullptr) continue;
    const std::int32_t warriorId = members[static_cast<std::size_t>(column)];
    const auto row = tables::lookup(&QXTemplateDataManager::warriorLoader, warriorId);
    const int state = warriorState(*set_, column);
    states += " " + std::to_string(state);
    item->gotoAndStop(frameOf(state));
    Group* warrior = group(*item, "mc_warrior");
    if (warrior == nullptr) continue;
    if (TextBox* name = field(*warrior, "txt_name")) {
      SkinParts::quiet(name);
      // The state goes where the set's name passes its count of 0 to 4, so a warrior in state 4
      // gets the colour of a full set. The name is escaped because the field takes HTML; without a
      // row it is empty.
      name->setHtmlText(QXGlobalFunction::handBookTextFormatColor(
          state, QXGlobalFunction::escapeHtml(row ? row->name.value_or("") : "")));
    }
    // With state 0 the holder is only prepared, with no picture loaded into it.
    if (Group* picture = group(*warrior, "loader_warrior_head")) {
      SkinParts::quiet(picture);
      if (state != 0)
        BmdLoader::load(*picture, BitmapDataFactory::getBitmapDataByType(
                                      QXGlobaldef::WARRIORS_ASSETS_ID,
                                      std::to_string(QXGlobalFunction::getDefaultWarriorBigPictureID(warriorId))));
      else
        PictureBox::prepare(*picture);
    }
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]handbook popup " + std::to_string(set_->id) + " " + std::to_string(count) +
                                              "/4 warriors" + states);
}

void QXWarriorHandbookComponent::onMouseClick(Event& event) {
  if (targetName(event) == "btn_close") QXCompomentManager::close(ComponentType::COMPONENT_HANDBOOK_WARRIOR);
}

void QXWarriorHandbookComponent::onMouseOver(Event& event) {
  if (!set_) return;
  const std::string_view name = targetName(event);
  if (name == "btn_handbook_icon") {
    QXToolTip::showTextTip({set_->description.value_or("")}, false);
  } else if (name == "btn_handbook") {
    // Only an owned warrior has a tip.
    const int column = columnOf(event.target());
    // The column is tested first because it indexes the members below; -1 means the button lies in
    // no list item.
    if (column < 0 || warriorState(*set_, column) == 0) return;
    const auto row = tables::lookup(&QXTemplateDataManager::warriorLoader,
                                    QXHandbookManager::membersOf(*set_)[static_cast<std::size_t>(column)]);
    if (row) QXToolTip::showSimpleTextTip(row->description.value_or(""), false, 3);
  }
}

void QXWarriorHandbookComponent::onMouseOut(Event&) { QXToolTip::hide(); }

void QXWarriorHandbookComponent::closeComponent() {
  QXBaseComponent::closeComponent();
  // The hover handler tests set_ first, so clearing it also ends the tips.
  set_.reset();
}
