/*
 * Takes a new player from the story movie through the warrior panel to an accepted choice. A
 * loaded movie goes to its show method, a failed one to the system alert, and the end of the story
 * starts the load of the panel. One click handler on the module serves both stages and branches on
 * storyEnded_. Two flags guard the request: sent_ blocks a second one until a refusal clears it,
 * and accepted_ stays set once an answer has come.
 */
#include "launcher/QXOptioningDialog.h"

#include <cmath>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "core/QXRuntimeRandom.h"
#include "launcher/NameGenerator.h"
#include "launcher/QXAssetClassLoader.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Event.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextBox.h"
#include "templates/QXFirstWarriorTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXUiFunction.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Event;
using runtime::display::EventType;
using runtime::display::Node;
using runtime::display::TextBox;

namespace {
void log(const std::string& line) { runtime::trace(runtime::LogLevel::Info, "[ui]" + line); }

// Gives null for a null parent and for a child that is missing or no clip, so callers can pass
// over parts the skin lacks.
Clip* clipIn(const Clip* parent, const std::string& name) {
  return parent ? dynamic_cast<Clip*>(parent->childByName(name)) : nullptr;
}

std::string slotName(const char* prefix, int slot) { return prefix + std::to_string(slot); }
}  // namespace

QXOptioningDialog::QXOptioningDialog(Services services) : services_(std::move(services)) {
  // A white 800 x 480 ground under the story and the panel.
  auto ground = std::make_shared<runtime::display::Shape>();
  ground->graphics().beginFill(0xffffff);
  ground->graphics().drawRect(0, 0, WIDTH, HEIGHT);
  ground->graphics().endFill();
  addChild(ground);
  if (auto* tables = QXTemplateDataManager::instance(); tables && tables->firstWarriorLoader)
    rows_ = tables->firstWarriorLoader->getValues();
  // Row index and slot number are the same thing from here on; with fewer than three rows the
  // remaining slots cannot be chosen.
  if (rows_.size() > SLOTS) rows_.resize(SLOTS);
  keys_.registerFunction<&QXOptioningDialog::onChosen>(std::to_string(QXUpwardProtocol::CHOOSE_INIT_WARRIOR), this);
  keys_.registerFunction<&QXOptioningDialog::onRefused>(QXGlobaldef::REPLY_REFUSED, this);
  loadMovie(STORY_MOVIE, &QXOptioningDialog::showStory);
}

QXOptioningDialog::~QXOptioningDialog() { *alive_ = false; }

void QXOptioningDialog::onRemove() {
  *alive_ = false;
  keys_.close();
  clicks_.reset();
  storyFrames_.reset();
  removeChildren();
  QXModule::onRemove();
}

// The filter may be empty; the name is then tested as typed. The result is a message key, not the
// text shown to the player.
std::optional<std::string_view> QXOptioningDialog::refusalOf(
    std::string_view name, const std::function<std::string(std::string_view)>& filter) {
  // Tested before the empty name, and a space anywhere counts: "a b" and a single space both give
  // "spaceStr".
  if (name.find(' ') != std::string_view::npos) return "spaceStr";
  if (name.empty()) return "nullName";
  // A name that holds "**" itself is refused as a masked one, list or no list.
  const std::string filtered = filter ? filter(name) : std::string(name);
  if (filtered.find("**") != std::string::npos || name.find("**") != std::string_view::npos) return "filterChar";
  return std::nullopt;
}

// Returns 0 while no slot with a row is chosen; confirm() takes 0 as nothing to send.
std::int32_t QXOptioningDialog::chosenWarriorId() const {
  if (chosenSlot_ < 0 || static_cast<std::size_t>(chosenSlot_) >= rows_.size()) return 0;
  return rows_[static_cast<std::size_t>(chosenSlot_)]->warrior_id;
}

void QXOptioningDialog::loadMovie(const char* movie,
                                  void (QXOptioningDialog::*shown)(const std::shared_ptr<Node>&)) {
  // The callbacks hold the flag weakly, so a load that finishes after the module is destroyed
  // touches none of its members.
  std::weak_ptr<bool> alive = alive_;
  const std::string name = movie;
  // One failure path for three cases: no address for the movie, a failed load, and a loaded movie
  // without the expected object.
  const auto failed = [this, alive, name] {
    if (alive.expired()) return;
    runtime::trace(runtime::LogLevel::Error, "[ui]opening movie " + name + " did not load");
    if (services_.systemAlert)
      services_.systemAlert(QXCoreServices::localMessage("openingMovieFailed") + " " + name);
  };
  const std::optional<std::string> address = QXUiFunction::movieAssetPath(name);
  if (!address) return failed();
  QXAssetClassLoader::load(
      *address,
      [this, alive, name, shown, failed](std::shared_ptr<Node>, QXAssetClassLoader::LoaderContext space, const std::any*) {
        if (alive.expired()) return;
        // The story's object is spelled with a capital O, unlike its movie name "openingDialog";
        // the panel uses one name for both.
        const auto root = QXAssetClassLoader::getObject(space, name == STORY_MOVIE ? "OpeningDialog" : PANEL_MOVIE);
        if (!root) return failed();
        (this->*shown)(root);
      },
      {}, {}, nullptr, failed);
}

