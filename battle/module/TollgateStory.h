#pragma once
// What the battle module shows of a tollgate's story around its battle: the
// dialog lines (start lines before the clock starts, end lines after a won
// battle) and the warrior prompt after the start lines. `showDialogs` opens
// the dialog screen with the lines and the end action, or runs the action at
// once when there are none; `promptOf` gives the prompt row to show, or null
// for a tollgate without one (`warrior_id` 0), a row whose `show` is not 1,
// or a `warrior_id` without a prompt row (a data error, logged: the battle
// then starts without a prompt rather than wait for a card that cannot come).
#include <functional>
#include <memory>
#include <optional>

#include "templates/QXTollgatePromptTemplate.h"
#include "templates/QXTollgateTemplate.h"

namespace TollgateStory {
using Lines = QXTollgateTemplate::DialogList;
using OpenDialog = std::function<void(Lines lines, std::function<void()> endAction)>;
using OpenPrompt = std::function<void(std::shared_ptr<const QXTollgatePromptTemplate> row)>;

void showDialogs(const std::optional<Lines>& lines, std::function<void()> endAction, const OpenDialog& open = {});
std::shared_ptr<const QXTollgatePromptTemplate> promptOf(const QXTollgateTemplate& tollgate);
// The real screens.
void openDialog(Lines lines, std::function<void()> endAction);
void openPrompt(std::shared_ptr<const QXTollgatePromptTemplate> row);
// Makes the three story screens known to the screen classes by class name.
void registerScreens();
}  // namespace TollgateStory
