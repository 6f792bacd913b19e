/*
 * Lets the player pick a team tollgate of the current channel, a difficulty, a password and a
 * fight limit, and sends them as a create request. initializeView collects the matching tollgates
 * and hands the first choice to choose, which row clicks use too; choose stores the selection,
 * redraws the list and sets the difficulty. The text fields are read only when create runs. The
 * selection is also kept in the room manager, because the list rows read it there to draw their
 * icon.
 */
#include "features/social/teams/screens/QXCreateRoomComponent.h"

#include <algorithm>

#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "core/QXPlayerWaitWin.h"
#include "data/QXFormulaUtil.h"
#include "features/account/QXUserInfo.h"
#include "features/social/teams/QXChannelInfoManager.h"
#include "features/social/teams/QXRoomInfoManager.h"
#include "features/social/teams/screens/RoomFields.h"
#include "features/social/teams/screens/TeamSkin.h"
#include "runtime/Log.h"
#include "runtime/display/Button.h"
#include "runtime/numbers.h"
#include "templates/QXServerTeamChannelTemplate.h"
#include "templates/QXTollgateTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXTileList.h"
#include "ui/QXUiFunction.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::TextBox;

namespace {
// Its address, paired with the component, identifies the subscription; the value is not used.
const char kCreateRoomBuy = 0;

// Tollgate rows of the list.
class TollgateList : public QXTileList {
 public:
  using QXTileList::QXTileList;

 protected:
  void createItemContent(const Value& entry, Clip& item) override {
    const auto tollgate = tables::lookup(&QXTemplateDataManager::tollgateLoader, entry["tollgate_id"].toInt());
    // An id without a tollgate row leaves the clip's texts as they were.
    if (!tollgate) return;
    TeamSkin::text(item, "txt_toolgate_name", tollgate->name.value_or(""));
    TeamSkin::text(item, "txt_team_number",
                   QXCoreServices::localMessage("peopleCount") + std::to_string(tollgate->need_user_num));
    TeamSkin::text(item, "txt_dorp_goods",
                   QXCoreServices::localMessage("drop") + tollgate->drop_description.value_or(""));
    TeamSkin::text(item, "txt_level", "Lv." + std::to_string(tollgate->level));
    const QXRoomInfoManager* rooms = QXRoomInfoManager::instance();
    // The icon depends on the manager's selection and not on the entry, so a new selection shows
    // only after the rows are drawn again.
    TeamSkin::show(item, "mc_select_icon", rooms && rooms->getCurrentSelectTollgateId() == tollgate->tollgate_id);
  }
};
}  // namespace

QXCreateRoomComponent::QXCreateRoomComponent(QXUserInfo* account) : account_(account) {
  setAssetId("CreateRoomPanel");
  setAssetName("CreateRoomPanel");
  bus_.registerFunction(QXGlobaldef::UPDATE_BUY_TEMA_COUNT, QXFunctionId{this, &kCreateRoomBuy},
                        [this](const QXFunctionArgs&) { showTeamNumber(); });
}

