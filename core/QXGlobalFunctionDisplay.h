#pragma once
// QXGlobalFunction's display helpers: buttons, text formats, quality colours,
// clips, figures, list selection and pictures. Included by core/QXGlobalFunction.h.
#include <memory>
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

namespace QXGlobalFunction {

// Display: buttons and text
void enableMCButton(runtime::display::Clip* clip, bool enabled = true);
void enabledButton(runtime::display::Node* object, bool enabled);
// The enabled flag of a clip (clips keep it as a property; true when unset).
bool isEnabled(const runtime::display::Node& object);
void setTextFormat(runtime::display::TextBox* field, const std::string& text = "", unsigned colour = 0,
                          double size = 12);
runtime::display::GlowFilter getPicGlowFileter(unsigned colour);
std::string handBookTextFormatColor(int state, const std::string& text);

// Display: quality colours (nullopt stands for null)
std::optional<std::string> SoulTextFormatColor(int quality);
std::string getItemColor(int quality);
std::string getEquipColor(int quality);

// Display: clips
void stopClips(runtime::display::Node* clip);
void playClips(runtime::display::Node* clip);
void showFrame(runtime::display::Node* clip, int frame, bool absolute = true);

// Display: figures in a holder; the latest request wins
void loadWarriorImageAnimation(const std::shared_ptr<runtime::display::Group>& holder, int id,
                                      const std::string& playType = "s_br");
void removeAnimation(runtime::display::Group& holder);
void loadLootImageAnimation(const std::shared_ptr<runtime::display::Group>& holder,
                                   const std::optional<std::string>& url,
                                   const std::optional<std::string>& className);

// Display: list selection
void clickSelectWarrior(runtime::display::Node& item);
void selectCurrentItem(runtime::display::Node& item);

// Display: pictures
runtime::display::PixmapHandle flipBitmapData(const runtime::display::Pixmap& picture);
runtime::display::PixmapHandle createRotateBitmapData(const runtime::display::Pixmap& picture,
                                                             double angle);
void setRotateMatrix(runtime::display::Matrix& matrix, double w, double h, double angle, double s = 0);

}  // namespace QXGlobalFunction
