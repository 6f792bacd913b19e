// The launcher with a store: the SDK's start, the player's store login, the
// game program a second after it, and a login that gives up asking the
// player to try again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "launcher/QXAppStatus.h"
#include "launcher/QXCenterEventDispatcher.h"
#include "launcher/shell/PeltaVindel.h"
#include "launcher/store/StoreChannelService.h"
#include "launcher/store/UserProxyVindel.h"
#include "launcher/store/VindelExtension.h"
#include "launcher/update/MessageBox.h"
#include "runtime/Loop.h"
#include "runtime/assets/Bundle.h"
#include "runtime/assets/ClassSpace.h"
#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"
#include "tests/launcher/AppDirs.h"
#include "tests/launcher/RecordingExtension.h"

namespace {

using launchertest::RecordingExtension;

// Drives the real launcher on a manual clock with a recorded SDK: context_ counts the calls made
// to the store and lets a test play the SDK's answers through status(). Game loads and quits are
// counted instead of carried out.
class LauncherStore : public ::testing::Test {
 protected:
  LauncherStore() {
    const std::string bytes =
        launchertest::AppDirs::get(std::filesystem::path(QX_APPDIR) / "rsc/launcher/LauncherSkins.zip");
    skins_.add(*runtime::assets::readBundle(runtime::assets::Bytes(bytes.begin(), bytes.end())).bundle);
    // Makes this count as running on a device. The quit handler captures the fixture, which is why
    // the destructor has to reset the status.
    QXAppStatus::setDevice({"ARM", [this] { ++quits_; }});
    UpdateScanner::Services updates;
    updates.loop = &loop_;
    updates.skins = &skins_;
    // Shares its counter with the device's quit handler, so a test sees one total whichever way
    // the launcher quits.
    updates.quit = [this] { ++quits_; };
    launcher_ = std::make_shared<PeltaVindel>(APPBaseSDK::Services{stage_, "1.0",
                                                                   [this](std::string&) {
                                                                     ++loads_;
                                                                     return true;
                                                                   }},
                                              std::move(updates), store_);
    stage_->application().addChild(launcher_);
  }
  // The launcher leaves the stage and is released first; then the process-wide status and
  // dispatcher are cleared, so the next test inherits neither a handler into this fixture nor a
  // leftover listener.
  ~LauncherStore() override {
    stage_->application().removeChild(*launcher_);
    launcher_.reset();
    QXAppStatus::reset();
    QXCenterEventDispatcher::self().reset();
  }
  void clickBox(const char* button) {
    ASSERT_TRUE(launcher_->errorBox());
    // The buttons sit inside the box's first child, not directly in the box.
    runtime::display::Node* node = launcher_->errorBox()->childAt(0)->asGroup()->childByName(button);
    ASSERT_NE(node, nullptr);
    runtime::display::Event click(runtime::display::EventType::Click);
    stage_->dispatch(*node, click);
    // Runs what the click left on the loop without moving the clock.
    loop_.advance(0);
  }

  runtime::ManualClock clock_;
  // Holds a reference to clock_, so it has to be declared after it. The launcher, declared further
  // down, is in turn built on the loop.
  runtime::Loop loop_{clock_};
  runtime::assets::ClassSpace skins_;
  std::shared_ptr<runtime::display::Stage> stage_ = runtime::display::Stage::make();
  std::shared_ptr<RecordingExtension> context_ = std::make_shared<RecordingExtension>();
  VindelExtension extension_{context_};
  std::shared_ptr<StoreChannelService> store_ =
      std::make_shared<StoreChannelService>(std::make_shared<UserProxyVindel>(extension_, VindelSettings{}));
  std::shared_ptr<PeltaVindel> launcher_;
  int loads_ = 0;
  int quits_ = 0;
};

TEST_F(LauncherStore, TheStoreLoginComesBeforeTheGameProgram) {
  launcher_->onCheckComplete();
  EXPECT_EQ(context_->count("vindel_function_init"), 1);
  context_->status("VindelInit", "init");
  EXPECT_EQ(context_->count("vindel_function_login"), 1);
  context_->status("VindelLogin", "0*ok*" + std::string(40, 'c'));
  // One millisecond short of the delay nothing may have loaded; the next millisecond completes it.
  // This pins the delay exactly, not just its presence.
  loop_.advance(PeltaVindel::GAME_START_DELAY_MS - 1);
  EXPECT_EQ(loads_, 0);
  loop_.advance(1);
  EXPECT_EQ(loads_, 1);
  // A later login of the SDK starts nothing more.
  context_->status("VindelLogin", "0*ok*" + std::string(40, 'd'));
  loop_.advance(PeltaVindel::GAME_START_DELAY_MS);
  EXPECT_EQ(loads_, 1);
}

TEST_F(LauncherStore, ALoginThatGivesUpAsksThePlayer) {
  launcher_->onCheckComplete();
  context_->status("VindelInit", "init");
  // The bound is inclusive: the first login may fail and then each permitted retry, so a limit of
  // 3 would take 4 failures before the player is asked.
  for (int i = 0; i <= UserProxyVindel::MAX_LOGIN_RETRIES; ++i) context_->status("VindelLogin", "未从应用服务器获取");
  ASSERT_TRUE(launcher_->errorBox());
  EXPECT_EQ(launcher_->errorBox()->title(), PeltaVindel::LOGIN_FAILED_TITLE);
  // The retries have already added to this count, so the click is measured as a difference.
  const int logins = context_->count("vindel_function_login");
  clickBox("btn_yes");
  EXPECT_EQ(context_->count("vindel_function_login"), logins + 1);
  EXPECT_FALSE(launcher_->errorBox());
  // After a yes the same number of failures brings the box back, now to be answered with no.
  for (int i = 0; i <= UserProxyVindel::MAX_LOGIN_RETRIES; ++i) context_->status("VindelLogin", "未从应用服务器获取");
  clickBox("btn_no");
  EXPECT_EQ(quits_, 1);
  EXPECT_EQ(loads_, 0);
}

TEST_F(LauncherStore, OffADeviceTheGameLoadsAtOnceAndNothingIsServed) {
  // Undoes the device set up by the constructor. With no device there is no store login to wait
  // for, so the load is counted without any advance of the clock.
  QXAppStatus::reset();
  launcher_->onCheckComplete();
  EXPECT_EQ(loads_, 1);
  EXPECT_TRUE(context_->calls.empty());
  EXPECT_FALSE(QXCenterEventDispatcher::self().hasEventListener("app_login"));
}

}  // namespace
