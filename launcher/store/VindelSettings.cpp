/*
 * Lays the values of a <store> document over the built-in defaults, one element at a time. Empty
 * text gives the plain defaults, while an error thrown by the parser passes on to the caller.
 */
#include "launcher/store/VindelSettings.h"

#include "runtime/xml.h"

VindelSettings VindelSettings::fromXml(const std::string& xml) {
  VindelSettings settings;
  if (xml.empty()) return settings;
  const pugi::xml_document document = runtime::xml::parse(xml);
  const pugi::xml_node store = document.child("store");
  const auto read = [&store](const char* name, std::string& into) {
    const std::optional<std::string> value = runtime::xml::text(store, name);
    // An empty element must not wipe out a default.
    if (value && !value->empty()) into = *value;
  };
  read("fixedPay", settings.fixedPay);
  read("notFixed", settings.notFixed);
  read("rate", settings.rate);
  read("productID", settings.productID);
  read("appUserID", settings.appUserID);
  read("title", settings.title);
  read("storeUserId", settings.storeUserId);
  read("paymentHost", settings.paymentHost);
  return settings;
}
