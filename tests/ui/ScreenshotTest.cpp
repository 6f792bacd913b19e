/*
 * Renders a whole UI scene without a window, writes it to a PNG and checks three of its pixels.
 * The test writes its own skins, then opens the screen, the dialog and the warning in that order.
 * Frames run after each step, so one layer is in place before the next comes over it.
 */
#include <gtest/gtest.h>

#include <iostream>

#include "runtime/render/Canvas.h"
#include "runtime/render/Renderer.h"
#include "tests/support/TestPicture.h"
#include "tests/ui/UiFixture.h"
#include "ui/QXAlert.h"
#include "ui/QXBaseComponent.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXScrollMessage.h"

namespace {

class Backdrop : public QXBaseComponent {
 public:
  // The url and class name are set here because open creates the object itself and gives the
  // caller no earlier moment to do it.
  Backdrop() {
    setAssetUrl("screen.zip");
    setAssetName("MailPanel");
  }

 protected:
  void initializeView() override { QXCompomentManager::adjustComponentPosition(*this); }
};

class Screenshot : public uitest::UiFixture {};

// An open screen, a dialog over it and a rising warning, rendered headless.
TEST_F(Screenshot, ScreenWithAlertAndScrollingMessage) {
  writeSkin("screen.zip", R"({"classes":[{"name":"MailPanel","size":[640,400],"color":"#3a6ea5","children":[
    {"name":"txt_title","kind":"text","x":20,"y":12,"size":[300,30],"fontSize":20,"text":"邮件"},
    {"name":"mc_list","kind":"clip","x":20,"y":60,"size":[600,260],"color":"#e8e0c8"},
    {"name":"btn_close","kind":"button","x":596,"y":10,"size":[32,32],"color":"#c0392b"}]}]})");
  setPreloadRows("alert\talert.zip\t1\t2\n");
  writeSkin("alert.zip", R"({"classes":[{"name":"alert.GameAlert","size":[360,200],"alpha":0,"children":[
    {"name":"mc_systemDialog","class":"Dialog"}]},
   {"name":"Dialog","size":[360,200],"color":"#f4ecd8","children":[
    {"name":"txt_title","kind":"text","x":20,"y":12,"size":[320,30],"fontSize":18,"color":"#000000"},
    {"name":"txt_content","kind":"text","x":20,"y":60,"size":[320,60],"fontSize":16,"color":"#333333"},
    {"name":"btn_yes","kind":"button","x":60,"y":140,"size":[90,36],"color":"#2e8b57"},
    {"name":"btn_no","kind":"button","x":210,"y":140,"size":[90,36],"color":"#a83232"}]}]})");
  QXCompomentManager::open<Backdrop>("mail");
  settle();
  QXAlert::showGameAlert(QXAlert::SYSTEM_DIALOG, "提示", "确定要删除这封邮件吗？");
  settle();
  QXScrollMessage::warn("您的金币不足，请充值！");
  // Four frames, so that the picture has the warning on its way up.
  frames(4);

  runtime::render::Canvas canvas(800, 480);
  runtime::render::Renderer().renderStage(*stage, canvas, runtime::render::Quality::High);
  const auto path = testsupport::testPicturePath("ui_screenshot.png");
  ASSERT_TRUE(canvas.writePng(path.string()));
  // Alert body in the middle, over the darkened screen; the warning line below it.
  const std::uint32_t centre = canvas.pixel(400, 240);
  EXPECT_GT((centre >> 16) & 0xFF, 0xC0u);  // the dialog's light face
  // A 640x400 screen centred on 800x480 covers x 80 to 720 and y 40 to 440, so (90, 420) is in its
  // lower left corner, clear of the list and of the 360x200 dialog.
  const std::uint32_t dimmed = canvas.pixel(90, 420);
  // 0x3a is 58, and 58 * 0.3 is 17.4, so reds from 16 to 19 pass.
  EXPECT_NEAR(static_cast<double>((dimmed >> 16) & 0xFF), 0x3a * 0.3, 2);  // the screen under the dialog's veil (black at 0.7)
  // The veil darkens the channels alike, so the blue 0xa5 must stay above the red 0x3a.
  EXPECT_GT(dimmed & 0xFF, (dimmed >> 16) & 0xFF);
  const std::uint32_t bar = canvas.pixel(20, 240);
  EXPECT_EQ(bar & 0xFFFFFF, 0u);  // the letterbox area outside the screen stays black
  std::cout << "screenshot: " << path << "\n";
}

}  // namespace
