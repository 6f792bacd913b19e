#pragma once
// Error texts from the local-message table of the table registry.
#include "network/QXLinkServices.h"

class QXLocalMessageTexts final : public QXLinkTexts {
 public:
  // QXGlobalFunction::getLocalMessage: the key itself (and a log line) when
  // the table or the row is missing, so that a gap shows instead of nothing.
  std::string getLocalMessage(std::string_view key) override;
  // The "errorID" row with parameter 0 set to the code, kept on the shared row.
  std::string errorIdText(std::int32_t code) override;
};