void QXCreateRoomComponent::initializeView() {
  QXBaseComponent::initializeView();
  const auto& skin = mainClip();
  if (!skin) return;
  RoomFields::password(dynamic_cast<TextBox*>(TeamSkin::find(*skin, "txt_pwd")));
  RoomFields::fightLimit(dynamic_cast<TextBox*>(TeamSkin::find(*skin, "txt_fight_limit")));
  // These zeros last only when there is no room manager; otherwise setDifficulty below replaces
  // them.
  TeamSkin::text(*skin, "txt_blood", "0");
  TeamSkin::text(*skin, "txt_probability", "0");
  auto* listClip = dynamic_cast<Group*>(TeamSkin::find(*skin, "mc_tollgate_list"));
  if (listClip != nullptr) {
    list_ = std::make_unique<TollgateList>(std::static_pointer_cast<Group>(listClip->shared_from_this()));
    list_->listItemMouseChildren = true;
    // Stays hidden until there are tollgates to list.
    list_->setVisible(false);
  }
  showTeamNumber();
  // Gives difficultyType_ and the tabs a starting value even when no tollgate can be chosen;
  // choose sets them again when one can.
  setDifficulty(QXGlobaldef::TEAM_TOLLGATE_DIFFICULTY_NEW_HAND);
  const QXChannelInfoManager* channels = QXChannelInfoManager::instance();
  const auto channel = channels ? channels->getCurrentChannel() : nullptr;
  // Without a current channel tollgates_ stays empty, and the create control is switched off
  // below.
  if (channel) {
    // Keeps active team tollgates whose level lies in the channel's range, both ends included: for
    // a channel from 10 to 20, levels 10 and 20 are kept and 21 is not.
    for (const auto& row : tables::allRows(&QXTemplateDataManager::tollgateLoader))
      if (row->type == QXGlobaldef::MAP_TYPE_TEAM && row->isActive() && row->level >= channel->map_min_level &&
          row->level <= channel->map_max_level)
        tollgates_.push_back(row);
  }
  // Puts the highest level first, so front() below is the channel's highest tollgate. Equal levels
  // keep their table order.
  std::stable_sort(tollgates_.begin(), tollgates_.end(), [](const auto& a, const auto& b) { return a->level > b->level; });
  if (tollgates_.empty()) {
    // Nothing to create a room of: the create control offers nothing.
    if (auto* create = TeamSkin::find(*skin, "btn_create_team")) {
      create->setMouseEnabled(false);
      if (auto* button = dynamic_cast<runtime::display::Button*>(create)) button->setEnabled(false);
    }
    runtime::trace(runtime::LogLevel::Info, "[ui]create room: the channel has no team tollgate");
  } else {
    // The tollgate of the player's team task is preselected if the channel offers it, otherwise
    // the first row. With levels 30, 25 and 20 and a task on the 25 one, the second row is picked.
    const std::int32_t taskTollgate = account_ ? account_->currentTeamTaskInfo["tollgateId"].toInt() : 0;
    auto pick = std::find_if(tollgates_.begin(), tollgates_.end(),
                             [taskTollgate](const auto& row) { return row->tollgate_id == taskTollgate; });
    if (list_) {
      auto entries = std::make_shared<QXTileList::Entries>();
      for (const auto& row : tollgates_) entries->push_back(Value::object({{"tollgate_id", row->tollgate_id}}));
      list_->setVisible(true);
      // Set before setData, so the first drawing of the rows already finds the selection to mark.
      if (QXRoomInfoManager* rooms = QXRoomInfoManager::instance())
        rooms->setSelectTollgateInfo(pick != tollgates_.end() ? *pick : tollgates_.front());
      list_->setData(entries);
    }
    // Runs even when the skin has no list, since create sends nothing without chosen_.
    choose(pick != tollgates_.end() ? *pick : tollgates_.front());
  }
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]create room opened");
}

void QXCreateRoomComponent::choose(std::shared_ptr<QXTollgateTemplate> tollgate) {
  // A null tollgate leaves the earlier choice in place.
  if (!tollgate) return;
  chosen_ = std::move(tollgate);
  if (QXRoomInfoManager* rooms = QXRoomInfoManager::instance()) rooms->setSelectTollgateInfo(chosen_);
  if (const auto& skin = mainClip()) {
    TeamSkin::text(*skin, "txt_tollgate_name", chosen_->name.value_or(""));
    TeamSkin::text(*skin, "txt_tollgate_levle", std::to_string(chosen_->level));
  }
  if (list_) list_->setData(list_->data());  // redraws the selection icons
  const Value& task = account_ ? account_->currentTeamTaskInfo : Value::null();
  // The task's difficulty is taken only for the task's own tollgate and only above 0. With a task
  // on tollgate 7 at difficulty 3, choosing 7 gives 3 and choosing 8 gives the new-hand
  // difficulty. Each choice of a row thus replaces a difficulty set by hand.
  setDifficulty(task["tollgateId"].toInt() == chosen_->tollgate_id && task["diff"].toInt() > 0
                    ? task["diff"].toInt()
                    : QXGlobaldef::TEAM_TOLLGATE_DIFFICULTY_NEW_HAND);
}

void QXCreateRoomComponent::setDifficulty(std::int32_t difficulty) {
  // Stored before the checks, so create sends this difficulty even when nothing could be drawn.
  difficultyType_ = difficulty;
  const auto& skin = mainClip();
  const QXRoomInfoManager* rooms = QXRoomInfoManager::instance();
  if (!skin || rooms == nullptr) return;
  TeamSkin::text(*skin, "txt_difficulty_type", rooms->getTollgateDifficulty(difficulty));
  TeamSkin::text(*skin, "txt_blood", QXRoomInfoManager::getMonsterHpAdd(difficulty));
  TeamSkin::text(*skin, "txt_probability", QXRoomInfoManager::getSiegeBattleDropAdd(difficulty));
  // Tabs count from 0 and difficulties from 1, so difficulty 3 puts the child at index 2 on
  // "frame_disabled", which marks the current tab, and the other clips on "frame_normal".
  if (auto* menu = dynamic_cast<Group*>(TeamSkin::find(*skin, "mc_view_menu")))
    for (std::size_t i = 0; i < menu->numChildren(); ++i)
      if (auto* tab = dynamic_cast<Clip*>(menu->childAt(i)))
        tab->gotoAndStop(static_cast<std::int32_t>(i) == difficulty - 1 ? "frame_disabled" : "frame_normal");
}

