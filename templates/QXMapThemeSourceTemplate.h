#pragma once
// One map theme: the asset movie of its decorations.
#include <optional>
#include <string>

#include "templates/QXVersionTemplate.h"

class QXMapThemeSourceTemplate : public QXVersionTemplate {
 public:
  std::optional<std::string> theme_url;
  QX_COLUMNS(QXMapThemeSourceTemplate, QXVersionTemplate, theme_url)

  // The movie's versioned address in the directory "mapTheme", built like a
  // map file's; none without the directory row.
  std::optional<std::string> getMapThemeUrl() const;
};
