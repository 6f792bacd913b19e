#pragma once
// The launcher's skins (the update bar and box), from the installed
// "rsc/launcher/LauncherSkins.zip" only; the chapter downloads use the bar too.
#include <memory>
#include <string>

namespace runtime::assets {
class ClassSpace;
}

inline constexpr const char* LAUNCHER_SKINS_FILE = "rsc/launcher/LauncherSkins.zip";

// The skins, or null with the reason in `error`.
std::shared_ptr<runtime::assets::ClassSpace> loadLauncherSkins(std::string& error);
