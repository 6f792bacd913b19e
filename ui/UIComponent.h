#pragma once
// A component of the interface framework: the only kind of child a screen
// holds directly. Plain display objects go into one of these as a wrapper.
#include "runtime/display/Group.h"

class UIComponent : public runtime::display::Group {};
