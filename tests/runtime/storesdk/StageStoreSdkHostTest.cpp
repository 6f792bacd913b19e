// The stand-in's dialogs on a stage: a modal pop-up with its texts, whose
// button answers once and closes it; one dialog at a time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Loop.h"
#include "runtime/assets/Bundle.h"
#include "runtime/assets/BundleBuilder.h"
#include "runtime/assets/ClassSpace.h"
#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"
#include "runtime/storesdk/StageStoreSdkHost.h"

namespace {

using runtime::display::Event;
using runtime::display::EventType;

constexpr const char* kDialogs = R"({"classes":[{"name":"StorePayDialog","size":[420,220],"children":[
  {"name":"txt_title","kind":"text","x":20,"y":14,"size":[380,30],"text":""},
  {"name":"txt_content","kind":"text","x":20,"y":60,"size":[380,70],"text":""},
  {"name":"btn_store_pay","kind":"button","x":60,"y":150,"size":[130,46],"label":"pay"},
  {"name":"btn_store_cancel","kind":"button","x":230,"y":150,"size":[130,46],"label":"cancel"}]}]})";

class StoreDialogs : public ::testing::Test {
 protected:
  StoreDialogs() {
    const auto zip = runtime::assets::bundleToZip(runtime::assets::buildBundle(kDialogs));
    skins->add(*runtime::assets::readBundle(zip).bundle);
  }
  void press(const char* name) {
    auto* group = host.shownDialog()->asGroup();
    ASSERT_NE(group, nullptr);
    runtime::display::Node* button = group->childByName(name);
    ASSERT_NE(button, nullptr);
    Event click(EventType::Click);
    stage->dispatch(*button, click);
    loop.advance(0);
  }

  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  std::shared_ptr<runtime::display::Stage> stage = runtime::display::Stage::make();
  std::shared_ptr<runtime::assets::ClassSpace> skins = std::make_shared<runtime::assets::ClassSpace>();
  runtime::storesdk::StageStoreSdkHost host{loop, stage, skins};
  std::vector<std::string> answers;
};

TEST_F(StoreDialogs, AButtonAnswersOnceAndTheDialogGoes) {
  host.showDialog({"StorePayDialog", "T", "pay 50", {"btn_store_pay", "btn_store_cancel"}},
                  [this](const std::string& b) { answers.push_back(b); });
  ASSERT_TRUE(host.shownDialog());
  EXPECT_TRUE(stage->popUpManager().contains(*host.shownDialog()));
  auto* content = dynamic_cast<runtime::display::TextBox*>(host.shownDialog()->asGroup()->childByName("txt_content"));
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->text(), "pay 50");
  EXPECT_EQ(host.shownDialog()->x(), (800 - 420) / 2);
  auto shown = host.shownDialog();
  press("btn_store_cancel");
  EXPECT_EQ(answers, std::vector<std::string>{"btn_store_cancel"});
  EXPECT_FALSE(host.shownDialog());
  EXPECT_FALSE(stage->popUpManager().contains(*shown));
}

TEST_F(StoreDialogs, AMissingSkinAnswersWithTheLastButton) {
  host.showDialog({"StoreExitDialog", "", "", {"btn_store_exit", "btn_store_back"}},
                  [this](const std::string& b) { answers.push_back(b); });
  EXPECT_FALSE(host.shownDialog());
  loop.advance(0);
  EXPECT_EQ(answers, std::vector<std::string>{"btn_store_back"});
}

}  // namespace
