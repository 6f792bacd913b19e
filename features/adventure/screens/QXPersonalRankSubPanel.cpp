/*
 * Shows one ranking at a time and rebuilds its list clip and pager whenever the type changes.
 * Everything passes through showType: it swaps the clip, binds a new pager to it, then lets
 * fillList and showMyRank read the manager's cache for curIndex_. A missing list is requested, and
 * the bus callback later repeats those two reads without rebuilding the clip. The manager may be
 * null, in which case the page stays empty and the place is 0.
 */
#include "features/adventure/screens/QXPersonalRankSubPanel.h"

#include <climits>
#include <string>

#include "core/IGameUi.h"
#include "core/QXCoreServices.h"
#include "core/QXCountDownTimer.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "features/adventure/QXRankingListManager.h"
#include "runtime/Log.h"
#include "templates/QXGlobalFunction.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;

namespace {

// Only the address matters: together with the panel's own pointer it forms the id of the bus
// registration.
const char kUpdateRankInfo = 0;

// The pager hands these values back to drawRow, so the keys here must match the ones read there.
Value entryOf(const QXRankingListInfo& row) {
  return Value::object({{"ranking", Value(row.ranking)},
                        {"userName", Value(row.userName)},
                        {"userId", Value(row.userId)},
                        {"userLvl", Value(row.userLvl)},
                        {"fightcapacity", Value(row.fightcapacity)},
                        {"tollgateProgress", Value(row.tollgateProgress)},
                        {"continueWin", Value(row.continueWin)}});
}

// The text is escaped before it goes inside the font tag, so a user name holding "<" shows as
// typed and can't break the markup.
void setColoured(const Group& parent, std::string_view name, const std::string& text, const char* colour) {
  if (auto* box = SkinParts::field(parent, name))
    box->setHtmlText(std::string("<font color=\"") + colour + "\">" + QXGlobalFunction::escapeHtml(text) + "</font>");
}

}  // namespace

QXPersonalRankSubPanel::QXPersonalRankSubPanel() : manager_(QXRankingListManager::current()) {}

// Covers a panel destroyed without closeComponent, which would already have reset refresh_.
QXPersonalRankSubPanel::~QXPersonalRankSubPanel() {
  if (refresh_) refresh_->removeRelation();
}

void QXPersonalRankSubPanel::registerCallBacks() {
  bus_.registerFunction(QXGlobaldef::UPDATE_RANK_INFO, QXFunctionId{this, &kUpdateRankInfo},
                        [this](const QXFunctionArgs&) { onUpdateRankInfo(); });
}

void QXPersonalRankSubPanel::removeCallBacks() { bus_.close(); }

int QXPersonalRankSubPanel::pageOfPlace(std::int32_t place) {
  // Whole-number division rounded up: place 10 gives 14 / 5 = 2 and place 11 gives 15 / 5 = 3.
  // Place 0 would give page 0, so the caller rules it out first.
  return (place + ROWS_PER_PAGE - 1) / ROWS_PER_PAGE;
}

void QXPersonalRankSubPanel::initializeView() {
  QXSubPanel::initializeView();
  showType(curIndex_);
  if (const auto& skin = mainClip()) {
    auto* field = SkinParts::field(*skin, "txt_refresh_time");
    const std::int32_t seconds = QXGlobalFunction::getRankingTime();
    refresh_ = QXCountDownTimer::create(seconds, INT_MAX, true);
    if (field != nullptr)
      refresh_->setShowObject(std::static_pointer_cast<runtime::display::TextBox>(field->shared_from_this()));
    runtime::trace(runtime::LogLevel::Info, "[ui]ranking page refresh in " + std::to_string(seconds) + " s");
  }
}

// Also used for the first drawing, and safe to repeat with the same type: the old clip and pager
// go before new ones are made. Without a skin only the type is stored.
void QXPersonalRankSubPanel::showType(std::int32_t type) {
  curIndex_ = type;
  const auto& skin = mainClip();
  if (!skin) return;
  if (Group* menu = SkinParts::group(*skin, "mc_menu")) {
    // The menu's clips in order, one a type (the skin's backdrop is no clip of it).
    std::int32_t index = 0;
    // The index advances on clips alone, so other children don't shift it. With a backdrop first
    // and three tabs after it, type 1 marks the second tab, child 2.
    for (std::size_t i = 0; i < menu->numChildren(); ++i)
      if (auto* tab = dynamic_cast<Clip*>(menu->childAt(i)))
        tab->gotoAndStop(std::string_view(index++ == type ? "frame_disable" : "frame_able"));
  }
  Group* container = SkinParts::group(*skin, "mc_container");
  // The old clip must leave the container before listClip_ is overwritten below, or it would stay
  // on display with nothing here left to remove it.
  if (listClip_ && container != nullptr) container->removeChild(*listClip_);
  if (pager_) pager_->destroy();
  pager_.reset();
  // The list clip "rank_<type>" of the page's skin (the page shows types 0 to 2 only).
  switch (type) {
    case QXGlobaldef::RANK_TYPE_TOLLGATE: listClip_ = getObject("rank_1"); break;
    case QXGlobaldef::RANK_TYPE_CONTINUE_WIN: listClip_ = getObject("rank_2"); break;
    // The level ranking lands here, as does any unknown type. The pager below is still looked up
    // by the type's own number, so a type without such a group gets no pager.
    default: listClip_ = getObject("rank_0"); break;
  }
  if (listClip_ && container != nullptr) {
    container->addChild(listClip_);
    if (Group* list = listClip_->asGroup()) {
      if (Group* ranking = SkinParts::group(*list, "mc_ranking_" + std::to_string(type))) {
        if (Group* rows = SkinParts::group(*ranking, QXPageController::ITEM_LIST_NAME))
          for (std::size_t i = 0; i < rows->numChildren(); ++i) SkinParts::quiet(rows->childAt(i));
        pager_ = std::make_unique<QXPageController>(std::static_pointer_cast<Group>(ranking->shared_from_this()),
                                                    [this](runtime::display::Node& item, const Value& entry) {
                                                      drawRow(item, entry);
                                                    });
      }
    }
  }
  // Runs after the pager is built, since the rows are handed to the new pager.
  fillList();
  showMyRank();
  runtime::trace(runtime::LogLevel::Info, "[ui]ranking page type " + std::to_string(type) + ", place " +
                                              std::to_string(myRank_) + ", rows " +
                                              std::to_string(pager_ ? pager_->getDataNumber() : 0));
}

