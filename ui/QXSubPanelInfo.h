#pragma once
// The page of one tab: its class, its skin movie and skin class, its data.
#include <functional>
#include <memory>
#include <string>

#include "runtime/amf/Value.h"

class QXSubPanel;

struct QXSubPanelInfo {
  using Factory = std::function<std::shared_ptr<QXSubPanel>()>;

  QXSubPanelInfo(Factory classRef_, std::string assetId_, std::string assetName_,
                 runtime::amf::Value data_ = runtime::amf::Value::null())
      : classRef(std::move(classRef_)), assetId(std::move(assetId_)), assetName(std::move(assetName_)),
        data(std::move(data_)) {}

  // The factory of a page class: QXSubPanelInfo::of<QXShopPage>().
  template <class T>
  static Factory of();

  Factory classRef;
  std::string assetId;
  std::string assetName;
  runtime::amf::Value data;
};
