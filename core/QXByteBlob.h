#pragma once
// A byte buffer from a reply field with a read position, as the blob readers
// of QXGlobalFunction take it. Values are big-endian and signed. Every read
// is checked first: a read that needs more bytes than are left throws
// QXBlobError and leaves the position where it was.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "runtime/amf/Value.h"

class QXBlobError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

class QXByteBlob {
 public:
  QXByteBlob() = default;
  explicit QXByteBlob(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  // The blob of a reply field; none when the field holds no byte array.
  static std::optional<QXByteBlob> fromValue(const runtime::amf::Value& value);

  std::size_t length() const { return bytes_.size(); }
  std::size_t position() const { return position_; }
  // A position past the end is moved to the end.
  void setPosition(std::size_t position) { position_ = position < bytes_.size() ? position : bytes_.size(); }
  std::size_t bytesAvailable() const { return bytes_.size() - position_; }

  std::int8_t readByte();
  std::uint8_t readUnsignedByte();
  std::int16_t readShort();
  std::int32_t readInt();
  // Throws QXBlobError unless `count` bytes are left; `what` names the reader.
  void require(std::size_t count, const char* what) const;

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
};
