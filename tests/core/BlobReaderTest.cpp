/*
 * Builds blobs from literal bytes and checks both what the readers return and where they leave the
 * blob's position. parseByteArray, parseBytes and readShortOnBytes put the position back, while
 * parseBit, readPoolRecords and readSoulIds leave it behind what they read. Multi-byte numbers are
 * signed, with the highest byte first. A null pointer gives an empty result, but data ending
 * inside a record throws QXBlobError.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/QXGlobalFunction.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace G = QXGlobalFunction;

TEST(BlobReaders, FlagsMostSignificantBitFirst) {
  // 0xA0 is 1010 0000 in binary, so flags 0 and 2 are set.
  QXByteBlob blob(Bytes{0xA0});
  const std::vector<bool> expected{true, false, true, false, false, false, false, false};
  EXPECT_EQ(G::parseByteArray(&blob), expected);
  EXPECT_EQ(blob.position(), 0u);
  // The position went back, so a second read sees the same flags.
  EXPECT_EQ(G::parseByteArray(&blob), expected);

  EXPECT_EQ(G::parseBit(&blob), (std::vector<std::int32_t>{1, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(blob.position(), 1u);
  // The call before used up the only byte, so nothing is left to read.
  EXPECT_TRUE(G::parseBit(&blob).empty());

  QXByteBlob two(Bytes{0x01, 0x80});
  const auto flags = G::parseByteArray(&two);
  ASSERT_TRUE(flags);
  ASSERT_EQ(flags->size(), 16u);
  // 0x01 sets the last flag of the first byte, index 7, and 0x80 the first flag of the second,
  // index 8.
  for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ((*flags)[i], i == 7 || i == 8) << i;
}

TEST(BlobReaders, SignedValuesAndPositions) {
  QXByteBlob shorts(Bytes{0xFF, 0xFE, 0x00, 0x05});
  EXPECT_EQ(G::readShortOnBytes(&shorts), (std::vector<std::int32_t>{-2, 5}));
  EXPECT_EQ(shorts.position(), 0u);

  QXByteBlob bytes(Bytes{0xFF, 0x7F, 0x80, 0x00});
  EXPECT_EQ(G::parseBytes(&bytes), (std::vector<std::int32_t>{-1, 127, -128, 0}));
  EXPECT_EQ(bytes.position(), 0u);

  // Readers start at the current position.
  bytes.setPosition(2);
  EXPECT_EQ(G::parseBytes(&bytes), (std::vector<std::int32_t>{-128, 0}));
  shorts.setPosition(2);
  EXPECT_EQ(G::readShortOnBytes(&shorts), (std::vector<std::int32_t>{5}));
  QXByteBlob flags(Bytes{0x00, 0xFF});
  flags.setPosition(1);
  EXPECT_EQ(G::parseBit(&flags), (std::vector<std::int32_t>(8, 1)));
}

TEST(BlobReaders, PoolRecordsAndSoulSlots) {
  // A record takes five bytes: one for the type and four for the signed id. 0x78 is type 120, and
  // FF FF FF FE is id -2.
  QXByteBlob pool(Bytes{0x01, 0x00, 0x00, 0x00, 0x07, 0x78, 0xFF, 0xFF, 0xFF, 0xFE});
  const auto records = G::readPoolRecords(&pool);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].dropType, 1);
  EXPECT_EQ(records[0].dropId, 7);
  EXPECT_EQ(records[1].dropType, 120);
  EXPECT_EQ(records[1].dropId, -2);
  EXPECT_EQ(pool.position(), 10u);

  // Six slots of four bytes each: slot n starts at byte 4n and has its lowest byte at 4n + 3, so
  // byte 23 belongs to slot 5. A lone 0x80 in the top byte of slot 2 reads as INT32_MIN and is
  // returned as it is.
  Bytes souls(24, 0);
  souls[3] = 5;      // slot 0: id 5
  souls[23] = 0x2A;  // slot 5: id 42
  souls[8] = 0x80;   // slot 2: negative, empty
  QXByteBlob blob(souls);
  blob.setPosition(12);  // ignored: the slots are read from the start
  EXPECT_EQ(G::readSoulIds(blob), (std::vector<std::int32_t>{5, 0, INT32_MIN, 0, 0, 42}));
  EXPECT_EQ(blob.position(), 24u);
}

TEST(BlobReaders, NullAndEmptyBlobs) {
  EXPECT_FALSE(G::parseByteArray(nullptr));
  EXPECT_TRUE(G::parseBit(nullptr).empty());
  EXPECT_TRUE(G::parseBytes(nullptr).empty());
  EXPECT_TRUE(G::readShortOnBytes(nullptr).empty());
  EXPECT_TRUE(G::readPoolRecords(nullptr).empty());
  QXByteBlob empty;
  // An empty blob gives a list without flags, whereas a null one gives no list.
  EXPECT_EQ(G::parseByteArray(&empty), std::vector<bool>{});
  EXPECT_TRUE(G::readPoolRecords(&empty).empty());
}

TEST(BlobReaders, ABlobEndingInsideARecordIsRefused) {
  using Reader = std::function<void(QXByteBlob&)>;
  const Reader shorts = [](QXByteBlob& b) { G::readShortOnBytes(&b); };
  const Reader pool = [](QXByteBlob& b) { G::readPoolRecords(&b); };
  const Reader souls = [](QXByteBlob& b) { G::readSoulIds(b); };
  struct Case {
    const char* name;
    Reader read;
    Bytes bytes;
  };
  const Case cases[] = {
      {"odd 16-bit list", shorts, {0xFF, 0xFE, 0x00}},
      {"pool record and a byte", pool, {0x01, 0x00, 0x00, 0x00, 0x07, 0x02}},
      {"part of a pool record", pool, {0x01, 0x00, 0x00}},
      {"23 soul bytes", souls, Bytes(23, 0)},
      {"no soul bytes", souls, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QXByteBlob blob(c.bytes);
    EXPECT_THROW(c.read(blob), QXBlobError);
    // The position stays at 0 even where a whole pool record comes before the stray byte.
    EXPECT_EQ(blob.position(), 0u);
  }
  QXByteBlob one(Bytes{0x01});
  EXPECT_THROW(one.readInt(), QXBlobError);
  // The failed readInt took nothing, so the one byte can still be read.
  EXPECT_EQ(one.readByte(), 1);
  EXPECT_THROW(one.readByte(), QXBlobError);
}

TEST(BlobReaders, FromReplyField) {
  EXPECT_FALSE(QXByteBlob::fromValue(runtime::amf::Value("text")));
  EXPECT_FALSE(QXByteBlob::fromValue(runtime::amf::Value()));
  const auto blob = QXByteBlob::fromValue(runtime::amf::Value::byteArray({1, 2, 3}));
  ASSERT_TRUE(blob);
  EXPECT_EQ(blob->length(), 3u);
}

}  // namespace
