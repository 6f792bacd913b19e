/*
 * Builds UI pieces from the shipped content bundles and checks that the names the UI code looks up
 * are there. The guide test lets two overlays build themselves and then inspects their arrows and
 * bubbles. The other test loads the shared pictures, opens an instruction panel and asks for the
 * award bar and pictures by name. A class, instance or frame label renamed in a bundle therefore
 * shows up here as a failed lookup.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/QXGlobaldef.h"
#include "tests/support/SourceFile.h"
#include "tests/ui/UiFixture.h"
#include "ui/QXGameInstructSystem.h"
#include "ui/QXGuideArrowComponent.h"
#include "ui/QXGuidePassiveComponent.h"

namespace {

using uitest::find;

// Gives the JSON text from the source tree. The tests hand it to writeSkin under a .zip name, so
// the content file itself is what gets checked.
std::string contentBundle(const std::string& name) {
  return testsupport::sourceFile("content/bundles/" + name + ".json");
}

// The shipped skins carry every class and instance name the overlays,
// panels and award bars look up, and a picture for every award kind.
class ContentSkins : public uitest::UiFixture {};

TEST_F(ContentSkins, GuideOverlaysBuildFromTheShippedSkin) {
  setPreloadRows("GuideArrow\tGuideArrow.zip\t1\t2\n");
  writeSkin("GuideArrow.zip", contentBundle("GuideArrow"));
  auto arrow = QXComponent::create<QXGuideArrowComponent>();
  // A fixed area gives the arrow something to point at, which the visibility check below relies
  // on. The passive overlay gets no source, and its visibility is not checked.
  arrow->setAreaSource([] { return QXGuideAreaInfo{100, 100, 60, 30, QXGuideAreaInfo::DOWN, "点这里", {}, {}, {}}; });
  auto passive = QXComponent::create<QXGuidePassiveComponent>();
  stage->popUpManager().addPopUp(arrow, false, runtime::display::PopUpChildList::PopUp);
  stage->popUpManager().addPopUp(passive, false, runtime::display::PopUpChildList::PopUp);
  settle();
  ASSERT_NE(arrow->arrow(), nullptr);
  ASSERT_NE(arrow->bubble()->background(), nullptr);
  EXPECT_TRUE(arrow->visible());
  // A label counts as present only when its frame number is above 0.
  for (const char* label : {"left", "right", "up", "down"}) EXPECT_GT(arrow->arrow()->frameOfLabel(label), 0) << label;
  ASSERT_NE(passive->arrow(), nullptr);
  ASSERT_NE(passive->bubble()->background(), nullptr);
  for (const char* label : {"left", "right", "up", "down"}) EXPECT_GT(passive->arrow()->frameOfLabel(label), 0) << label;
}

TEST_F(ContentSkins, InstructionPanelAndPicturesOfTheSharedSpace) {
  writeSkin("uiPictures.zip", contentBundle("uiPictures"));
  QXAssetClassLoader::load("uiPictures.zip", [](auto, auto, auto) {});
  // The load callback does nothing, so this is what lets the pictures arrive before they are asked
  // for.
  settle();
  QXGameInstructSystem::init(*stage);
  QXGameInstructSystem::showPanel({QXGlobaldef::SYSTEM_INSTRUCT_IMPOSE, "银币不足", "去征收银币", "", "前往"});
  ASSERT_TRUE(QXGameInstructSystem::hasPanel(QXGlobaldef::SYSTEM_INSTRUCT_IMPOSE));
  // The panel is reached through its button: the button's parent is then searched for the other
  // parts, so equal names elsewhere on the stage cannot satisfy the checks.
  auto* panelNode = find(*stage, "btn_func");
  ASSERT_NE(panelNode, nullptr);
  for (const char* child : {"txt_title", "txt_description", "mc_loader", "mc_func", "txt_func"})
    EXPECT_NE(find(*panelNode->parent(), child), nullptr) << child;
  auto bar = QXAssetClassLoader::getObject(&sharedSpace(), "AwardBar");
  ASSERT_NE(bar, nullptr);
  for (const char* child : {"mc_award_0", "mc_award_2", "loader_award_icon", "txt_award_name", "txt_award_times"})
    EXPECT_NE(find(*bar, child), nullptr) << child;
  // The names are stored with a prefix, so "gold" is looked up as "defaultImages_gold".
  for (const char* picture : {"gold", "silver", "energy", "crystalExp", "wishGoldenCount", "wishSilveryCount", "honour",
                              "flower", "piece"})
    EXPECT_NE(sharedSpace().picture(std::string("defaultImages_") + picture), nullptr) << picture;
}

}  // namespace
