/*
 * Decides from the text alone whether an outside address may be loaded as a head picture, and
 * falls back to the default picture otherwise. The checks run on a lower-cased copy, while an
 * accepted address is returned in its own spelling.
 */
#include "features/social/friends/FriendHead.h"

#include <algorithm>
#include <cctype>

#include "core/QXGlobaldef.h"
#include "templates/QXGlobalFunction.h"

namespace FriendHead {

namespace {
std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}
}  // namespace

bool isAcceptedUrl(std::string_view url) {
  const std::string text = lower(url);
  std::size_t rest = 0;
  if (text.starts_with("https://")) rest = 8;
  else if (text.starts_with("http://")) rest = 7;
  else return false;
  const std::size_t slash = text.find('/', rest);
  if (slash == rest || slash == std::string::npos) return false;  // a host, then a path
  if (text.find_first_of(" \t\r\n\\\"'<>", 0) != std::string::npos) return false;
  // Cuts off query and fragment, so "/b.png?v=2" is judged as "/b.png"; with neither, the count is
  // huge and substr runs to the end.
  const std::string path = text.substr(slash, text.find_first_of("?#", slash) - slash);
  for (std::string_view kind : {".png", ".jpg", ".jpeg", ".gif"})
    if (path.size() > kind.size() && path.ends_with(kind)) return true;
  return false;
}

std::string pictureUrl(std::string_view headAssetUrl) {
  if (isAcceptedUrl(headAssetUrl)) return std::string(headAssetUrl);
  return QXGlobalFunction::getDirectoryVersion(QXGlobaldef::DEFAULT_ASSETS_ID, "6", QXGlobaldef::ASSET_TYPE_GIF);
}

}  // namespace FriendHead
