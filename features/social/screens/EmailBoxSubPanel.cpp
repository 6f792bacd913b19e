/*
 * Lists one mail box page by page and turns clicks into selection changes, delete requests and an
 * opened mail. The derived page supplies the box, its texts and two bus keys; reload and redraw
 * answer those keys, and the pager calls drawRow for each row. Clicks go the other way: mailOfRow
 * maps the clicked node back to a mail through the pager. Tick marks live in the row clips while
 * the ids to delete live in selection_, so click handlers must change both together.
 */
#include "features/social/screens/EmailBoxSubPanel.h"

#include "core/QXCoreServices.h"
#include "core/QXGlobalFunction.h"
#include "features/social/mail/QXEmailManager.h"
#include "features/social/screens/SociatyFields.h"
#include "features/social/screens/SociatyPager.h"
#include "runtime/Log.h"
#include "ui/QXAlert.h"
#include "ui/QXPageController.h"
#include "ui/QXUiFunction.h"

using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;

namespace {
// Only the addresses matter: paired with this, they tell the two registrations apart, so the equal
// values do no harm.
const char kReload = 0, kRedraw = 0;
constexpr std::string_view kUnselect = "frame_unselect";
constexpr std::string_view kSelect = "frame_select";

// The clip's current frame is the only record of a tick's state.
bool ticked(const Clip& tick) { return tick.currentLabel() == kSelect; }
}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// SociatyPager, and unique_ptr needs the complete type to destroy it.
EmailBoxSubPanel::EmailBoxSubPanel() = default;
EmailBoxSubPanel::~EmailBoxSubPanel() = default;

void EmailBoxSubPanel::registerCallBacks() {
  bus_.registerFunction(reloadKey(), QXFunctionId{this, &kReload}, [this](const QXFunctionArgs&) { reload(); });
  bus_.registerFunction(redrawKey(), QXFunctionId{this, &kRedraw}, [this](const QXFunctionArgs&) { redraw(); });
}

void EmailBoxSubPanel::removeCallBacks() { bus_.close(); }

void EmailBoxSubPanel::initializeView() {
  if (const auto& skin = mainClip()) {
    // The pager must exist before reload() below, which returns at once without it.
    pager_ = std::make_unique<SociatyPager>(sociatyfields::groupIn(*skin, "mc_email"),
                                            [this](Group& row, std::size_t index) { drawRow(row, index); });
    if (Clip* all = sociatyfields::clipIn(*skin, "mc_all_select")) {
      all->setMouseChildren(false);
      all->gotoAndStop(kUnselect);
    }
  }
  hideOpenView();
  reload();
  QXSubPanel::initializeView();
}

Group* EmailBoxSubPanel::openView() const {
  return mainClip() ? sociatyfields::groupIn(*mainClip(), "mc_open_email") : nullptr;
}

void EmailBoxSubPanel::hideOpenView() {
  if (Group* view = openView()) view->setVisible(false);
}

// Hands the pager a new item count, for when mails were added or removed; redraw() keeps the count
// and only refreshes the page.
void EmailBoxSubPanel::reload() {
  if (!pager_) return;
  pager_->fill(mails().size());
  runtime::trace(runtime::LogLevel::Info, "[ui]mail " + std::string(boxName()) + " box lists " + std::to_string(mails().size()));
  afterRedraw();
}

void EmailBoxSubPanel::redraw() {
  if (pager_ && pager_->controller()) pager_->controller()->refresh();
  afterRedraw();
}

void EmailBoxSubPanel::drawRow(Group& row, std::size_t index) const {
  // The index stems from the count given at the last fill, and the box may have shrunk since then.
  if (index >= mails().size()) return;
  const EmailInfo& mail = mails()[index];
  if (Clip* tick = sociatyfields::clipIn(row, "mc_select")) {
    // Keeps the tick itself as the click target, since onMouseClick casts that target to a Clip.
    tick->setMouseChildren(false);
    tick->gotoAndStop(kUnselect);
  }
  if (Clip* status = sociatyfields::clipIn(row, "mc_status")) {
    status->setMouseEnabled(false);
    status->setMouseChildren(false);
    status->gotoAndStop(mail.unread() ? "frame_unread" : "frame_read");
  }
  // The results are shown as HTML, so a read mail's text is escaped here, while an unread one goes
  // to boldText as plain text.
  const auto look = [&mail](const std::string& plain) {
    return mail.unread() ? QXUiFunction::boldText(plain) : QXGlobalFunction::escapeHtml(plain);
  };
  sociatyfields::showHtml(row, "txt_sender", look(senderText(mail)));
  sociatyfields::showHtml(row, "txt_content", look(contentText(mail)));
  sociatyfields::showHtml(row, "txt_date", look(mail.sendTime));
}

// Climbs from the clicked node to the nearest ancestor named like a list item and asks the pager
// for its index. Gives null when there is no such row, no pager or no mail at that index. The
// pointer leads into the box's vector, so use it before the box changes and do not keep it.
const EmailInfo* EmailBoxSubPanel::mailOfRow(const Node* inside) const {
  const Node* row = inside;
  while (row != nullptr && !row->name().starts_with(QXPageController::ITEM_NAME_PREFIX)) row = row->parent();
  const auto index = pager_ ? pager_->indexOf(row) : std::nullopt;
  return index && *index < mails().size() ? &mails()[*index] : nullptr;
}