// A list that is cached but empty counts as an answer and isn't requested again. Without a cached
// list the pager receives no entries, which clears it until the answer arrives.
void QXPersonalRankSubPanel::fillList() {
  if (manager_ == nullptr) return;
  const auto& list = manager_->listOf(curIndex_);
  std::vector<Value> entries;
  if (list)
    for (const QXRankingListInfo& row : *list) entries.push_back(entryOf(row));
  else
    manager_->sendShowRankInfo(curIndex_);
  if (pager_) pager_->update(entries);
}

void QXPersonalRankSubPanel::showMyRank() {
  myRank_ = manager_ != nullptr ? manager_->myRankOf(curIndex_) : 0;
  const auto& skin = mainClip();
  if (!skin) return;
  if (auto* field = SkinParts::field(*skin, "txt_my_ranking")) {
    field->setInput(false);
    field->setText(std::to_string(myRank_));
  }
}

// The callback's arguments are ignored: whichever list arrived, the page redraws the type now
// shown. If that one is still not cached, fillList asks for it again.
void QXPersonalRankSubPanel::onUpdateRankInfo() {
  if (!mainClip()) return;
  showMyRank();
  fillList();
  runtime::trace(runtime::LogLevel::Info, "[ui]ranking page redrawn, type " + std::to_string(curIndex_) + ", rows " +
                                              std::to_string(pager_ ? pager_->getDataNumber() : 0));
}

void QXPersonalRankSubPanel::drawRow(runtime::display::Node& item, const Value& entry) const {
  auto* row = item.asGroup();
  if (row == nullptr) return;
  const auto& own = QXSession::localUserID();
  // Ids are compared as text. With no local user id every row takes the other colour.
  const char* colour = own && *own == entry["userId"].toText() ? OWN_COLOUR : OTHER_COLOUR;
  SkinParts::setText(*row, "txt_rank", entry["ranking"].toText());
  setColoured(*row, "txt_user_name", entry["userName"].toText(), colour);
  setColoured(*row, "txt_lvl", entry["userLvl"].toText(), colour);
  setColoured(*row, "txt_fight", entry["fightcapacity"].toText(), colour);
  // The two extra columns are written only for the ranking they belong to, as the level ranking
  // has neither.
  if (curIndex_ == QXGlobaldef::RANK_TYPE_TOLLGATE)
    setColoured(*row, "txt_progress", entry["tollgateProgress"].toText(), colour);
  if (curIndex_ == QXGlobaldef::RANK_TYPE_CONTINUE_WIN)
    setColoured(*row, "txt_continue_win", entry["continueWin"].toText(), colour);
}

void QXPersonalRankSubPanel::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_level") showType(QXGlobaldef::RANK_TYPE_LEVLE);
  else if (name == "btn_adventure") showType(QXGlobaldef::RANK_TYPE_TOLLGATE);
  else if (name == "btn_win_rank") showType(QXGlobaldef::RANK_TYPE_CONTINUE_WIN);
  else if (name == "btn_my_ranking") {
    // Place 0 means the player isn't ranked, so a warning replaces the jump. Otherwise place 11
    // moves the pager to page 3.
    if (myRank_ == 0) {
      QXCoreServices::ui().scrollWarn(QXCoreServices::localMessage("noEnterRank"));
    } else if (pager_) {
      pager_->setCurrentPage(pageOfPlace(myRank_));
      pager_->refresh();
      runtime::trace(runtime::LogLevel::Info, "[ui]ranking page jumps to page " + std::to_string(pager_->getCurrentPage()));
    }
  }
}

// Dropping the manager's lists makes the next opening ask for new ones. The timer is cut from its
// text field before it is stopped, and the base class closes last, after the pager has let go of
// the skin.
void QXPersonalRankSubPanel::closeComponent() {
  if (manager_ != nullptr) manager_->clearPersionRankData();
  if (pager_) pager_->destroy();
  pager_.reset();
  if (refresh_) {
    refresh_->removeRelation();
    refresh_->closeNotCall();
  }
  refresh_.reset();
  QXSubPanel::closeComponent();
}
