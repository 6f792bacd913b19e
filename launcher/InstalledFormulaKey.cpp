/*
 * Looks up a key element in the installed configuration and strips its blanks; an unreadable file,
 * a parse error and an absent element all give the same empty string.
 */
#include "launcher/InstalledFormulaKey.h"

#include "data/QXFormulaSettings.h"
#include "launcher/QXAppFile.h"
#include "launcher/QXLoadConfig.h"

std::string installedFormulaKey() { return installedPublicKey(QXFormulaSettings::PUBLIC_KEY_ELEMENT); }

std::string installedPublicKey(std::string_view elementPath) {
  const std::string text = QXAppFile::getTextContent(QXLoadConfig::CONFIG_FILE);
  if (text.empty()) return {};
  QXLoadConfig config;
  try {
    config.parse(text);
  } catch (const QXConfigError&) {
    return {};
  }
  const QXConfigElement element = config.getConfigInfoByUrl(std::string(elementPath));
  if (!element.found()) return {};
  std::string key = element.text();
  // A key wrapped over indented lines becomes one unbroken string: "AB", a line break and "  CD"
  // give "ABCD".
  std::erase_if(key, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
  return key;
}
