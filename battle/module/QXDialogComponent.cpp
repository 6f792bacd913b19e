/*
 * Steps through a list of dialog lines with an index that points at the next line to show. open
 * stores the lines and the end action, initializeView shows the first line, and each click goes
 * through nextDialog, which also handles the end. The end action is moved out of endAction_ before
 * it is called, so it can run at most once, and closeComponent drops whatever is left there.
 */
#include "battle/module/QXDialogComponent.h"

#include <utility>

#include "battle/module/ScreenParts.h"
#include "battle/objects/UIAssetLoader.h"
#include "core/IUserInfoSource.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "templates/QXDialogTemplate.h"
#include "templates/QXFirstWarriorTemplate.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/RegistryLookup.h"
#include "ui/QXCompomentManager.h"

using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;

using ScreenParts::find;
using ScreenParts::setHtml;

QXDialogComponent::QXDialogComponent() {
  setAssetId("dialog");
  setAssetName("dialog");
}

// For the player the picture falls back to the default in two cases: no positive picture warrior
// id, or no first-warrior row for it. Without a current user the name is empty. Other speakers are
// sorted by the leading digits of the number as text, whatever its length, and take their name
// from the line.
QXDialogComponent::Portrait QXDialogComponent::portraitOf(const QXDialogTemplate& line) {
  if (line.assets_id == PLAYER_ASSETS_ID) {
    const IUserInfoSource* user = IUserInfoSource::current();
    std::int32_t picture = DEFAULT_PLAYER_PORTRAIT;
    if (user != nullptr && user->picWarriorId() > 0)
      if (const auto first = tables::lookup(&QXTemplateDataManager::firstWarriorLoader, user->picWarriorId()))
        picture = first->dialog_assets;
    return {"warriorsImages", picture, user != nullptr ? user->userName() : std::string()};
  }
  const std::string number = std::to_string(line.assets_id);
  std::string directory = "defaultImages";
  if (number.starts_with(QXGlobaldef::WARRIORS_ID_TYPE_3)) directory = "warriorsImages";
  else if (number.starts_with(QXGlobaldef::MONSTER_ID_TYPE_1)) directory = "monsterImages";
  return {directory, line.assets_id, line.name.value_or("")};
}

// Returns null when the screen cannot be opened; the end action is then neither kept nor run. If
// the manager hands back a screen already in use, its former end action is replaced without
// running.
std::shared_ptr<QXDialogComponent> QXDialogComponent::open(Lines lines, std::function<void()> endAction) {
  auto screen = QXCompomentManager::open<QXDialogComponent>(ComponentType::COMPONENT_DIALOG);
  if (!screen) return nullptr;
  screen->lines_ = std::move(lines);
  screen->index_ = 0;
  screen->endAction_ = std::move(endAction);
  // A screen already showing (its skin in) starts over with the new lines.
  if (screen->mainClip()) screen->nextDialog();
  return screen;
}

void QXDialogComponent::initializeView() {
  QXBaseComponent::initializeView();
  if (auto* more = dynamic_cast<Clip*>(find(mainClip().get(), "mc_continue"))) {
    more->play();
    more->setHandCursor(true);
    more->setMouseChildren(false);
  }
  QXCompomentManager::adjustComponentPosition(*this);
  nextDialog();
}

void QXDialogComponent::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  // Moving the index past the last line makes the nextDialog call below take its end branch, the
  // same way out as clicking through.
  if (targetName(event) == "btn_skip") index_ = lines_.size();
  nextDialog();
}

void QXDialogComponent::nextDialog() {
  if (index_ >= lines_.size()) {
    // The action runs before the close, because closeComponent clears endAction_. An empty list
    // comes straight here on the first call.
    if (auto action = std::exchange(endAction_, nullptr)) action();
    QXCompomentManager::close(ComponentType::COMPONENT_DIALOG);
    return;
  }
  const auto& line = lines_[index_++];
  // The index has already moved on, so an empty entry is passed over. With lines A, null, B the
  // first call shows A, the second skips to B and leaves the index at 3, and the third ends the
  // dialog.
  if (!line) return nextDialog();
  const Portrait portrait = portraitOf(*line);
  Node* root = mainClip().get();
  auto* panel = dynamic_cast<Clip*>(find(root, "mc_dialog"));
  if (line->position == 1 || line->position == 2) {
    const bool left = line->position == 1;
    if (panel != nullptr) panel->gotoAndStop(left ? "frame_left" : "frame_right");
    Node* holder = find(root, left ? "loader_leftImage" : "loader_rightImage");
    Node* other = find(root, left ? "loader_rightImage" : "loader_leftImage");
    // The opposite holder is hidden, not emptied, so it has to be made visible again when a later
    // line uses that side.
    if (other != nullptr) other->setVisible(false);
    if (Group* group = holder != nullptr ? holder->asGroup() : nullptr) {
      group->setVisible(true);
      UIAssetLoader::load(*group, QXGlobalFunction::getDirectoryVersion(portrait.directory, portrait.number,
                                                                        QXGlobaldef::ASSET_TYPE_GIF));
    }
  }
  setHtml(root, "txt_name", portrait.name);
  setHtml(root, "txt_dialog", "<b>" + line->context.value_or("") + "</b>");
  runtime::trace(runtime::LogLevel::Info, "[battle]dialog shown " + std::to_string(line->dialog_id));
}

// Clearing the action first means that nothing the close sets off can still run it.
void QXDialogComponent::closeComponent() {
  endAction_ = nullptr;
  if (mainClip()) QXGlobalFunction::stopClips(mainClip().get());
  QXBaseComponent::closeComponent();
}

void QXDialogComponent::loadErrorHandler() {
  // The action is taken out before the base handler, since that closes the screen and
  // closeComponent would throw the action away. It then runs after the base handler has finished.
  auto action = std::exchange(endAction_, nullptr);
  QXBaseComponent::loadErrorHandler();
  if (action) action();
}
