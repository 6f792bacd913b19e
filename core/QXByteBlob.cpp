/*
 * Each reader asks require for its full width before touching the bytes, then builds the value and
 * moves the position past it, so a failed read changes nothing.
 */
#include "core/QXByteBlob.h"

#include <string>

std::optional<QXByteBlob> QXByteBlob::fromValue(const runtime::amf::Value& value) {
  if (!value.isByteArray()) return std::nullopt;
  return QXByteBlob(value.bytes());
}

void QXByteBlob::require(std::size_t count, const char* what) const {
  if (bytesAvailable() < count)
    throw QXBlobError(std::string(what) + ": needs " + std::to_string(count) + " bytes at position " +
                      std::to_string(position_) + ", the blob has " + std::to_string(bytesAvailable()) + " left");
}

std::uint8_t QXByteBlob::readUnsignedByte() {
  require(1, "readUnsignedByte");
  return bytes_[position_++];
}

std::int8_t QXByteBlob::readByte() {
  require(1, "readByte");
  return static_cast<std::int8_t>(bytes_[position_++]);
}

std::int16_t QXByteBlob::readShort() {
  require(2, "readShort");
  // Joined unsigned and cast at the end: bytes FF FE give 65534, returned as -2.
  const auto value = static_cast<std::uint16_t>((bytes_[position_] << 8) | bytes_[position_ + 1]);
  position_ += 2;
  return static_cast<std::int16_t>(value);
}

std::int32_t QXByteBlob::readInt() {
  require(4, "readInt");
  std::uint32_t value = 0;
  // Each step shifts the earlier bytes up by eight bits, so 00 00 01 02 gives 258.
  for (int i = 0; i < 4; ++i) value = (value << 8) | bytes_[position_ + static_cast<std::size_t>(i)];
  position_ += 4;
  return static_cast<std::int32_t>(value);
}
