/*
 * Draws one goods tile from its table row and can later turn a shown tile to sold out without
 * drawing the list again. createItemContent asks the shop manager whether the goods can be bought
 * now and uses that one answer for both the buy clip and limitText. markSoldOut sets the same two
 * parts to the same sold-out look.
 */
#include "features/rewards/screens/ShopItemList.h"

#include <string>

#include "battle/objects/UIAssetLoader.h"
#include "core/QXGlobaldef.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "features/rewards/QXOlympicManager.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXOlympicShopInfoTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXUiFunction.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::TextBox;

namespace {
// The text is put into the markup as it is, so any tags in it take effect.
std::string coloured(const std::string& text, std::string_view colour) {
  return "<font color='" + std::string(colour) + "'><b>" + text + "</b></font>";
}
constexpr std::string_view kGreen = "#0f7e0c";
constexpr std::string_view kRed = "#d75555";

void setHtml(Clip& tile, std::string_view name, const std::string& html) {
  if (TextBox* box = SkinParts::field(tile, name)) box->setHtmlText(html);
}
Clip* clipIn(Clip& tile, std::string_view name) { return dynamic_cast<Clip*>(tile.childByName(name)); }
}  // namespace

// The order of the tests decides the text. Goods paid in warrior pieces show the piece text
// whatever their limit, and a limit of -1 reads as unlimited before buyable is looked at.
// Otherwise goods with a day limit of 3 show "limitBuyTimes" filled with 3 while buyable, and
// "noBuy" in red once not. The number is the day's whole limit, not what is left.
std::string ShopItemList::limitText(const QXOlympicShopInfoTemplate& goods, bool buyable) {
  const auto msg = [](std::string_view key) { return QXGlobalFunction::getLocalMessage(key); };
  if (goods.currency == QXOlympicManager::WARRIOR_PIECE_BUY) return coloured(msg("needWarriorPiece"), kGreen);
  if (goods.day_buy_limit == -1) return coloured(msg("wuxian"), kGreen);
  if (!buyable) return coloured(msg("noBuy"), kRed);
  const std::string limit[] = {std::to_string(goods.day_buy_limit)};
  return coloured(QXGlobalFunction::replaceParameters(msg("limitBuyTimes"), limit), kGreen);
}

// Relies on tile "mc_list_item_i" showing entry i of the current page. Goods on another page are
// not found and give false.
bool ShopItemList::markSoldOut(std::int32_t goodsId) {
  auto* rows = listClip() ? SkinParts::group(*listClip(), "mc_list") : nullptr;
  if (rows == nullptr) return false;
  const Entries page = curPageData();
  bool marked = false;
  for (std::size_t i = 0; i < page.size(); ++i) {
    auto* tile = dynamic_cast<Clip*>(rows->childByName("mc_list_item_" + std::to_string(i)));
    // The loop goes on after a match, so goods listed twice on the page are marked in both tiles.
    if (tile == nullptr || page[i]["id"].toInt() != goodsId) continue;
    if (Clip* buy = clipIn(*tile, "mc_buy_googds")) buy->gotoAndStop("frame_disable");
    setHtml(*tile, "txt_limit_count", coloured(QXGlobalFunction::getLocalMessage("noBuy"), kRed));
    marked = true;
  }
  return marked;
}

void ShopItemList::createItemContent(const Value& entry, Clip& tile) {
  QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  const auto goods = registry && registry->olympicShopInfoLoader ? registry->olympicShopInfoLoader->getValue(entry["id"].toInt())
                                                                 : nullptr;
  const QXOlympicManager* manager = QXOlympicManager::current();
  // Without the row or the manager the tile is left as it was.
  if (!goods || manager == nullptr) return;
  const bool buyable = manager->isInOlympicActivityTime(*goods);
  if (auto* holder = SkinParts::group(tile, "mc_loader"))
    UIAssetLoader::load(*holder, QXGlobalFunction::getDirectoryVersion(QXGlobaldef::ITEM_ASSETS_ID, goods->assets_id,
                                                                       QXGlobaldef::ASSET_TYPE_GIF));
  setHtml(tile, "txt_goods_name", coloured(goods->name.value_or(""), QXGlobalFunction::getItemColor(goods->quality)));
  setHtml(tile, "txt_desc", QXUiFunction::boldText(goods->description.value_or("")));
  if (TextBox* time = SkinParts::field(tile, "txt_time")) {
    time->setText("");
    time->setVisible(false);
  }
  Clip* buy = clipIn(tile, "mc_buy_googds");
  if (buy != nullptr) {
    // Buy and change buttons are first put in their usual state, buy shown and change hidden; only
    // the warrior-piece branch below swaps them. A tile drawn before with other goods is thus set
    // right too.
    buy->setVisible(true);
    buy->gotoAndStop(buyable ? "frame_able" : "frame_disable");
  }
  auto* change = tile.childByName("btn_change");
  if (change != nullptr) change->setVisible(false);
  if (Clip* currency = clipIn(tile, "mc_currency")) {
    if (goods->currency == QXOlympicManager::GOLD_BUY) {
      currency->gotoAndStop("frame_coin");
    } else if (goods->currency == QXOlympicManager::WARRIOR_PIECE_BUY) {
      currency->gotoAndStop("frame_piece");
      if (buy != nullptr) buy->setVisible(false);
      if (change != nullptr) change->setVisible(true);
    } else {
      // Any currency other than gold or warrior pieces is shown as silver.
      currency->gotoAndStop("frame_silver");
    }
  }
  setHtml(tile, "txt_now_price", QXUiFunction::boldText(std::to_string(goods->current_price)));
  setHtml(tile, "txt_limit_count", limitText(*goods, buyable));
  if (auto* hot = tile.childByName("mc_hot_buy")) {
    // The badge is set either way, so it also goes away when the goods are not on hot sale.
    hot->setVisible(goods->hot_sale == 1);
    SkinParts::quiet(hot);
  }
}
