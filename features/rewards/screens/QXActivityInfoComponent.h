#pragma once
// The activity screen ("componentActivityInfo", skin "ActivityPanel"): the
// activities listed now (QXActivityInfoManager) paged over mc_activity_list,
// each slot with its name, text and icon; the screen's own mc_loader shows
// the content picture of the first activity, and of a slot whose
// btn_activity is pressed. An empty list leaves the holder empty.
// btn_close below manor level 20 first closes the novice login-award and
// VIP screens, which may have opened it.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/amf/Value.h"
#include "ui/QXBaseComponent.h"

class QXPageController;
class QXUserInfo;

class QXActivityInfoComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "ActivityPanel";
  static constexpr std::int32_t NOVICE_LEVEL = 20;

  explicit QXActivityInfoComponent(QXUserInfo* account);
  ~QXActivityInfoComponent() override;

  std::size_t listed() const { return entries_.size(); }
  // The content picture's path shown now ("" when none).
  const std::string& contentPicture() const { return contentPicture_; }

 protected:
  void removeCallBacks() override;
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void showContent(const runtime::amf::Value& entry);

  QXUserInfo* account_;
  std::vector<runtime::amf::Value> entries_;
  std::unique_ptr<QXPageController> pages_;
  std::string contentPicture_;
};
