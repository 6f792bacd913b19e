#pragma once
// The module "optiondialog": a new player's opening. It plays the story
// movie "openingDialog" (to its label "frame_step_9" or until "btn_skip"),
// then shows the panel "WarriorChoosePanel": three first warriors (the first
// three rows of first_warrior, in table order, one per slot), a random
// preselection, a proposed random name, "btn_random" for another name and
// "btn_confirm", which checks the name (no space, not empty, no masked word)
// and sends CHOOSE_INIT_WARRIOR {warriorId, userName}. Its answer (only 888)
// hands the name, the picture warrior and the warriors to the program and
// asks for tollgate 1; the battle's arrival closes the module.
//
// A refused choice (the name taken, 37, or empty, 38) makes confirm sensitive
// again, so the player can try another name. A movie that cannot load ends
// in a system alert naming it, never in a wait.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "core/QXModule.h"
#include "runtime/Subscription.h"
#include "runtime/amf/Value.h"

class QXFirstWarriorTemplate;
namespace runtime::display {
class Clip;
class Event;
class TextBox;
}  // namespace runtime::display

class QXOptioningDialog : public QXModule {
 public:
  static constexpr const char* STORY_MOVIE = "openingDialog";
  static constexpr const char* PANEL_MOVIE = "WarriorChoosePanel";
  static constexpr const char* STORY_LAST_LABEL = "frame_step_9";
  static constexpr int SLOTS = 3;
  static constexpr int MAX_NAME_CHARS = 6;

  // What the module needs of the program above it.
  struct Services {
    // The player's word filter (masks banned words with "**").
    std::function<std::string(std::string_view)> filter;
    // The accepted choice's answer: name, picture warrior, warriors and skins.
    std::function<void(const runtime::amf::Value& answer)> accepted;
    // Asks for the first battle, tollgate 1.
    std::function<void()> sendFirstFight;
    // An alert that ends the game (a movie the module cannot do without is missing).
    std::function<void(const std::string& text)> systemAlert;
  };

  explicit QXOptioningDialog(Services services);
  ~QXOptioningDialog() override;

  void onRemove() override;

  // The local-message key of a name refused by the client checks, in their
  // order, or none for a name that may be sent.
  static std::optional<std::string_view> refusalOf(std::string_view name,
                                                   const std::function<std::string(std::string_view)>& filter);

  // What the panel shows (tests and the log).
  int chosenSlot() const { return chosenSlot_; }
  std::int32_t chosenWarriorId() const;
  bool storyEnded() const { return storyEnded_; }
  int panelLoads() const { return panelLoads_; }
  bool confirmSensitive() const;

  // Player actions, as the clicks give them.
  void skipStory() { endStory(); }
  void chooseSlot(int slot);
  void drawName();
  void confirm();

 private:
  void loadMovie(const char* movie, void (QXOptioningDialog::*shown)(const std::shared_ptr<runtime::display::Node>&));
  void showStory(const std::shared_ptr<runtime::display::Node>& root);
  void onStoryFrame();
  void endStory();
  void showPanel(const std::shared_ptr<runtime::display::Node>& root);
  void onClick(runtime::display::Event& event);
  void onChosen(const runtime::amf::Value& answer);
  void onRefused(std::int32_t protocolId);
  void setConfirmSensitive(bool sensitive);

  Services services_;
  std::vector<std::shared_ptr<QXFirstWarriorTemplate>> rows_;
  std::shared_ptr<runtime::display::Clip> story_;
  std::shared_ptr<runtime::display::Clip> panel_;
  runtime::display::TextBox* nameField_ = nullptr;
  runtime::display::Clip* property_ = nullptr;
  int chosenSlot_ = -1;
  bool storyEnded_ = false;
  bool sent_ = false;
  bool accepted_ = false;
  int panelLoads_ = 0;
  runtime::Subscription clicks_;
  runtime::Subscription storyFrames_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  QXFunctionScope keys_;
};
