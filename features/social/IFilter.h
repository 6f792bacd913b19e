#pragma once
// Something that turns a typed text into the text that may be sent or shown.
#include <string>
#include <string_view>

class IFilter {
 public:
  virtual ~IFilter() = default;
  virtual std::string filter(std::string_view text) const = 0;
};
