#pragma once
// The store's settings of this product, with their defaults; the installed
// "config/store.xml" may name others (<store><fixedPay>100</fixedPay> ...).
#include <string>

struct VindelSettings {
  static constexpr const char* FILE = "config/store.xml";

  std::string fixedPay = "100";   // the start call's amount, in hundredths
  std::string notFixed = "0";
  std::string rate = "10";        // gold per currency unit
  std::string productID = "100";
  std::string appUserID = "1888";  // the start call's buyer
  std::string title = "塔防之城";    // the game's display title on the pay dialog
  std::string storeUserId = "20001";  // the fixed store-side id of the pay call
  // The payment web application: scheme, host and port.
  std::string paymentHost = "http://127.0.0.1:8005";

  std::string serverNotifyURL() const { return paymentHost + "/wardhaven/vindel_pay.jsp"; }
  std::string getTokenURL() const { return paymentHost + "/wardhaven/get_vindel_info.jsp?act=get_token&code="; }
  std::string getUserInfoURL() const { return paymentHost + "/wardhaven/get_vindel_info.jsp?act=get_user&token="; }

  // The settings of the XML text; a missing or empty element keeps its default.
  static VindelSettings fromXml(const std::string& xml);
};