// ---- story

void QXOptioningDialog::showStory(const std::shared_ptr<Node>& root) {
  story_ = std::dynamic_pointer_cast<Clip>(root);
  // A root that is no clip cannot play, so the story counts as ended and the player goes straight
  // on to the panel.
  if (!story_) return endStory();
  story_->stop();
  addChild(story_);
  if (Node* dialog = story_->childByName("btn_dialog")) dialog->setMouseEnabled(false);
  // Subscribed on the module, not on the story, so the same subscription goes on serving the panel
  // after the story is removed.
  clicks_ = on(EventType::Click, [this](Event& event) { onClick(event); });
  storyFrames_ = story_->on(EventType::EnterFrame, [this](Event&) { onStoryFrame(); });
  story_->gotoAndPlay(std::string_view("frame_step_1"));
  log("opening story shown");
}

// Runs on each frame of the story, because the end is recognised only by the label of the current
// frame.
void QXOptioningDialog::onStoryFrame() {
  if (story_ && story_->currentFrameLabel() == STORY_LAST_LABEL) endStory();
}

void QXOptioningDialog::endStory() {
  // The last label, the skip button and a story that is no clip all lead here; the guard lets only
  // the first of them load the panel.
  if (storyEnded_) return;
  storyEnded_ = true;
  storyFrames_.reset();
  if (story_) {
    story_->setMouseEnabled(false);
    story_->setMouseChildren(false);
    story_->gotoAndStop(std::string_view(STORY_LAST_LABEL));
    story_->setVisible(false);
    // This takes the clip out of the display tree, but story_ still holds it, which matters when
    // the call comes from the clip's own frame callback.
    removeChild(*story_);
  }
  log("opening story ended");
  ++panelLoads_;
  loadMovie(PANEL_MOVIE, &QXOptioningDialog::showPanel);
}

// ---- warrior panel

void QXOptioningDialog::showPanel(const std::shared_ptr<Node>& root) {
  panel_ = std::dynamic_pointer_cast<Clip>(root);
  if (!panel_) return;
  panel_->stop();
  // Centres the panel on the ground: one 600 wide starts at x = (800 - 600) / 2 = 100.
  panel_->setPosition((WIDTH - panel_->width()) / 2, (HEIGHT - panel_->height()) / 2);
  addChild(panel_);
  // Still unset when the story's root was no clip, since showStory() then left before subscribing.
  if (!clicks_) clicks_ = on(EventType::Click, [this](Event& event) { onClick(event); });
  // Stays null if the panel has no such text field; drawing a name and confirming then do nothing.
  nameField_ = dynamic_cast<TextBox*>(panel_->childByName("txt_userName"));
  if (nameField_ != nullptr) {
    nameField_->setInput(true);
    nameField_->setMaxChars(MAX_NAME_CHARS);
  }
  property_ = clipIn(panel_.get(), "mc_property");
  for (int slot = 0; slot < SLOTS; ++slot) {
    if (Clip* light = clipIn(panel_.get(), slotName("mc_light_", slot))) {
      light->stop();
      light->setVisible(false);
    }
    if (Clip* shape = clipIn(panel_.get(), slotName("mc_shape_", slot))) {
      shape->gotoAndStop(std::string_view("frame_no_select"));
      shape->setHandCursor(true);
    }
  }
  // Scales the random number to a slot: 0.5 gives floor(1.5) = 1. The min on the next line keeps a
  // value of exactly 1.0 from giving slot 3, one past the last.
  const int k = static_cast<int>(std::floor(QXRuntimeRandom::random() * SLOTS));
  chooseSlot(std::min(k, SLOTS - 1));
  // This setter takes markup, so the name is escaped first; drawName() sets plain text and needs
  // no escaping.
  if (nameField_ != nullptr) nameField_->setHtmlText(QXGlobalFunction::escapeHtml(NameGenerator::getOneName()));
  log("warrior panel shown, slot " + std::to_string(chosenSlot_) + " warrior " + std::to_string(chosenWarriorId()));
}

