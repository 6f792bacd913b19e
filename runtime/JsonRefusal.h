#pragma once
// Reading a JSON document from outside, where any fault refuses the whole:
// `read` throws the reason as a text (or the JSON library throws its own),
// and the caller gets nothing and the reason. Never throws itself.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>

namespace runtime {

template <class Read>
auto readOrRefuse(Read&& read, std::string* why) -> std::optional<std::invoke_result_t<Read>> {
  try {
    return read();
  } catch (const std::string& fault) {
    if (why != nullptr) *why = fault;
  } catch (const nlohmann::json::exception& e) {
    if (why != nullptr) *why = e.what();
  }
  return std::nullopt;
}

}  // namespace runtime
