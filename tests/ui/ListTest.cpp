/*
 * Runs QXTileList and QXPageController on skins built from JSON and checks what a player would
 * see: frames, visible items, page text and callbacks. Each fixture writes the skin, opens a
 * screen on it, lets the load settle and then builds its list or pager on the screen's main clip,
 * which arrives with the skin. Tests hand in data, click or move the pointer, and read the clips
 * back by name. QXTileList counts pages from 0, QXPageController from 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Button.h"
#include "runtime/display/TextBox.h"
#include "tests/ui/UiFixture.h"
#include "ui/QXBaseComponent.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXPageController.h"
#include "ui/QXTileList.h"
#include "ui/QXUiContext.h"

namespace {

using runtime::amf::Value;
using runtime::display::Clip;
using uitest::find;

// The fixtures look children up by these names. Page size follows the mc_list_item_N children:
// four in ItemList, three in PItemList. A PageBtn is a clip with frame labels around an inner btn,
// while PagerPanel has bare buttons, so the two fixtures check the disabled state differently.
constexpr const char* kListSkin = R"({"classes":[
 {"name":"Item","frames":4,"size":[80,60],"color":"#446688",
  "labels":{"frame_up":1,"frame_over":2,"frame_down":3,"frame_disabled":4}},
 {"name":"ItemList","size":[360,60],"alpha":0,"children":[
  {"name":"mc_list_item_0","class":"Item","x":0},{"name":"mc_list_item_1","class":"Item","x":90},
  {"name":"mc_list_item_2","class":"Item","x":180},{"name":"mc_list_item_3","class":"Item","x":270}]},
 {"name":"PageBtn","frames":2,"size":[40,30],"labels":{"frame_normal":1,"frame_disabled":2},
  "children":[{"name":"btn","kind":"button","size":[40,30]}]},
 {"name":"ListPanel","size":[400,200],"color":"#202830","children":[
  {"name":"mc_list","class":"ItemList","x":20,"y":20},
  {"name":"mc_previousBtn","class":"PageBtn","x":20,"y":120},
  {"name":"mc_nextBtn","class":"PageBtn","x":320,"y":120},
  {"name":"txt_pageField","kind":"text","x":160,"y":120,"size":[80,30]},
  {"name":"mc_confirmBtn","class":"PageBtn","x":20,"y":160},
  {"name":"mc_closeBtn","class":"PageBtn","x":320,"y":160}]},
 {"name":"PItem","size":[80,60],"color":"#668844"},
 {"name":"PItemList","size":[270,60],"alpha":0,"children":[
  {"name":"mc_list_item_0","class":"PItem","x":0},{"name":"mc_list_item_1","class":"PItem","x":90},
  {"name":"mc_list_item_2","class":"PItem","x":180}]},
 {"name":"PagerPanel","size":[400,200],"color":"#302820","children":[
  {"name":"mc_list","class":"PItemList","x":20,"y":20},
  {"name":"btn_previousPage","kind":"button","x":20,"y":120,"size":[40,30]},
  {"name":"btn_nextPage","kind":"button","x":320,"y":120,"size":[40,30]},
  {"name":"txt_pageInfo","kind":"text","x":160,"y":120,"size":[80,30]}]}]})";

class SkinScreen : public QXBaseComponent {
 public:
  explicit SkinScreen(std::string className = "ListPanel") {
    setAssetUrl("lists.zip");
    setAssetName(std::move(className));
  }

 protected:
  void initializeView() override { QXCompomentManager::adjustComponentPosition(*this); }
};

// Keeps the id of each entry drawn, in drawing order. Nothing empties drawn by itself, so a test
// that wants a single drawing clears it first.
class DrawingList : public QXTileList {
 public:
  using QXTileList::QXTileList;
  std::vector<int> drawn;

 protected:
  void createItemContent(const Value& entry, Clip&) override { drawn.push_back(entry["id"].toInt()); }
};

// Each call builds a new object, so two calls with the same id look equal but are different
// entries to the list. A lookup has to use a Value taken from the data.
Value entry(int id) { return Value::object({{"id", Value(id)}, {"name", Value("n" + std::to_string(id))}}); }
// Ids start at 1: entries(5) has id 5 at index 4. The array is shared with the list, which removes
// entries from it in place.
std::shared_ptr<QXTileList::Entries> entries(int n) {
  auto out = std::make_shared<QXTileList::Entries>();
  for (int i = 1; i <= n; ++i) out->push_back(entry(i));
  return out;
}

class TileLists : public uitest::UiFixture {
 protected:
  // The skin must be written before the screen asks for it, and the list can only be built after
  // settle, when mainClip is there.
  TileLists() {
    writeSkin("lists.zip", kListSkin);
    screen = QXCompomentManager::open<SkinScreen>("list");
    settle();
    list = std::make_unique<DrawingList>(
        screen->mainClip(), [this](const Value& e) { clicked.push_back(e["id"].toInt()); }, [this] { ++pageChanges; });
  }
  Clip& item(int i) { return dynamic_cast<Clip&>(*find(*screen->mainClip(), "mc_list_item_" + std::to_string(i))); }
  Clip& button(const char* name) { return dynamic_cast<Clip&>(*find(*screen->mainClip(), name)); }
  std::string pageText() {
    return dynamic_cast<runtime::display::TextBox&>(*find(*screen->mainClip(), "txt_pageField")).htmlText();
  }
  std::string shown() {
    std::string out;
    for (int i = 0; i < 4; ++i) out += item(i).visible() ? "x" : "-";
    return out;
  }
  // The clip called holder only carries the frames; the part that takes clicks is its child btn.
  void clickPageButton(const char* holder) { click(*dynamic_cast<runtime::display::Group&>(button(holder)).childByName("btn")); }

  std::shared_ptr<SkinScreen> screen;
  // Declared after screen, so it is destroyed while the fixture still holds the screen.
  std::unique_ptr<DrawingList> list;
  std::vector<int> clicked;
  int pageChanges = 0;
};

TEST_F(TileLists, PagingByCase) {
  struct Case {
    int count;
    std::string text;
    std::string firstPage;
    std::string prev, next;
  };
  // Pages are the entry count divided by four, rounded up: 5 gives 2, and 8 gives 2 rather than 3.
  // One list serves all the cases, so each setData also has to replace the state left by the one
  // before.
  const Case cases[] = {{0, "<b>0/0</b>", "----", "frame_disabled", "frame_disabled"},
                        {3, "<b>1/1</b>", "xxx-", "frame_disabled", "frame_disabled"},
                        {5, "<b>1/2</b>", "xxxx", "frame_disabled", "frame_normal"},
                        {8, "<b>1/2</b>", "xxxx", "frame_disabled", "frame_normal"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    list->setData(entries(c.count));
    EXPECT_EQ(pageText(), c.text);
    EXPECT_EQ(shown(), c.firstPage);
    EXPECT_EQ(button("mc_previousBtn").currentLabel(), c.prev);
    EXPECT_EQ(button("mc_nextBtn").currentLabel(), c.next);
  }
}

TEST_F(TileLists, PageButtonsTurnPagesAndTheLastPageIsPadded) {
  list->setData(entries(5));
  clickPageButton("mc_nextBtn");
  EXPECT_EQ(list->curPage(), 1);
  EXPECT_EQ(pageChanges, 1);
  EXPECT_EQ(pageText(), "<b>2/2</b>");
  EXPECT_EQ(shown(), "x---");
  // Page 1 of five entries holds only the fifth, so three nulls fill it up to the grid size. The
  // size is asserted first because the next line reads index 3.
  const auto page = list->curPageData();
  ASSERT_EQ(page.size(), 4u);
  EXPECT_TRUE(page[1].isNull() && page[2].isNull() && page[3].isNull());
  clickPageButton("mc_nextBtn");  // disabled now
  EXPECT_EQ(pageChanges, 1);
  clickPageButton("mc_previousBtn");
  EXPECT_EQ(list->curPage(), 0);
  EXPECT_EQ(pageChanges, 2);
}

TEST_F(TileLists, RemovalMovesOffAVanishedPageOnly) {
  auto data = entries(6);
  list->setData(data);
  list->gotoPage(1);
  // Copied out before any removal, since removeItem shrinks this same array and index 5 would be
  // gone.
  const Value sixth = (*data)[5], fifth = (*data)[4];
  ASSERT_TRUE(list->removeItem(sixth).has_value());
  EXPECT_EQ(list->curPage(), 1);  // five entries: still two pages
  ASSERT_TRUE(list->removeItem(fifth).has_value());
  EXPECT_EQ(list->curPage(), 0);  // the last page went
  EXPECT_EQ(data->size(), 4u);    // the caller's own array
  EXPECT_FALSE(list->removeItem(entry(99)).has_value());
  list->setData(entries(8));
  list->gotoPage(1);
  auto seven = entries(7);
  list->setData(seven);  // same page count keeps the page
  EXPECT_EQ(list->curPage(), 1);
  // indexOfData gives the position within the page, not in the array: index 5 is page 5 / 4 = 1,
  // position 5 % 4 = 1.
  EXPECT_EQ(list->indexOfData((*seven)[5]), 1);
  EXPECT_EQ(list->pageOfData((*seven)[5]), 1);
  EXPECT_EQ(list->indexOfData(entry(99)), -1);
}

// Entries are found as themselves, as the game's strict equality does: an
// equal-looking entry is another one, numbers are equal whatever their type.
TEST_F(TileLists, EntriesAreTheEntriesThemselves) {
  // Two separate objects with id 1 come first, so a search by content would stop at index 0.
  // Copying a Value keeps its identity, so second is still found.
  auto data = std::make_shared<QXTileList::Entries>(QXTileList::Entries{entry(1), entry(1), entry(2)});
  list->setData(data);
  const Value second = (*data)[1];
  EXPECT_EQ(list->indexOfData(second), 1);
  EXPECT_EQ(list->pageOfData(second), 0);
  EXPECT_EQ(list->indexOfData(entry(1)), -1);  // equal fields, not an entry of the list
  list->downItem(second);
  EXPECT_EQ(item(0).currentLabel(), "frame_up");
  EXPECT_EQ(item(1).currentLabel(), "frame_down");
  list->enableListItem(second, false);
  EXPECT_EQ(item(0).currentLabel(), "frame_up");
  EXPECT_EQ(item(1).currentLabel(), "frame_disabled");
  ASSERT_TRUE(list->removeItem(second).has_value());
  ASSERT_EQ(data->size(), 2u);
  EXPECT_EQ((*data)[1]["id"].toInt(), 2);  // the first of the two equal ones stays
  EXPECT_EQ(list->indexOfData((*data)[0]), 0);

  // Numbers: an int entry is the same number held as a double.
  auto numbers = std::make_shared<QXTileList::Entries>(QXTileList::Entries{Value(7), Value(3)});
  list->setData(numbers);
  EXPECT_EQ(list->indexOfData(Value(3.0)), 1);
  EXPECT_TRUE(list->removeItem(Value(7.0)).has_value());
  EXPECT_EQ(numbers->size(), 1u);
}

TEST_F(TileLists, SelectionHoverAndDisabledItems) {
  list->setData(entries(4));
  click(item(1));
  // Item 1 shows the second entry, id 2, and keeps frame_down after the release as its selection
  // mark.
  EXPECT_EQ(clicked, std::vector<int>{2});
  EXPECT_EQ(item(1).currentLabel(), "frame_down");
  EXPECT_EQ(item(0).currentLabel(), "frame_up");
  EXPECT_EQ(list->currentClickItem(), &item(1));

  const auto shownData = list->data();
  list->enableListItem((*shownData)[2], false);
  click(item(2));  // disabled: nothing called, no frame changed
  EXPECT_EQ(clicked, std::vector<int>{2});
  EXPECT_EQ(item(1).currentLabel(), "frame_down");
  EXPECT_EQ(item(2).currentLabel(), "frame_disabled");

  // The centre is found in the item's own coordinates, then converted, because pointerMove takes
  // stage positions.
  const auto box = item(3).bounds(nullptr);
  const auto p = item(3).localToGlobal({box.width / 2, box.height / 2});
  stage->pointerMove(p.x, p.y);
  EXPECT_EQ(item(3).currentLabel(), "frame_over");
  stage->pointerMove(1, 1);
  EXPECT_EQ(item(3).currentLabel(), "frame_up");

  stage->pointerDown(1, 1);  // focus leaves the list: the marks go
  stage->pointerUp(1, 1);
  EXPECT_EQ(item(1).currentLabel(), "frame_up");
  EXPECT_EQ(item(2).currentLabel(), "frame_disabled");

  auto eight = entries(8);
  list->setData(eight);
  // Index 6 is on page 1 while page 0 is shown. Item 2, disabled above, is back at frame_up too,
  // so that state does not pass on to new data.
  list->downItem((*eight)[6]);  // on the other page: every shown item unselected
  for (int i = 0; i < 4; ++i) EXPECT_EQ(item(i).currentLabel(), "frame_up");
}

TEST_F(TileLists, TooltipButtonsAndTheEndOfTheList) {
  std::vector<std::string> tips;
  int hidden = 0;
  // The list was built before these were set, so it has to look the callbacks up when a tip is
  // due, not at construction.
  QXUiContext::current().showTextTip = [&](const std::string& text) { tips.push_back(text); };
  QXUiContext::current().hideTip = [&] { ++hidden; };
  auto pointAt = [this](runtime::display::Node& node) {
    const auto box = node.bounds(nullptr);
    const auto p = node.localToGlobal({box.x + box.width / 2, box.y + box.height / 2});
    stage->pointerMove(p.x, p.y);
  };
  pointAt(*dynamic_cast<runtime::display::Group&>(button("mc_confirmBtn")).childByName("btn"));
  pointAt(*dynamic_cast<runtime::display::Group&>(button("mc_closeBtn")).childByName("btn"));
  EXPECT_EQ(tips, (std::vector<std::string>{"confirmAdornment", "undo"}));  // keys: no table in this run
  EXPECT_GE(hidden, 1);

  list->setData(entries(4));
  auto clip = screen->mainClip();
  QXCompomentManager::close("list");  // the list clip leaves the stage with its screen
  list->clearList();
  list->setData(entries(2));  // ignored: the list is done with
  EXPECT_TRUE(clicked.empty());
  // Two entries would have hidden item 3. It is still visible from the four set earlier, so the
  // later setData drew nothing.
  EXPECT_EQ(dynamic_cast<Clip&>(*find(*clip, "mc_list_item_3")).visible(), true);
}

TEST_F(TileLists, SortOnActsAtTheNextPaging) {
  auto data = entries(3);
  list->setData(data);
  // Only the order is remembered here: the array still starts with id 1 right after, and the next
  // setData draws 3, 2, 1.
  list->sortOn({"id"}, QXTileList::NUMERIC | QXTileList::DESCENDING);
  EXPECT_EQ((*data)[0]["id"].toInt(), 1);
  list->drawn.clear();
  list->setData(data);
  EXPECT_EQ(list->drawn, (std::vector<int>{3, 2, 1}));
}

class PageControllers : public uitest::UiFixture {
 protected:
  PageControllers() {
    writeSkin("lists.zip", kListSkin);
    screen = QXCompomentManager::open("pager", [] { return QXComponent::create<SkinScreen>("PagerPanel"); });
    settle();
    pager = std::make_unique<QXPageController>(screen->mainClip(), [this](runtime::display::Node&, const Value& e) {
      updated.push_back(e.toInt());
    });
    pager->setSelectFun([this](runtime::display::Node&, const Value& e) { selected.push_back(e.toInt()); });
  }
  static std::vector<Value> numbers(int n) {
    std::vector<Value> out;
    for (int i = 1; i <= n; ++i) out.emplace_back(i);
    return out;
  }
  runtime::display::Button& button(const char* name) {
    return dynamic_cast<runtime::display::Button&>(*find(*screen->mainClip(), name));
  }
  std::string info() { return dynamic_cast<runtime::display::TextBox&>(*find(*screen->mainClip(), "txt_pageInfo")).text(); }
  std::string shown() {
    std::string out;
    for (int i = 0; i < 3; ++i) out += find(*screen->mainClip(), "mc_list_item_" + std::to_string(i))->visible() ? "x" : "-";
    return out;
  }
  std::shared_ptr<QXComponent> screen;
  std::unique_ptr<QXPageController> pager;
  std::vector<int> updated, selected;
};

TEST_F(PageControllers, UpdateByCase) {
  struct Case {
    int count;
    std::string info, shown;
    bool prev, next;
  };
  // Seven entries at three a page make 3 pages. An empty list reads 1/1 here, where the tile list
  // shows 0/0.
  const Case cases[] = {{0, "1/1", "---", false, false}, {2, "1/1", "xx-", false, false}, {7, "1/3", "xxx", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    pager->update(numbers(c.count));
    EXPECT_EQ(info(), c.info);
    EXPECT_EQ(shown(), c.shown);
    EXPECT_EQ(button("btn_previousPage").enabled(), c.prev);
    EXPECT_EQ(button("btn_nextPage").enabled(), c.next);
    EXPECT_EQ(button("btn_nextPage").filters().empty(), c.next);  // black and white when disabled
  }
}

TEST_F(PageControllers, ButtonsClampingAndShrinking) {
  pager->update(numbers(7));
  click(button("btn_nextPage"));
  click(button("btn_nextPage"));
  EXPECT_EQ(pager->getCurrentPage(), 3);
  EXPECT_EQ(shown(), "x--");
  click(button("btn_nextPage"));  // disabled on the last page
  EXPECT_EQ(pager->getCurrentPage(), 3);
  // Four entries make two pages, so page 3 no longer exists and the pager falls back to 2.
  pager->update(numbers(4));
  EXPECT_EQ(pager->getCurrentPage(), 2);
  EXPECT_EQ(info(), "2/2");
  pager->setCurrentPage(0);
  EXPECT_EQ(pager->getCurrentPage(), 1);
  EXPECT_EQ(info(), "2/2");  // drawn only at the next drawing
  pager->setCurrentPage(99);
  EXPECT_EQ(pager->getCurrentPage(), 2);
  // One step back is possible from page 2, so two cannot both succeed; && makes the second call
  // only if the first returned true.
  EXPECT_FALSE(pager->previousPage() && pager->previousPage());
}

TEST_F(PageControllers, SelectionOnAnotherPageAndOwnCopy) {
  std::vector<Value> mine = numbers(7);
  pager->update(mine);
  // 5 is at index 4, on the second page, so the select callback waits until nextPage draws 4, 5
  // and 6.
  pager->setSelectData(Value(5));
  EXPECT_TRUE(selected.empty());
  pager->nextPage();
  EXPECT_EQ(selected, std::vector<int>{5});
  mine[3] = Value(40);
  updated.clear();
  pager->refresh();
  EXPECT_EQ(updated, (std::vector<int>{4, 5, 6}));  // the change shows only after the next update
  pager->update(mine);
  EXPECT_EQ(updated.back(), 6);
  // updated holds 4, 5, 6 from the refresh, then 40, 5, 6: the update kept page 2, so index 3 is
  // its first item.
  EXPECT_EQ(updated[3], 40);
  auto* item = find(*screen->mainClip(), "mc_list_item_0");
  // Counted over all the data from 0: (2 - 1) * 3 + 0 = 3.
  EXPECT_EQ(pager->getItemDataIndex(*item), 3);
}

// The selected entry is found as itself: of two equal-looking entries only
// the one selected is marked.
TEST_F(PageControllers, TheSelectedEntryIsTheEntryItself) {
  const std::vector<Value> twins{Value::object({{"n", Value(1)}}), Value::object({{"n", Value(1)}})};
  std::vector<int> marked;
  // The twins hold the same value, so the callback records the data index, the one thing that
  // tells them apart.
  pager->setSelectFun([&](runtime::display::Node& item, const Value&) { marked.push_back(pager->getItemDataIndex(item)); });
  pager->update(twins);
  pager->setSelectData(twins[1]);  // draws at once
  EXPECT_EQ(marked, std::vector<int>{1});
}

}  // namespace
