/*
 * Reads the installed skin bundle and puts it into a new class space. Callers must test for null,
 * as `error` is written only on failure and otherwise keeps its old text.
 */
#include "launcher/update/LauncherSkins.h"

#include "launcher/QXAppFile.h"
#include "runtime/assets/Bundle.h"
#include "runtime/assets/ClassSpace.h"

std::shared_ptr<runtime::assets::ClassSpace> loadLauncherSkins(std::string& error) {
  const std::string bytes = QXAppFile::getBytesContent(LAUNCHER_SKINS_FILE);
  const runtime::assets::BundleResult bundle =
      runtime::assets::readBundle(runtime::assets::Bytes(bytes.begin(), bytes.end()));
  if (!bundle.bundle) {
    error = std::string(LAUNCHER_SKINS_FILE) + ": " + bundle.error;
    return nullptr;
  }
  auto skins = std::make_shared<runtime::assets::ClassSpace>();
  skins->add(*bundle.bundle);
  return skins;
}