void QXCreateRoomComponent::showTeamNumber() {
  const auto& skin = mainClip();
  if (!skin) return;
  // The formula gives the number after the slash: a count of 3 with a result of 10 reads "3/10".
  const std::int32_t most = QXFormulaUtil::runFormulaInt("max_team_count");
  TeamSkin::text(*skin, "txt_team_number", std::to_string(account_ ? account_->teamCount : 0) + "/" + std::to_string(most));
}

void QXCreateRoomComponent::create() {
  QXRoomInfoManager* rooms = QXRoomInfoManager::instance();
  if (rooms == nullptr || !chosen_) return;
  // Checked before the wait window opens, so a player without a team count gets the message and no
  // wait window.
  if (!rooms->hasTeamCount()) return;
  const auto& skin = mainClip();
  QXRoomInfo room;
  room.difficulty = difficultyType_;
  room.pwd = RoomFields::textOf(dynamic_cast<TextBox*>(TeamSkin::find(*skin, "txt_pwd")));
  // The limit sent is at least 1: a field that reads as 0 is sent as 1, and 250 stays 250.
  room.fightLimit = std::max(1, RoomFields::wholeNumber(dynamic_cast<TextBox*>(TeamSkin::find(*skin, "txt_fight_limit"))));
  room.tollgateId = chosen_->tollgate_id;
  QXPlayerWaitWin::open();
  rooms->sendCreateRoomInfoToServer(room);
  runtime::trace(runtime::LogLevel::Info, "[ui]create room asked for tollgate " + std::to_string(room.tollgateId));
}

void QXCreateRoomComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_close") {
    // Closing leads back to the hall, which is opened before the base class handles the close
    // click.
    QXCoreServices::ui().openComponent(QXRoomInfoManager::COMPONENT_CHANNEL, "QXChannelComponent", Value::null(), true,
                                       "parent");
    QXBaseComponent::onMouseClick(event);
    return;
  }
  // Row clicks are tested before the button names. The select icon tells a tollgate row from other
  // clips that rowOf may return.
  if (Clip* row = TeamSkin::rowOf(event.target()); row != nullptr && TeamSkin::find(*row, "mc_select_icon") != nullptr) {
    // A tollgate row: the clicked row's tollgate is chosen.
    const Value entry = QXUiFunction::property<Value>(*row, "data", Value());
    // The tollgate is looked up again by id, and choose ignores the null of an id that is not
    // found.
    if (entry.isObject())
      choose(tables::lookup(&QXTemplateDataManager::tollgateLoader, entry["tollgate_id"].toInt()));
  } else if (name == "btn_create_team") {
    create();
  } else if (name.starts_with("btn_tollgate_difficulty_") && name.size() == 25) {
    // The prefix has 24 characters and one digit follows: "btn_tollgate_difficulty_2" gives index
    // 2 and so difficulty 3. A last character outside 0 to 4 is ignored.
    const int index = name.back() - '0';
    if (index >= 0 && index <= 4) setDifficulty(index + 1);
  } else if (name == "btn_add_teamNum") {
    if (QXRoomInfoManager* rooms = QXRoomInfoManager::instance()) rooms->bugTeamCount();
  } else if (name == "btn_clear") {
    if (const auto& skin = mainClip()) TeamSkin::text(*skin, "txt_pwd", "");
  }
}

void QXCreateRoomComponent::closeComponent() {
  // Ending the subscription first keeps a purchase key from reaching a popup that is being closed.
  bus_.close();
  list_.reset();
  chosen_.reset();
  // The manager outlives the popup, so without this getCurrentSelectTollgateId would go on naming
  // the last choice made here.
  if (QXRoomInfoManager* rooms = QXRoomInfoManager::instance()) rooms->setSelectTollgateInfo(nullptr);
  QXBaseComponent::closeComponent();
}

QXCreateRoomComponent::~QXCreateRoomComponent() = default;
