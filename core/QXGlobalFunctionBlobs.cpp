/*
 * Decodes packed reply bytes into lists of flags, numbers and records. Readers of multi-byte
 * values check the length first through require(), so a cut-off blob throws with nothing consumed.
 * The position afterwards matters to the caller: parseByteArray(), parseBytes() and
 * readShortOnBytes() rewind to 0, while the others leave it where reading stopped.
 */
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"

namespace QXGlobalFunction {
namespace {

// Every bit from the position to the end, most significant first.
template <class Flag>
std::vector<Flag> readFlags(QXByteBlob& blob) {
  std::vector<Flag> flags;
  flags.reserve(blob.bytesAvailable() * 8);
  while (blob.bytesAvailable() > 0) {
    const std::uint8_t byte = blob.readUnsignedByte();
    // Counting k down puts the top bit first: 0xA0 gives 1, 0, 1, 0, 0, 0, 0, 0.
    for (int k = 7; k >= 0; --k) flags.push_back(static_cast<Flag>((byte >> k) & 1));
  }
  return flags;
}

}  // namespace

std::optional<std::vector<bool>> parseByteArray(QXByteBlob* blob) {
  // nullopt keeps a missing field apart from an empty blob, which gives an empty list.
  if (blob == nullptr) return std::nullopt;
  auto flags = readFlags<bool>(*blob);
  blob->setPosition(0);
  return flags;
}

std::vector<std::int32_t> parseBit(QXByteBlob* blob) {
  if (blob == nullptr) return {};
  return readFlags<std::int32_t>(*blob);
}

std::vector<std::int32_t> parseBytes(QXByteBlob* blob) {
  if (blob == nullptr) return {};
  std::vector<std::int32_t> values;
  values.reserve(blob->bytesAvailable());
  while (blob->bytesAvailable() > 0) values.push_back(blob->readByte());
  blob->setPosition(0);
  return values;
}

std::vector<std::int32_t> readShortOnBytes(QXByteBlob* blob) {
  if (blob == nullptr) return {};
  // A trailing half value is refused before anything is read.
  if (blob->bytesAvailable() % 2 != 0) blob->require(blob->bytesAvailable() + 1, "readShortOnBytes");
  std::vector<std::int32_t> values;
  values.reserve(blob->bytesAvailable() / 2);
  while (blob->bytesAvailable() > 0) values.push_back(blob->readShort());
  blob->setPosition(0);
  return values;
}

std::vector<QXPoolDropRecord> readPoolRecords(QXByteBlob* blob) {
  if (blob == nullptr) return {};
  constexpr std::size_t kRecord = 5;
  const std::size_t partial = blob->bytesAvailable() % kRecord;
  // Asking for the bytes up to the next whole record makes a partial one fail: 12 bytes left are 2
  // over, so 15 are required.
  if (partial != 0) blob->require(blob->bytesAvailable() + kRecord - partial, "parsePoolByteArray");
  std::vector<QXPoolDropRecord> records;
  records.reserve(blob->bytesAvailable() / kRecord);
  while (blob->bytesAvailable() > 0) {
    QXPoolDropRecord record;
    record.dropType = blob->readByte();
    record.dropId = blob->readInt();
    records.push_back(record);
  }
  return records;
}

std::vector<std::int32_t> readSoulIds(QXByteBlob& blob) {
  constexpr auto kSlots = static_cast<std::size_t>(QXGlobaldef::MAX_WARRIOR_EQUIP_SOUL_NUM);
  blob.setPosition(0);
  // Checked for all slots at once, at 4 bytes an id, before the first read.
  blob.require(kSlots * 4, "createSoulTemplateList");
  std::vector<std::int32_t> ids;
  ids.reserve(kSlots);
  for (std::size_t i = 0; i < kSlots; ++i) ids.push_back(blob.readInt());
  return ids;
}

}  // namespace QXGlobalFunction
