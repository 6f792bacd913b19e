#pragma once
// A paged list with selection over a list clip of a skin: "mc_list" holds the
// item clips "mc_list_item_<i>" (frames "frame_up", "frame_over",
// "frame_down", "frame_disabled"); "mc_previousBtn" and "mc_nextBtn" hold the
// page buttons; "txt_pageField" shows the page. List classes draw one entry
// in createItemContent. The data array is the caller's own, shared.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Subscription.h"
#include "runtime/amf/Value.h"
#include "runtime/display/Clip.h"

class QXTileList {
 public:
  using Entries = std::vector<runtime::amf::Value>;
  using ClickFn = std::function<void(const runtime::amf::Value& entry)>;
  using PageFn = std::function<void()>;

  // Sort options, as the sort of arrays takes them.
  static constexpr int CASEINSENSITIVE = 1;
  static constexpr int DESCENDING = 2;
  static constexpr int NUMERIC = 16;

  explicit QXTileList(std::shared_ptr<runtime::display::Group> listClip, ClickFn clickCallBack = {},
                      PageFn pageCallBack = {});
  virtual ~QXTileList();
  QXTileList(const QXTileList&) = delete;
  QXTileList& operator=(const QXTileList&) = delete;

  // Pages the array and draws; null is ignored.
  void setData(std::shared_ptr<Entries> data);
  const std::shared_ptr<Entries>& data() const { return data_; }
  void sortOn(std::vector<std::string> names, int options = 0);
  void addItem(const runtime::amf::Value& entry);
  std::optional<Entries> removeItem(const runtime::amf::Value& entry);
  void updateItem(const runtime::amf::Value& entry);
  runtime::amf::Value getItemData(int index = 0) const;
  int pageOfData(const runtime::amf::Value& entry) const;
  int indexOfData(const runtime::amf::Value& entry) const;
  void gotoPage(int index);
  void downItem(const runtime::amf::Value& entry);
  void clearList();
  void enableListItem(const runtime::amf::Value& entry, bool enabled = false);
  void hidePageButtons();
  void openPageButtons();
  bool visible() const;
  void setVisible(bool v);
  int curPage() const { return curPage_; }
  Entries curPageData() const;
  int pageCount() const { return static_cast<int>(pages_.size()); }
  const std::optional<runtime::amf::Value>& selectedData() const { return selectedData_; }
  runtime::display::Clip* currentClickItem() const { return currentClickItem_; }

  bool listItemMouseChildren = false;

 protected:
  virtual void createItemContent(const runtime::amf::Value& /*entry*/, runtime::display::Clip& /*item*/) {}
  void updateListItems(const Entries& page);
  const std::shared_ptr<runtime::display::Group>& listClip() const { return listClip_; }

 private:
  void paging();
  void setButtons();
  void onMouseClick(runtime::display::Event& event);
  void onListClick(runtime::display::Event& event);
  void onListHover(runtime::display::Event& event, bool over);
  void onTipOver(runtime::display::Event& event);
  std::vector<runtime::display::Clip*> items() const;
  runtime::display::Clip* itemOf(runtime::display::Node* node) const;

  std::shared_ptr<runtime::display::Group> listClip_;
  runtime::display::Group* list_ = nullptr;
  int pageSize_ = 1;
  ClickFn clickCallBack_;
  PageFn pageCallBack_;
  std::shared_ptr<Entries> data_;
  std::vector<Entries> pages_;
  int curPage_ = 0;
  int previousPageCount_ = 0;
  std::vector<std::string> sortNames_;
  int sortOptions_ = 0;
  std::optional<runtime::amf::Value> selectedData_;
  runtime::display::Clip* currentClickItem_ = nullptr;
  std::vector<runtime::Subscription> listeners_;
};
