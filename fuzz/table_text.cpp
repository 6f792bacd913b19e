// Table text from outside: any bytes must end in rows or in a reported error.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXPlainTemplate.h"
#include "data/QXTextLoader.h"
#include "data/Utf8Scan.h"

namespace {

class FuzzRow : public QXBaseTemplate {
 public:
  int id = 0;
  double speed = 0;
  std::optional<std::string> name;
  QX_COLUMNS(FuzzRow, QXBaseTemplate, id, speed, name)
};

template <class Row>
void load(const std::string& bytes) {
  std::string error;
  QXTextLoader<Row> loader(tables::TableBytes{bytes}, nullptr, true, [&](const std::string& e) { error = e; });
  std::size_t seen = 0;
  loader.getValueMap().forEach([&](const auto& row) {
    if (loader.getValue(row->key) != row) __builtin_trap();
    ++seen;
  });
  if (seen != loader.getValues().size()) __builtin_trap();
  (void)loader.getValue(7);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The block check and the byte walk must judge every input alike.
  if (tables::wholeText(bytes) == tables::firstFault(bytes).has_value()) __builtin_trap();
  load<FuzzRow>(bytes);
  load<QXPlainTemplate>(bytes);
  return 0;
}
