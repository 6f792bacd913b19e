/*
 * Rebuilds length-prefixed frames from a byte stream that arrives in arbitrary pieces. Bytes go in
 * through append, and next hands out one body per call until it reports that more are needed.
 */
#include "network/QXFrameReader.h"

void QXFrameReader::append(const std::uint8_t* data, std::size_t size) {
  // Drop what was read before growing, so the buffer holds at most one frame's worth plus a read.
  if (readPos_ > 0) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(readPos_));
    readPos_ = 0;
  }
  buffer_.insert(buffer_.end(), data, data + size);
}

QXFrameReader::Status QXFrameReader::next(std::vector<std::uint8_t>& body) {
  if (currentPackageLength_ == 0) {
    if (unread() < 2) return Status::NeedMore;
    const auto raw = static_cast<std::uint16_t>((buffer_[readPos_] << 8) | buffer_[readPos_ + 1]);
    const auto length = static_cast<std::int16_t>(raw);
    readPos_ += 2;
    // The two length bytes are already consumed, so another call would take the bytes after them
    // for a length. FF FF reads as -1 and ends here.
    if (length <= 0) return Status::BadLength;
    currentPackageLength_ = length;
  }
  const auto length = static_cast<std::size_t>(currentPackageLength_);
  // With length 5 and three bytes unread, the 5 stays stored and the next call goes straight to
  // this test.
  if (length > unread()) return Status::NeedMore;
  currentPackageLength_ = 0;
  const auto begin = buffer_.begin() + static_cast<std::ptrdiff_t>(readPos_);
  body.assign(begin, begin + static_cast<std::ptrdiff_t>(length));
  readPos_ += length;
  return Status::Frame;
}

void QXFrameReader::clear() {
  buffer_.clear();
  readPos_ = 0;
  currentPackageLength_ = 0;
}
