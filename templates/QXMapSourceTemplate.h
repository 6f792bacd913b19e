#pragma once
// One battle map: its grid file and pictures in the map directory.
#include <optional>
#include <string>
#include <string_view>

#include "templates/QXVersionTemplate.h"

class QXMapSourceTemplate : public QXVersionTemplate {
 public:
  std::optional<std::string> txt_url;
  std::optional<std::string> png_url;
  std::optional<std::string> jpg_url;
  QX_COLUMNS(QXMapSourceTemplate, QXVersionTemplate, txt_url, png_url, jpg_url)

  // Versioned addresses in the directory "map", with the session's cache
  // version; a map file carries "_" twice before its own version. None
  // without the directory row.
  std::optional<std::string> getTxtUrl() const { return mapUrl(txt_url); }
  std::optional<std::string> getPngUrl() const { return mapUrl(png_url); }
  std::optional<std::string> getJpgUrl() const { return mapUrl(jpg_url); }

 private:
  std::optional<std::string> mapUrl(const std::optional<std::string>& file) const;
};
