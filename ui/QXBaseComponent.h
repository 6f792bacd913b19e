#pragma once
// The common screen: names one skin class, which becomes the main clip when
// the skin arrives; "assetLoadComplete" announces it and initializeView()
// lets the concrete screen fill it.
#include <string>
#include <string_view>

#include "ui/QXComponent.h"

class QXBaseComponent : public QXComponent {
 public:
  static constexpr std::string_view ASSET_LOAD_COMPLETE = "assetLoadComplete";

  const std::string& assetName() const { return assetName_; }
  void setAssetName(std::string name) { assetName_ = std::move(name); }

 protected:
  void loadCompleteHandler() override;
  // Called once the main clip is in place; overrides call the base.
  virtual void initializeView() {}

 private:
  std::string assetName_;
};
