#pragma once
// A player's press and release at a stage point, and the same on a named node
// that the player can see: the first visible one of that instance name in a
// layer, the newest child first (what lies on top), pressed at its centre.
#include <string_view>

namespace runtime::display {

class Node;
class Stage;

// The node of that name below `layer` whose whole parent chain is visible, or null.
Node* findShown(Node& layer, std::string_view name);
void clickAt(Stage& stage, double x, double y);
// False when no such node is shown.
bool clickShown(Stage& stage, Node& layer, std::string_view name);

}  // namespace runtime::display
