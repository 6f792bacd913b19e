#pragma once
// The public key formula modules must be signed with, as the installation's
// own configuration names it (QXFormulaSettings::PUBLIC_KEY_ELEMENT of
// config/config.xml in the application directory). Storage is never read:
// downloads land there, and a configuration there could name any key.
#include <string>
#include <string_view>

// The key's text without blanks; empty when the installed configuration
// cannot be read or names none, which refuses every module.
std::string installedFormulaKey();

// The same for any key element of the installed configuration (packs use
// "packPublicKey").
std::string installedPublicKey(std::string_view element);
