#include "game/QXGameLinkUi.h"

#include "core/QXCoreServices.h"
#include "core/QXPlayerWaitWin.h"

namespace {
// The arena screen's id, as the screen registry knows it.
constexpr const char* kArenaComponent = "componentArena";
}  // namespace

void QXGameLinkUi::scrollWarn(const std::string& text) { QXCoreServices::ui().scrollWarn(text); }

void QXGameLinkUi::closeWaitWindow() { QXPlayerWaitWin::close(); }

void QXGameLinkUi::closeArenaScreen() { QXCoreServices::ui().closeComponentList({kArenaComponent}); }
