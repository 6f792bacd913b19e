#pragma once
// The public key formula modules must be signed with, as the installation's
// own configuration names it (QXFormulaSettings::PUBLIC_KEY_ELEMENT of
// config/config.xml in the application directory). Storage is never read:
// downloads land there, and a configuration there could name any key.
#include <string>

// The key's text without blanks; empty when the installed configuration
// cannot be read or names none, which refuses every module.
std::string installedFormulaKey();
