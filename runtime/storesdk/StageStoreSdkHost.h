#pragma once
// The store SDK stand-in's host in a program with a loop and a stage: HTTP
// on the loop, dialogs from the skin classes of `skins` as modal pop-ups,
// centred in the game area. One dialog at a time.
#include <memory>

#include "runtime/Http.h"
#include "runtime/Subscription.h"
#include "runtime/storesdk/StoreSdkHost.h"

namespace runtime {
class Loop;
namespace assets {
class ClassSpace;
}
namespace display {
class Node;
class Stage;
}  // namespace display
}  // namespace runtime

namespace runtime::storesdk {

class StageStoreSdkHost : public StoreSdkHost {
 public:
  StageStoreSdkHost(Loop& loop, std::shared_ptr<display::Stage> stage,
                    std::shared_ptr<const assets::ClassSpace> skins);
  ~StageStoreSdkHost() override;

  void post(std::function<void()> fn) override;
  void get(const std::string& url, std::function<void(long status, const std::string& body)> done) override;
  void showDialog(const Dialog& dialog, std::function<void(const std::string& button)> answer) override;
  void closeDialog() override;

  // The dialog shown now, or null.
  const std::shared_ptr<display::Node>& shownDialog() const { return shown_; }

 private:
  Loop& loop_;
  HttpClient http_;
  std::shared_ptr<display::Stage> stage_;
  std::shared_ptr<const assets::ClassSpace> skins_;
  std::shared_ptr<display::Node> shown_;
  std::vector<Subscription> buttons_;
};

}  // namespace runtime::storesdk
