#include "features/account/QXMainScene.h"

#include <stdexcept>
#include <string>

#include "launcher/QXAssetClassLoader.h"
#include "runtime/Log.h"

QXMainScene::QXMainScene() {
  try {
    addChild(QXAssetClassLoader::requireObject(nullptr, "mainscene", SKIN_CLASS));
  } catch (const std::runtime_error& e) {
    runtime::trace(runtime::LogLevel::Error, std::string("[QXMainScene]") + e.what());
  }
}
