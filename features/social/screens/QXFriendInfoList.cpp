/*
 * Draws friend rows through a tile list whose entries are only row numbers. setRows keeps the
 * friends and gives the base the numbers 0 to n-1; drawing and clicking both turn a number back
 * into a friend through rows_.
 */
#include "features/social/screens/QXFriendInfoList.h"

#include "battle/objects/UIAssetLoader.h"
#include "features/social/friends/FriendHead.h"
#include "features/social/screens/SociatyFields.h"

using runtime::amf::Value;
using runtime::display::Group;

QXFriendInfoList::QXFriendInfoList(std::shared_ptr<Group> listClip, ChooseFn choose)
    : QXTileList(std::move(listClip), [this, choose = std::move(choose)](const Value& entry) {
        const auto index = static_cast<std::size_t>(entry.toInt());
        // A negative number becomes a huge index in the cast and fails the size test too.
        if (choose && entry.isNumber() && index < rows_.size()) choose(rows_[index]);
      }) {}

void QXFriendInfoList::setRows(Rows rows) {
  // Stored before setData, so an item drawn during that call finds its number in the new rows.
  rows_ = std::move(rows);
  auto entries = std::make_shared<Entries>();
  for (std::size_t i = 0; i < rows_.size(); ++i) entries->emplace_back(static_cast<std::int32_t>(i));
  setData(entries);
}

void QXFriendInfoList::createItemContent(const Value& entry, runtime::display::Clip& item) {
  const auto index = static_cast<std::size_t>(entry.toInt());
  if (!entry.isNumber() || index >= rows_.size()) return;
  const QXFriendBaseInfo& row = *rows_[index];
  item.setHandCursor(true);
  sociatyfields::showText(item, "txt_friendName", row.friendName.value_or(""));
  sociatyfields::showText(item, "txt_fightCapacity", std::to_string(row.fightCapacity));
  if (Group* avatar = sociatyfields::groupIn(item, "mc_avatar")) {
    sociatyfields::showText(*avatar, "txt_level", std::to_string(row.lvl));
    if (Group* img = sociatyfields::groupIn(*avatar, "mc_img")) {
      // Emptied even when the friend has no picture, so an earlier picture does not stay in the
      // tile.
      img->removeChildren();
      const std::string url = FriendHead::pictureUrl(row.headAssetUrl.value_or(""));
      if (!url.empty()) UIAssetLoader::load(*img, url);
    }
  }
}
