/*
 * Fills a pager with monster ids and shows the details of one chosen monster beside it. The pager
 * holds ids only; drawing, clicks and hovers turn an id back into its record through entryOf(), so
 * monsters_ must match what the pager was given. selectedMonsterId_ carries the choice across
 * pages, while selectedItem_ and hoveredItem_ are weak references to item clips, which may show
 * another monster after a page turn.
 */
#include "features/warriors/screens/QXMonsterHandBookSubPanel.h"

#include "battle/objects/PictureBox.h"
#include "battle/objects/UIAssetLoader.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "enum/ComponentType.h"
#include "features/warriors/QXHandbookManager.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "templates/QXGlobalFunction.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXPageController.h"
#include "ui/QXUiFunction.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;
using SkinParts::field;
using SkinParts::group;

namespace {

constexpr std::string_view kItemMark = "mc_list_item_";
constexpr std::string_view kTexts[] = {"txt_name", "txt_monster_description", "txt_monster_speed", "txt_skill_name",
                                       "txt_skill_description"};

std::string bold(const std::string& text, const std::string& colour) {
  return "<font color='" + colour + "'>" + QXUiFunction::boldText(text) + "</font>";
}

// Without a picture URL the holder is only prepared and the asset loader is not called.
void loadPicture(Group& holder, const std::optional<std::string>& url) {
  if (url) UIAssetLoader::load(holder, *url);
  else PictureBox::prepare(holder);
}

}  // namespace

QXMonsterHandBookSubPanel::QXMonsterHandBookSubPanel() = default;
// The header only declares QXPageController, so the unique_ptr to it has to be destroyed here,
// where the type is complete.
QXMonsterHandBookSubPanel::~QXMonsterHandBookSubPanel() = default;

void QXMonsterHandBookSubPanel::initializeView() {
  const auto& skin = mainClip();
  const QXHandbookManager* handbooks = QXHandbookManager::current();
  if (skin && handbooks != nullptr) {
    if (Group* pager = group(*skin, "mc_list_monster"))
      monsterPage_ = std::make_unique<QXPageController>(
          std::static_pointer_cast<Group>(pager->shared_from_this()), [this](Node& node, const Value& entry) {
            // A node that is no Clip, or an id with no record, is left undrawn.
            auto* item = dynamic_cast<Clip*>(&node);
            if (const QXMonsterHandBookData* monster = item ? entryOf(entry.toInt()) : nullptr) drawItem(*item, *monster);
          });
    // Hidden until select() has a picture to put in it; if no monster has been met, it stays
    // hidden.
    if (Node* large = skin->childByName("monster_loader")) {
      large->setVisible(false);
      SkinParts::quiet(large);
    }
    for (std::string_view name : kTexts)
      if (TextBox* text = field(*skin, name)) {
        text->setText("");
        SkinParts::quiet(text);
      }
    for (std::string_view name : {"txt_monster_description", "txt_skill_description"})
      if (TextBox* text = field(*skin, name)) text->setWordWrap(true);
    // Has to come before update(): the draw callback finds its records through entryOf(), which
    // searches this list.
    monsters_ = handbooks->getMonsterHandBookDataList();
    std::string met;
    // Met monsters are logged with "+", others with "-": ids 3 (met) and 4 (unmet) give " 3+ 4-".
    for (const auto& monster : monsters_) met += " " + std::to_string(monster.monsterId) + (monster.hasMet ? "+" : "-");
    runtime::trace(runtime::LogLevel::Info, "[ui]monster handbook" + met);
    if (monsterPage_) {
      std::vector<Value> entries;
      for (const auto& monster : monsters_) entries.emplace_back(monster.monsterId);
      monsterPage_->update(entries);
    }
  }
  QXSubPanel::initializeView();
}

// The result points into monsters_, so it is valid only until that list is changed or cleared. An
// unknown id gives null.
const QXMonsterHandBookData* QXMonsterHandBookSubPanel::entryOf(std::int32_t monsterId) const {
  for (const auto& monster : monsters_)
    if (monster.monsterId == monsterId) return &monster;
  return nullptr;
}

void QXMonsterHandBookSubPanel::drawItem(Clip& item, const QXMonsterHandBookData& monster) {
  item.setMouseChildren(false);
  // Item clips are reused from page to page: this one may have shown the chosen monster before.
  if (selectedItem_.lock().get() == &item && monster.monsterId != selectedMonsterId_) selectedItem_.reset();
  Group* icon = group(item, "loader_monster_icon");
  if (icon) icon->setMouseEnabled(false);
  // An unmet monster leaves here, before the default choice at the end, so it can never become the
  // chosen one.
  if (!monster.hasMet) {
    item.gotoAndStop(std::string_view("frame_disabled"));
    if (icon) {
      QXGlobalFunction::enabledButton(icon, false);
      loadPicture(*icon, monster.monsterIconUrl);
    }
    return;
  }
  const bool selected = monster.monsterId == selectedMonsterId_;
  item.gotoAndStop(std::string_view(selected ? "frame_down" : "frame_up"));
  if (icon) {
    // The clip may have shown an unmet monster on an earlier page, so any filter left on the icon
    // comes off.
    icon->setFilters({});
    loadPicture(*icon, monster.monsterIconUrl);
  }
  // After a page turn the chosen monster may sit in a different clip. Following it here lets
  // select() later put the right clip back to "frame_up".
  if (selected) selectedItem_ = std::static_pointer_cast<Clip>(item.shared_from_this());
  // An id of 0 means nothing is chosen yet. With monsters 1 (unmet), 2 and 3 (both met) drawn in
  // that order, 2 is chosen; select() then sets the id, so 3 does not replace it.
  if (selectedMonsterId_ == 0) select(item, monster);
}

