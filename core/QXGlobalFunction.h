#pragma once
// The shared helper functions of every subsystem, as static members.
#include <optional>
#include <string>

#include "runtime/display/Filters.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Pixmap.h"

namespace runtime::display {
class Clip;
class Group;
class Node;
class TextBox;
}  // namespace runtime::display

class QXGlobalFunction {
 public:
  // Display: buttons and text
  static void enableMCButton(runtime::display::Clip* clip, bool enabled = true);
  static void enabledButton(runtime::display::Node* object, bool enabled);
  // The enabled flag of a clip (clips keep it as a property; true when unset).
  static bool isEnabled(const runtime::display::Node& object);
  static void setTextFormat(runtime::display::TextBox* field, const std::string& text = "", unsigned colour = 0,
                            double size = 12);
  static runtime::display::GlowFilter getPicGlowFileter(unsigned colour);
  static std::string handBookTextFormatColor(int state, const std::string& text);

  // Display: quality colours (nullopt stands for null)
  static std::optional<std::string> SoulTextFormatColor(int quality);
  static std::optional<std::string> gainTextFormatColor(int quality);
  static std::string getItemColor(int quality);
  static std::string getEquipColor(int quality);

  // Display: clips
  static void stopClips(runtime::display::Node* clip);
  static void playClips(runtime::display::Node* clip);
  static void showFrame(runtime::display::Node* clip, int frame, bool absolute = true);

  // Display: figures in a holder; the latest request wins
  static void loadWarriorImageAnimation(const std::shared_ptr<runtime::display::Group>& holder, int id,
                                        const std::string& playType = "s_br");
  static void removeAnimation(runtime::display::Group& holder);
  static void loadLootImageAnimation(const std::shared_ptr<runtime::display::Group>& holder,
                                     const std::optional<std::string>& url,
                                     const std::optional<std::string>& className);

  // Display: list selection
  static void clickSelectWarrior(runtime::display::Node& item);
  static void selectCurrentItem(runtime::display::Node& item);

  // Display: pictures
  static runtime::display::PixmapHandle flipBitmapData(const runtime::display::Pixmap& picture);
  static runtime::display::PixmapHandle createRotateBitmapData(const runtime::display::Pixmap& picture,
                                                               double angle);
  static void setRotateMatrix(runtime::display::Matrix& matrix, double w, double h, double angle, double s = 0);
};
