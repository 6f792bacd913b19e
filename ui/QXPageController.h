#pragma once
// The lighter pager: pages a copy of the caller's entries over the item clips
// "mc_list_item_<i>" of "mc_list", calls the update callback for every shown
// item clip (and the select callback for the selected entry's), keeps
// "btn_previousPage" and "btn_nextPage" enabled or disabled and writes
// "txt_pageInfo". Pages count from 1.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/Subscription.h"
#include "runtime/amf/Value.h"
#include "runtime/display/Group.h"

class QXPageController {
 public:
  using ItemFn = std::function<void(runtime::display::Node& item, const runtime::amf::Value& entry)>;

  static constexpr int FIRST_PAGE = 1;
  static constexpr std::string_view ITEM_DATA_NAME = "itemData";
  static constexpr std::string_view ITEM_LIST_NAME = "mc_list";
  static constexpr std::string_view ITEM_NAME_PREFIX = "mc_list_item_";
  static constexpr std::string_view PREVIOUS_PAGE_NAME = "btn_previousPage";
  static constexpr std::string_view NEXT_PAGE_NAME = "btn_nextPage";
  static constexpr std::string_view PAGE_INFO_NAME = "txt_pageInfo";

  QXPageController(std::shared_ptr<runtime::display::Group> skin, ItemFn updateFun);

  void update(const std::vector<runtime::amf::Value>& entries);
  void refresh();
  bool previousPage();
  bool nextPage();
  void setCurrentPage(int page);
  void setSelectFun(ItemFn selectFun) { selectFun_ = std::move(selectFun); }
  void setSelectData(runtime::amf::Value entry);
  runtime::amf::Value getItemData(const runtime::display::Node& item) const;
  int getItemDataIndex(const runtime::display::Node& item) const;
  void hidePageInfo();
  void openPageInfo();
  int getCurrentPage() const { return currentPage_; }
  int getPageSize() const { return pageSize_; }
  int getPageNumber() const { return pageNumber_; }
  int getDataNumber() const { return static_cast<int>(entries_.size()); }
  void destroy();

 private:
  int indexOfEntry(const runtime::amf::Value& entry) const;
  void draw();
  void onClick(runtime::display::Event& event);
  runtime::display::Node* child(std::string_view name) const;

  std::shared_ptr<runtime::display::Group> skin_;
  int pageSize_ = 1;
  int currentPage_ = FIRST_PAGE;
  int pageNumber_ = 1;
  std::vector<runtime::amf::Value> entries_;
  std::optional<runtime::amf::Value> selected_;
  ItemFn updateFun_;
  ItemFn selectFun_;
  runtime::Subscription click_;
};