void QXMonsterHandBookSubPanel::select(Clip& item, const QXMonsterHandBookData& monster) {
  const auto& skin = mainClip();
  if (!skin || !monster.hasMet) return;
  if (Group* large = group(*skin, "monster_loader")) {
    loadPicture(*large, monster.monsterImageUrl);
    large->setVisible(true);
  }
  // The earlier clip is put back before selectedItem_ is overwritten, otherwise it would stay
  // highlighted. Nothing happens when it is the same clip or no longer exists.
  if (auto previous = selectedItem_.lock(); previous && previous.get() != &item)
    previous->gotoAndStop(std::string_view("frame_up"));
  selectedItem_ = std::static_pointer_cast<Clip>(item.shared_from_this());
  item.gotoAndStop(std::string_view("frame_down"));
  selectedMonsterId_ = monster.monsterId;
  const std::string speedColour = monster.monsterSpeedColor.value_or("#000000");
  if (TextBox* t = field(*skin, "txt_name")) t->setHtmlText(QXUiFunction::boldText(monster.monsterName.value_or("")));
  if (TextBox* t = field(*skin, "txt_monster_description"))
    t->setHtmlText(QXUiFunction::boldText(monster.monsterDescription.value_or("")));
  if (TextBox* t = field(*skin, "txt_monster_speed"))
    t->setHtmlText(bold(monster.monsterSpeedString.value_or(""), speedColour));
  // Only the id "0" takes the first colour. An absent id becomes an empty string and so takes the
  // second.
  const std::string skillColour = monster.monsterSkillId.value_or("") == "0" ? "#7F582C" : "#D04040";
  if (TextBox* t = field(*skin, "txt_skill_name")) t->setHtmlText(bold(monster.monsterSkillName.value_or(""), skillColour));
  if (TextBox* t = field(*skin, "txt_skill_description"))
    t->setHtmlText(bold(monster.monsterSkillDescription.value_or(""), skillColour));
  runtime::trace(runtime::LogLevel::Info, "[ui]monster handbook chose " + std::to_string(monster.monsterId));
}

// Climbs from the node under the pointer to the nearest one whose name contains the item mark, so
// any part inside an item leads to that item. Null means the pointer is outside the items, or the
// marked node is no Clip.
Clip* QXMonsterHandBookSubPanel::itemOf(Node* node) const {
  for (; node != nullptr; node = node->parent())
    if (node->name().find(kItemMark) != std::string::npos) return dynamic_cast<Clip*>(node);
  return nullptr;
}

void QXMonsterHandBookSubPanel::onMouseClick(Event& event) {
  if (targetName(event) == "btn_close") {
    QXCompomentManager::close(ComponentType::COMPONENT_WARRIOR_HANDBOOK);
    return;
  }
  QXSubPanel::onMouseClick(event);
  Clip* item = itemOf(event.target());
  if (item == nullptr || !monsterPage_) return;
  if (const QXMonsterHandBookData* monster = entryOf(monsterPage_->getItemData(*item).toInt()))
    if (monster->hasMet) select(*item, *monster);
}

void QXMonsterHandBookSubPanel::onMouseOver(Event& event) {
  Clip* item = itemOf(event.target());
  if (item == nullptr || !monsterPage_) return;
  const QXMonsterHandBookData* monster = entryOf(monsterPage_->getItemData(*item).toInt());
  // The chosen item keeps "frame_down" and an unmet one "frame_disabled", so neither lights up nor
  // becomes hoveredItem_.
  if (monster == nullptr || !monster->hasMet || monster->monsterId == selectedMonsterId_) return;
  item->gotoAndStop(std::string_view("frame_over"));
  hoveredItem_ = std::static_pointer_cast<Clip>(item->shared_from_this());
}

void QXMonsterHandBookSubPanel::onMouseOut(Event& event) {
  if (itemOf(event.target()) == nullptr) return;
  // Only a hovered (met, not chosen) item goes back to its resting look.
  if (auto hovered = hoveredItem_.lock(); hovered && hovered != selectedItem_.lock())
    hovered->gotoAndStop(std::string_view("frame_up"));
  hoveredItem_.reset();
}

void QXMonsterHandBookSubPanel::closeComponent() {
  QXSubPanel::closeComponent();
  // The pager's draw callback uses this panel and monsters_, so the pager goes before the list is
  // cleared.
  if (monsterPage_) monsterPage_->destroy();
  monsterPage_.reset();
  monsters_.clear();
  selectedItem_.reset();
  hoveredItem_.reset();
}
