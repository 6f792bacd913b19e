/*
 * Each lookup goes through a temporary QXLocalMessageTexts; nothing is kept here.
 */
#include "ui/QXUiTexts.h"

#include "network/QXLocalMessageTexts.h"

std::string QXUiTexts::localMessage(std::string_view key) { return QXLocalMessageTexts().getLocalMessage(key); }
