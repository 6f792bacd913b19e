// The blob readers of reply fields, from any position, with and without the
// tables they look rows up in. A short blob must throw QXBlobError; nothing
// may read past the end.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/QXContext.h"
#include "runtime/Log.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXTemplateDataManager.h"

namespace {

// Replaces one of the manager's loaders with a table parsed from literal text: column names in the
// first line, then one row per line, with tabs between cells.
template <class Row>
void fill(std::shared_ptr<QXTextLoader<Row>>& field, const char* text) {
  field = std::make_shared<QXTextLoader<Row>>(tables::TableBytes{text}, [] {});
}

// Each reader gets a new blob at the same start, so where one stops cannot affect the next. Only
// QXBlobError is caught; another exception escapes and ends the run as a finding.
template <class Read>
void tryRead(const std::vector<std::uint8_t>& bytes, std::size_t position, Read read) {
  QXByteBlob blob(bytes);
  blob.setPosition(position);
  try {
    read(blob);
  } catch (const QXBlobError&) {
  }
  // Checked after a throw as well as after a normal return.
  if (blob.position() > blob.length()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  runtime::setLogSink([](runtime::LogLevel, std::string_view) {});
  QXContext game;
  QXContext::Scope current(game);
  QXTemplateDataManager::init();
  auto& tables = *QXTemplateDataManager::instance();
  // The first byte steers the run: its top bit fills the tables and its low five bits give the
  // start. So 0x85 means tables and position 5, and 0x05 the same position without tables.
  if (data[0] & 0x80) {
    fill(tables.vowAwardTemplateLoader, "id\tdrop_type\tdrop_id\n1\t1\t11\n2\t120\t1\n");
    fill(tables.itemSoulInfoTemplateLoader, "id\tquality\n1\t1\n2001\t3\n");
    fill(tables.truthTreeLoader, "id\tlvl\tindex\ttype\tvalue\n1\t1\t0\t1\t2\n2\t1\t9\t12\t3\n3\t-1\t3\t4\t5\n");
    fill(tables.truthTreeRankLoader, "id\tlvl\tattack\n1\t1\t5\n");
  }
  // Ranges from 0 to 31 whatever the blob's length; a one-byte input leaves an empty blob.
  const std::size_t position = data[0] & 0x1F;
  const std::vector<std::uint8_t> bytes(data + 1, data + size);
  namespace G = QXGlobalFunction;
  tryRead(bytes, position, [](QXByteBlob& b) { G::parseByteArray(&b); });
  tryRead(bytes, position, [](QXByteBlob& b) { G::parseBit(&b); });
  tryRead(bytes, position, [](QXByteBlob& b) { G::parseBytes(&b); });
  tryRead(bytes, position, [](QXByteBlob& b) { G::readShortOnBytes(&b); });
  tryRead(bytes, position, [](QXByteBlob& b) { G::parsePoolByteArray(&b); });
  tryRead(bytes, position, [](QXByteBlob& b) { G::createSoulTemplateList(b); });
  tryRead(bytes, position, [](QXByteBlob& b) { G::getUserTreeAddProperties(b); });
  return 0;
}
