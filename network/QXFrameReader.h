#pragma once
// Incremental reader of incoming frames: a signed 16-bit big-endian length,
// then that many bytes of body. Bytes that do not yet make a whole frame stay
// unread until more arrive.
#include <cstddef>
#include <cstdint>
#include <vector>

class QXFrameReader {
 public:
  enum class Status {
    Frame,     // one whole body was taken
    NeedMore,  // too few bytes; nothing was consumed beyond a read length
    BadLength, // a length of 0 or less: the stream cannot be followed any more
  };

  void append(const std::uint8_t* data, std::size_t size);
  // Takes the next frame's body into `body` when it has fully arrived.
  Status next(std::vector<std::uint8_t>& body);

  std::size_t unread() const { return buffer_.size() - readPos_; }
  // Length of the frame whose length field was read and whose body is awaited; 0 when none.
  std::int32_t currentPackageLength() const { return currentPackageLength_; }
  void clear();

 private:
  std::vector<std::uint8_t> buffer_;
  std::size_t readPos_ = 0;
  std::int32_t currentPackageLength_ = 0;
};
