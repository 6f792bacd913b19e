#pragma once
// What the interface framework works on in one run: the stage (the
// application container with its pop-up and tool-tip layers) and the loop
// whose clock and timers the feedback helpers use. A context slot; the entry
// application fills it at start-up, a test per case.
#include <functional>
#include <memory>
#include <string>

#include "ui/IUiAchievements.h"
#include "ui/IUiPlayerItems.h"

namespace runtime {
class Loop;
namespace display {
class Group;
class Stage;
}
}  // namespace runtime

struct QXUiContext {
  std::shared_ptr<runtime::display::Stage> stage;
  runtime::Loop* loop = nullptr;
  // The text tooltip of the tooltip engine, for controls that show one.
  std::function<void(const std::string&)> showTextTip;
  std::function<void()> hideTip;
  // The picture holder of the interface pictures: shows the picture of a
  // path in a placeholder clip. Installed by the layer that owns the
  // picture cache; without it pictures are only logged.
  std::function<void(runtime::display::Group& holder, const std::string& path)> loadPicture;
  // The player's items; null until the item feature installs them.
  std::shared_ptr<IUiPlayerItems> playerItems;
  // The player's achievements; null until the rewards feature installs them.
  std::shared_ptr<IUiAchievements> achievements;

  // The slot of the current context.
  static QXUiContext& current();
  // The stage; throws std::logic_error when none was set.
  static runtime::display::Stage& stageOf();
};