std::vector<Group*> EmailBoxSubPanel::shownRows() const {
  std::vector<Group*> rows;
  Group* list = mainClip() ? sociatyfields::groupIn(*mainClip(), "mc_email") : nullptr;
  Group* items = list ? sociatyfields::groupIn(*list, QXPageController::ITEM_LIST_NAME) : nullptr;
  // The number of children is just an upper bound for the row numbers; names that do not exist
  // give null and are skipped.
  for (std::size_t i = 0; items != nullptr && i < items->numChildren(); ++i) {
    auto* row = dynamic_cast<Group*>(items->childByName(std::string(QXPageController::ITEM_NAME_PREFIX) + std::to_string(i)));
    if (row != nullptr && row->visible() && mailOfRow(row) != nullptr) rows.push_back(row);
  }
  return rows;
}

void EmailBoxSubPanel::toggleTick(Clip& tick, std::int32_t id) {
  if (ticked(tick)) {
    tick.gotoAndStop(kUnselect);
    // An id can be in the selection more than once: opening mail 7 and then ticking it adds 7
    // twice, and one untick must remove both.
    selection_.removeAll(id);
  } else {
    tick.gotoAndStop(kSelect);
    selection_.add(id);
  }
}

void EmailBoxSubPanel::toggleAll() {
  Clip* all = mainClip() ? sociatyfields::clipIn(*mainClip(), "mc_all_select") : nullptr;
  if (all == nullptr) return;
  // The new state comes from the select-all box and is forced on every shown row, so a page with
  // mixed ticks ends up uniform.
  const bool select = !ticked(*all);
  all->gotoAndStop(select ? kSelect : kUnselect);
  for (Group* row : shownRows()) {
    // Needs no null check, because shownRows() only returns rows that have a mail.
    const EmailInfo* mail = mailOfRow(row);
    if (Clip* tick = sociatyfields::clipIn(*row, "mc_select")) tick->gotoAndStop(select ? kSelect : kUnselect);
    if (select) selection_.add(mail->id);
    else selection_.removeAll(mail->id);
  }
}

void EmailBoxSubPanel::askDelete() {
  if (selection_.empty()) return;
  // Ids and type are copied before the dialog opens, so a selection changed meanwhile does not
  // alter what the user was asked about.
  const std::vector<std::int32_t> ids = selection_.ids();
  const std::int32_t type = boxType();
  QXAlert::showGameAlert(QXAlert::SYSTEM_DIALOG, QXCoreServices::localMessage("delEmail"),
                         QXCoreServices::localMessage("delConfrim"), [self = weak_from_this(), ids, type](int answer) {
                           if (answer != QXAlert::YES) return;
                           if (QXEmailManager* mail = QXEmailManager::current()) mail->sendDeleteMailInfo(ids, type);
                           // The page may be gone when the answer comes, hence the weak pointer.
                           // The delete request does not need the page and is sent either way.
                           if (auto page = std::dynamic_pointer_cast<EmailBoxSubPanel>(self.lock())) page->hideOpenView();
                         });
}

void EmailBoxSubPanel::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_open") {
    const EmailInfo* mail = mailOfRow(event.target());
    if (mail == nullptr) return;
    selection_.add(mail->id);
    if (Group* view = openView()) view->setVisible(true);
    runtime::trace(runtime::LogLevel::Info, "[ui]mail open " + std::to_string(mail->id));
    showOpenMail(*mail);
  } else if (name == "mc_select") {
    const EmailInfo* mail = mailOfRow(event.target());
    auto* tick = dynamic_cast<Clip*>(event.target());
    if (mail == nullptr || tick == nullptr) return;
    // One changed row means the select-all box no longer speaks for the whole page.
    if (Clip* all = mainClip() ? sociatyfields::clipIn(*mainClip(), "mc_all_select") : nullptr) all->gotoAndStop(kUnselect);
    toggleTick(*tick, mail->id);
  } else if (name == "mc_all_select") {
    toggleAll();
  } else if (name == "btn_delete") {
    askDelete();
  } else if (name == QXPageController::PREVIOUS_PAGE_NAME || name == QXPageController::NEXT_PAGE_NAME) {
    // The selection belongs to the page in view, so turning the page resets it along with the
    // select-all box.
    if (Clip* all = mainClip() ? sociatyfields::clipIn(*mainClip(), "mc_all_select") : nullptr) all->gotoAndStop(kUnselect);
    selection_.clear();
  } else if (name == "btn_back") {
    selection_.clear();
    hideOpenView();
  } else {
    onOtherClick(name, event);
  }
}

void EmailBoxSubPanel::closeComponent() {
  QXSubPanel::closeComponent();
  bus_.close();
  // Later calls find no pager: reload() returns early, redraw() skips the refresh and mailOfRow()
  // gives null.
  pager_.reset();
}
