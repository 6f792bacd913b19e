#pragma once
// The story dialog of a tollgate ("componentDialog", skin "dialog"): one line
// at a time with the speaker's portrait on the left (position 1) or the right
// (position 2) and the name above the line. A click anywhere on the dialog
// shows the next line; "btn_skip" passes them all. When the last line is
// passed the end action runs (once) and the screen closes; a screen closed
// before that never runs it. A line with another position keeps the side
// and the portrait of the line before it. A skin that cannot be read closes
// the screen (the player is told) and runs the end action, so the battle
// behind it goes on instead of waiting for lines that cannot show.
//
// Portraits by the line's `assets_id`: 99999 is the player (the account's
// name, the "dialog_assets" picture of the first warrior that is the
// account's picture warrior, 40001 without one, in "warriorsImages"); a
// number beginning "12" is a warrior ("warriorsImages"), "13" a monster
// ("monsterImages"), anything else "defaultImages".
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "templates/QXTollgateTemplate.h"
#include "ui/QXBaseComponent.h"

class QXDialogTemplate;

class QXDialogComponent : public QXBaseComponent {
 public:
  using Lines = QXTollgateTemplate::DialogList;
  static constexpr std::int32_t PLAYER_ASSETS_ID = 99999;
  static constexpr std::int32_t DEFAULT_PLAYER_PORTRAIT = 40001;

  struct Portrait {
    std::string directory;
    std::int32_t number = 0;
    std::string name;
    bool operator==(const Portrait&) const = default;
  };
  static Portrait portraitOf(const QXDialogTemplate& line);

  QXDialogComponent();

  // Opens the screen with the lines (at least one) and the end action.
  static std::shared_ptr<QXDialogComponent> open(Lines lines, std::function<void()> endAction);

  // The index of the next line (from 0).
  std::size_t index() const { return index_; }
  const Lines& lines() const { return lines_; }

  void closeComponent() override;

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;
  void loadErrorHandler() override;

 private:
  void nextDialog();

  Lines lines_;
  std::size_t index_ = 0;
  std::function<void()> endAction_;
};
