#pragma once
// The body of one incoming frame: a flag byte (-1 compressed), the protocol
// id, and one AMF3 value, possibly scrambled by the server.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/amf/Value.h"
#include "security/QXProtectionSettings.h"

// The body cannot be read: it does not inflate, its AMF3 does not decode, or
// its scrambled content is not a byte array.
class QXPackageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class QXReceivePackage {
 public:
  static constexpr int BYTE_SIZE = 1;
  static constexpr int WORD_SIZE = 2;
  static constexpr int DWORD_SIZE = 4;
  // Most bytes a compressed body may inflate to.
  static constexpr std::size_t MAX_INFLATED_LENGTH = 4 * 1024 * 1024;

  // {"protocolID": id, "gameData": value}. Throws QXPackageError.
  runtime::amf::Value readAMF(const QXProtectionSettings& settings);

  // Too few bytes left: an error line, 0, nothing read.
  std::int8_t readByte();
  std::int16_t readWord();
  std::int32_t readDWord();
  std::string readString();
  void traceBytes() const;
  bool isReadToEnd() const { return position_ >= byteBuffer_.size(); }

  std::vector<std::uint8_t>& getBytes() { return byteBuffer_; }

  // The real value of a scrambled reply, or the value itself (also when the
  // content holds a cut value). Throws QXPackageError when the content is not
  // a byte array.
  static runtime::amf::Value resolveSecurityData(const runtime::amf::Value& value,
                                                 const QXProtectionSettings& settings);

 private:
  bool has(std::size_t width) const;

  std::vector<std::uint8_t> byteBuffer_;
  std::size_t position_ = 0;
};
