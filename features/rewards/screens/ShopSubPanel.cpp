/*
 * Lists the goods of the chosen tab and turns clicks on a tile into a purchase, a count popup or a
 * package view. update stores only goods ids in the list; a click finds its tile, takes the tile's
 * index into the current page and looks the goods up again by id. The list exists from
 * initializeView to closeComponent, and the methods that use it do nothing outside that time.
 */
#include "features/rewards/screens/ShopSubPanel.h"

#include <string>

#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "features/account/hud/HudMenu.h"
#include "features/rewards/QXOlympicManager.h"
#include "features/rewards/screens/ShopItemList.h"
#include "runtime/Log.h"
#include "templates/QXOlympicShopInfoTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;

namespace {
const char kStatus = 0;
constexpr std::string_view kTilePrefix = "mc_list_item_";

// Returns the nearest node, from the given one upwards, whose name begins with the tile prefix, or
// null when there is none or it is no clip. rfind with position 0 is a plain prefix test.
Clip* tileOf(Node* node) {
  for (; node != nullptr; node = node->parent())
    if (node->name().rfind(kTilePrefix, 0) == 0) return dynamic_cast<Clip*>(node);
  return nullptr;
}
}  // namespace

// Constructor and destructor are defined here, where ShopItemList is a complete type; the header
// only declares it, and unique_ptr needs the full type to delete it.
ShopSubPanel::ShopSubPanel() = default;
ShopSubPanel::~ShopSubPanel() = default;

void ShopSubPanel::registerCallBacks() {
  bus_.registerFunction(QXGlobaldef::UPDATE_BUY_BTN_STATSUS, QXFunctionId{this, &kStatus},
                        [this](const QXFunctionArgs&) { markBought(); });
}

void ShopSubPanel::removeCallBacks() { bus_.close(); }

void ShopSubPanel::initializeView() {
  if (const auto& skin = mainClip())
    if (Group* shop = SkinParts::group(*skin, "mc_shop")) {
      // shared_from_this joins the ownership the clip already has; a new shared_ptr from the raw
      // pointer would delete it a second time.
      list_ = std::make_unique<ShopItemList>(std::static_pointer_cast<Group>(shop->shared_from_this()));
      // Lets the parts inside a tile be click targets, as onMouseClick tells the buttons apart by
      // name.
      list_->listItemMouseChildren = true;
    }
  QXSubPanel::initializeView();
}

void ShopSubPanel::update(int index) {
  const QXOlympicManager* manager = QXOlympicManager::current();
  if (!list_ || manager == nullptr) return;
  auto entries = std::make_shared<ShopItemList::Entries>();
  std::string ids;
  for (const auto& goods : manager->goodsOfTab(index)) {
    entries->push_back(Value::object({{"id", goods->id}}));
    ids += (ids.empty() ? "" : ",") + std::to_string(goods->id);
  }
  list_->setData(entries);
  runtime::trace(runtime::LogLevel::Info, "[ui]shop tab " + std::to_string(index) + " lists " +
                                              std::to_string(entries->size()) + " [" + ids + "]");
}

// Quiet when the goods last bought are not on the shown page; the line is traced only if a tile
// changed.
void ShopSubPanel::markBought() {
  const QXOlympicManager* manager = QXOlympicManager::current();
  if (list_ && manager != nullptr && list_->markSoldOut(manager->lastPurchasedId()))
    runtime::trace(runtime::LogLevel::Info, "[ui]shop goods " + std::to_string(manager->lastPurchasedId()) + " sold out");
}

void ShopSubPanel::onMouseClick(Event& event) {
  QXSubPanel::onMouseClick(event);
  const std::string_view name = targetName(event);
  if (name != "btn_can_buy" && name != "btn_change" && name != "btn_goods") return;
  Clip* tile = tileOf(event.target());
  QXOlympicManager* manager = QXOlympicManager::current();
  if (tile == nullptr || !list_ || manager == nullptr) return;
  // "mc_list_item_3" gives "3", so slot 3 of the page. A tile past the end of a short page has no
  // entry and is ignored.
  const std::string index = tile->name().substr(kTilePrefix.size());
  const auto page = list_->curPageData();
  const std::size_t slot = static_cast<std::size_t>(std::stoul(index));
  if (slot >= page.size()) return;
  QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  const auto goods = registry ? registry->olympicShopInfoLoader->getValue(page[slot]["id"].toInt()) : nullptr;
  if (!goods) return;
  const Value data = Value::array({Value(goods->id)});
  if (name == "btn_goods") {
    // The picture reacts only for goods that are a package.
    if (goods->is_package != 0) HudMenu::openScreen(ComponentType::COMPONENT_ITEM_VEIW, "QXItemViewComponent", data);
  } else if (goods->type == ZERO_GOLD_SHOP) {
    manager->buyOlympicGoods(*goods);
  } else {
    HudMenu::openScreen(ComponentType::COMPONENT_BUY_ITEM_NUM, "QXBuyItemNumComponent", data);
  }
}

void ShopSubPanel::closeComponent() {
  // The list is dropped before the base closes, so a late update or purchase message finds it null
  // and returns.
  list_.reset();
  QXSubPanel::closeComponent();
}
