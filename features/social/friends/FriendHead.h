#pragma once
// Which picture a platform friend's head shows. A head address comes from
// outside (the platform's friend list), so only a picture over http or
// https whose path ends in .png, .jpg, .jpeg or .gif is loaded; an empty
// address or any other one shows the default picture "6".
#include <string>
#include <string_view>

namespace FriendHead {

bool isAcceptedUrl(std::string_view url);
// The address to load for HEAD_ASSET_URL.
std::string pictureUrl(std::string_view headAssetUrl);

}  // namespace FriendHead