// A slot without a row, or a call before the panel is shown, leaves the earlier choice and the
// picture as they were.
void QXOptioningDialog::chooseSlot(int slot) {
  if (!panel_ || slot < 0 || slot >= SLOTS || static_cast<std::size_t>(slot) >= rows_.size()) return;
  // Goes over all slots, not just the old and new one, so exactly one is highlighted whatever was
  // shown before.
  for (int other = 0; other < SLOTS; ++other) {
    if (Clip* light = clipIn(panel_.get(), slotName("mc_light_", other))) {
      light->stop();
      light->setVisible(other == slot);
      if (other == slot) light->play();
    }
    if (Clip* shape = clipIn(panel_.get(), slotName("mc_shape_", other)))
      shape->gotoAndStop(std::string_view(other == slot ? "frame_select" : "frame_no_select"));
  }
  chosenSlot_ = slot;
  // The description clip has one labelled frame per slot: slot 1 shows "frame_1".
  if (property_ != nullptr) property_->gotoAndStop(std::string_view(slotName("frame_", slot)));
  log("first warrior slot " + std::to_string(slot) + " warrior " + std::to_string(chosenWarriorId()) + ", description " +
      std::string(property_ ? property_->currentFrameLabel() : std::string_view("none")));
}

// Replaces whatever the field holds, including a name the player typed.
void QXOptioningDialog::drawName() {
  if (nameField_ != nullptr) nameField_->setText(NameGenerator::getOneName());
}

// The button's own mouse state is the only record of this, so it reads false until the panel with
// its button exists.
bool QXOptioningDialog::confirmSensitive() const {
  const Node* button = panel_ ? panel_->childByName("btn_confirm") : nullptr;
  return button != nullptr && button->mouseEnabled();
}

void QXOptioningDialog::setConfirmSensitive(bool sensitive) {
  if (Node* button = panel_ ? panel_->childByName("btn_confirm") : nullptr) button->setMouseEnabled(sensitive);
}

void QXOptioningDialog::confirm() {
  // The button's state is not enough here, as confirm() is public and can be called without a
  // click.
  if (nameField_ == nullptr || sent_ || accepted_ || chosenWarriorId() == 0) return;
  const std::string name = nameField_->text();
  if (const auto refusal = refusalOf(name, services_.filter)) {
    log("first name refused " + std::string(*refusal));
    QXScrollMessage::warn(QXCoreServices::localMessage(*refusal));
    return;
  }
  // A confirm the repeat guard holds back (just after a refusal) sends nothing: it may be pressed again.
  if (!BattlePanelRequests::send(QXUpwardProtocol::CHOOSE_INIT_WARRIOR,
                                 Value::object({{"warriorId", Value(chosenWarriorId())}, {"userName", Value(name)}}))) {
    log("first warrior not sent, confirm again");
    return;
  }
  // Set only after the send went through; set earlier, a held-back request would block every
  // further try, as no refusal would come to clear it.
  sent_ = true;
  setConfirmSensitive(false);
  log("first warrior sent " + std::to_string(chosenWarriorId()) + " " + name);
}

void QXOptioningDialog::onClick(Event& event) {
  const Node* target = event.target();
  if (target == nullptr) return;
  const std::string& name = target->name();
  // While the story runs, only the skip button has an effect; the panel's names are not looked at.
  if (!storyEnded_) {
    if (name == "btn_skip") endStory();
    return;
  }
  for (int slot = 0; slot < SLOTS; ++slot) {
    const Node* shape = panel_ ? panel_->childByName(slotName("mc_shape_", slot)) : nullptr;
    // The click may land on a part nested inside the shape, so the search climbs from the target
    // through its parents until it meets the shape.
    for (const Node* node = target; shape != nullptr && node != nullptr; node = node->parent())
      if (node == shape) return chooseSlot(slot);
  }
  // Slots are handled above this test, so after acceptance a click can still move the highlight,
  // while both buttons do nothing.
  if (accepted_) return;
  if (name == "btn_random") drawName();
  else if (name == "btn_confirm") confirm();
}

void QXOptioningDialog::onChosen(const Value& answer) {
  if (accepted_) return;
  // Set before the callbacks run, so a repeated answer or a late refusal changes nothing. The
  // answer is handed over before the first fight is asked for.
  accepted_ = true;
  log("first warrior accepted " + answer["warriorId"].toText() + " " + answer["userName"].toText());
  if (services_.accepted) services_.accepted(answer);
  if (services_.sendFirstFight) services_.sendFirstFight();
}

// The refusal key is not specific to this request, so the protocol id decides whether the refusal
// belongs here. Clearing sent_ is what lets confirm() send again.
void QXOptioningDialog::onRefused(std::int32_t protocolId) {
  // The reply error table told the player why; another name may be tried.
  if (protocolId != QXUpwardProtocol::CHOOSE_INIT_WARRIOR || accepted_) return;
  sent_ = false;
  setConfirmSensitive(true);
  log("first warrior refused, confirm sensitive again");
}
