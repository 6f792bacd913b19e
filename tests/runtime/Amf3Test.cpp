#include "runtime/amf/Amf3.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>

namespace {

using runtime::amf::Bytes;
using runtime::amf::decode;
using runtime::amf::DecodeError;
using runtime::amf::decodePrefix;
using runtime::amf::Elements;
using runtime::amf::encode;
using runtime::amf::Fields;
using runtime::amf::Value;

// "0A 0B 01" -> bytes
std::string hex(std::string_view text) {
  std::string out;
  int high = -1;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    const int nibble = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
    if (high < 0) {
      high = nibble;
    } else {
      out += static_cast<char>(high << 4 | nibble);
      high = -1;
    }
  }
  return out;
}

std::string repeat(std::string_view chunk, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += chunk;
  return out;
}

Value everyKind() {
  return Value::object({
      {"undefined", Value()},
      {"null", Value::null()},
      {"no", false},
      {"yes", true},
      {"int", -12345},
      {"double", 0.1},
      {"negativeZero", -0.0},
      {"text", "中文 text"},
      {"empty", ""},
      {"date", Value::date(1767225600000.0)},
      {"xml", Value::xml("<a b=\"1\"/>")},
      {"xmlDoc", Value::xmlDocument("<doc/>")},
      {"bytes", Value::byteArray(Bytes{0, 1, 0xFF})},
      {"list", Value::array({1, "two", Value::object({{"three", 3}})}, Fields{{"key", "v"}})},
      {"named", Value::object({{"x", 1}}, "com.example.Point")},
  });
}

TEST(Amf3, EveryKindRoundTrips) {
  const Value all = everyKind();
  for (const auto& [name, value] : all.fields()) {
    EXPECT_EQ(decode(encode(value)), value) << name;
  }
  EXPECT_EQ(decode(encode(all)), all);
}

struct NumberFixture {
  double value;
  const char* bytes;
  bool asInt;
};

TEST(Amf3, NumbersAtTheBoundaries) {
  const NumberFixture cases[] = {
      {0, "04 00", true},
      {127, "04 7F", true},
      {128, "04 81 00", true},
      {16383, "04 FF 7F", true},
      {16384, "04 81 80 00", true},
      {2097151, "04 FF FF 7F", true},
      {2097152, "04 80 C0 80 00", true},
      {268435455, "04 BF FF FF FF", true},
      {-1, "04 FF FF FF FF", true},
      {-268435456, "04 C0 80 80 00", true},
      {268435456, "05 41 B0 00 00 00 00 00 00", false},
      {-268435457, "05 C1 B0 00 00 01 00 00 00", false},
      {1.5, "05 3F F8 00 00 00 00 00 00", false},
      {-0.0, "05 80 00 00 00 00 00 00 00", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(encode(Value(c.value)), hex(c.bytes));
    const Value back = decode(hex(c.bytes));
    EXPECT_EQ(back.isInt(), c.asInt);
    EXPECT_EQ(back.toNumber(), c.value);
  }
  // An int outside 29 bits goes out as a double too.
  EXPECT_EQ(encode(Value(268435456)), hex("05 41 B0 00 00 00 00 00 00"));
  EXPECT_EQ(encode(Value(-268435456)), hex("04 C0 80 80 00"));
}

TEST(Amf3, StringsAreReferencedWhenRepeated) {
  const std::string bytes = hex("0A 0B 01  03 61 06 05 78 79  03 62 06 02  01");
  const Value object = Value::object({{"a", "xy"}, {"b", "xy"}});
  EXPECT_EQ(encode(object), bytes);
  EXPECT_EQ(decode(bytes), object);
}

TEST(Amf3, ChineseTextIsUtf8) {
  EXPECT_EQ(encode(Value("中文")), hex("06 0D E4 B8 AD E6 96 87"));
  EXPECT_EQ(decode(hex("06 0D E4 B8 AD E6 96 87")).text(), "中文");
}

TEST(Amf3, SharedObjectsAreReferenced) {
  const std::string bytes = hex("09 05 01  0A 0B 01 03 61 04 01 01  0A 02");
  const Value point = Value::object({{"a", 1}});
  EXPECT_EQ(encode(Value::array({point, point})), bytes);
  const Value back = decode(bytes);
  ASSERT_EQ(back.size(), 2U);
  EXPECT_EQ(back[0], point);
  EXPECT_EQ(back[1], point);
}

TEST(Amf3, TraitsReferencesAndSealedMembers) {
  const std::string bytes = hex(
      "09 07 01"
      "0A 13 05 50 74 03 78 04 01"           // Pt {x: 1}, sealed x
      "0A 01 04 02"                          // Pt again through its traits
      "0A 1B 01 03 79 04 03 03 7A 04 04 01"  // anonymous, sealed y, dynamic z
  );
  const Value back = decode(bytes);
  ASSERT_EQ(back.size(), 3U);
  EXPECT_EQ(back[0], Value::object({{"x", 1}}, "Pt"));
  EXPECT_EQ(back[1], Value::object({{"x", 2}}, "Pt"));
  EXPECT_EQ(back[2], Value::object({{"y", 3}, {"z", 4}}));
  // A sealed member may be named "" (a name with no bytes to copy).
  EXPECT_EQ(decode(hex("0A 13 01 01 04 05")), Value::object({{"", 5}}));
}

TEST(Amf3, DenseAndAssociativeArray) {
  const std::string bytes = hex("09 05 03 6B 06 03 76 01 04 01 04 02");
  const Value list = Value::array({1, 2}, Fields{{"k", "v"}});
  EXPECT_EQ(encode(list), bytes);
  EXPECT_EQ(decode(bytes), list);
}

TEST(Amf3, ByteArraysDatesAndXml) {
  const Value bytes = Value::byteArray(Bytes{1, 2, 0xFF});
  EXPECT_EQ(encode(bytes), hex("0C 07 01 02 FF"));
  EXPECT_EQ(encode(Value::array({bytes, bytes})), hex("09 05 01 0C 07 01 02 FF 0C 02"));
  EXPECT_EQ(decode(hex("09 05 01 0C 07 01 02 FF 0C 02"))[1], bytes);

  // Dates and XML take object-table slots too: the reference 02 is the date.
  const Value both = decode(hex("09 07 01 08 01 42 75 D3 EF 79 80 00 00 0B 09 3C 61 2F 3E 08 02"));
  EXPECT_EQ(both[0], Value::date(1.5e12));
  EXPECT_EQ(both[1], Value::xml("<a/>"));
  EXPECT_EQ(both[2], Value::date(1.5e12));
  EXPECT_EQ(decode(hex("07 09 3C 61 2F 3E")), Value::xmlDocument("<a/>"));
}

TEST(Amf3, CycleReadsAsNull) {
  // {a: <reference to itself>}
  const Value back = decode(hex("0A 0B 01 03 61 0A 00 01"));
  EXPECT_TRUE(back.isObject());
  EXPECT_TRUE(back["a"].isNull());
}

TEST(Amf3, ReferencesMustMatchTheirMarker) {
  // The outer array is slot 0, the first element slot 1.
  const char* cases[] = {
      "09 05 01 0C 03 41 08 02",                          // date marker, byte array target
      "09 05 01 08 01 42 75 D3 EF 79 80 00 00 0C 02",     // byte array marker, date target
      "09 05 01 0A 0B 01 01 09 02",                       // array marker, object target
      "09 05 01 09 01 01 0A 02",                          // object marker, array target
      "09 03 01 0A 00",                                   // object marker, the enclosing array
      "09 05 01 07 03 61 0B 02",                          // XML marker, XML document target
  };
  for (const char* c : cases) EXPECT_THROW(decode(hex(c)), DecodeError) << c;
}

TEST(Amf3, ArrayReferringToItselfFails) {
  const char* cases[] = {
      "09 03 01 09 00",                    // [<itself>]
      "09 01 03 61 09 00 01",              // {a: <itself>} in the associative part
      "09 03 01 0A 0B 01 03 61 09 00 01",  // [{a: <the array>}]
  };
  for (const char* c : cases) EXPECT_THROW(decode(hex(c)), DecodeError) << c;
}

TEST(Amf3, RepeatedMemberNamesKeepTheLastValueInTheFirstPlace) {
  struct Case {
    const char* bytes;
    Value expected;
  };
  const Case cases[] = {
      // dynamic a, b, a
      {"0A 0B 01 03 61 04 01 03 62 04 02 00 04 03 01", Value::object({{"a", 3}, {"b", 2}})},
      // a class naming its sealed member a twice
      {"0A 23 01 03 61 00 04 01 04 02", Value::object({{"a", 2}})},
      // sealed a, then a dynamic a
      {"0A 1B 01 03 61 04 01 00 04 02 01", Value::object({{"a", 2}})},
      // associative part of an array
      {"09 01 03 61 04 01 00 04 02 01", Value::array({}, Fields{{"a", 2}})},
  };
  for (const Case& c : cases) EXPECT_EQ(decode(hex(c.bytes)), c.expected) << c.bytes;

  // Names written inline each time (not by reference), some alike in their
  // first eight bytes, with a nested object naming a member alike.
  const auto member = [](const std::string& name, int value) {
    return static_cast<char>(name.size() << 1 | 1U) + name + hex("04") + static_cast<char>(value);
  };
  const std::string inlineNames = hex("0A 0B 01") + member("userWarriorID", 1) + member("userWarriorLv", 2) +
                                  member("abcdefgh", 3) + member("abcdefghi", 4) + hex("03 6F 0A 01") +
                                  member("userWarriorID", 5) + hex("01") + member("userWarriorID", 6) +
                                  member("abcdefgh", 7) + hex("01");
  EXPECT_EQ(decode(inlineNames), Value::object({{"userWarriorID", 6},
                                                {"userWarriorLv", 2},
                                                {"abcdefgh", 7},
                                                {"abcdefghi", 4},
                                                {"o", Value::object({{"userWarriorID", 5}})}}));

  // A long member list: n0 .. n19, then n3 again.
  std::string bytes = hex("0A 0B 01");
  Fields expected;
  for (int i = 0; i < 20; ++i) {
    const std::string name = "n" + std::to_string(i);
    bytes += static_cast<char>(name.size() << 1 | 1U) + name + hex("04") + static_cast<char>(i);
    expected.emplace_back(name, i);
  }
  bytes += hex("06 04 63 01");  // string reference 3 ("n3"), 99
  expected[3].second = 99;
  EXPECT_EQ(decode(bytes), Value::object(expected));
}

// Objects of a list are read against the names of the object before them;
// a name that leaves that order, repeats, or is the same text under another
// string-table entry is still found.
TEST(Amf3, RepeatedNamesAreFoundInListsOfAlikeObjects) {
  const std::string bytes = hex(
      "09 0B 01"                            // five elements
      "0A 0B 01 03 61 04 01 03 62 04 02 01"  // {a: 1, b: 2}, names inline
      "0A 01 00 04 03 02 04 04 00 04 05 01"  // a, b, then a again
      "0A 01 00 04 06 00 04 07 02 04 08 01"  // a twice, then b
      "0A 01 03 61 04 09 03 6C 09 03 01 0A 01 00 04 0B 01 00 04 0A 01"  // a inline anew, l: [{a}], a
      "0A 01 00 04 0C 02 04 0D 01");         // {a, b} again
  const Value expected = Value::array({
      Value::object({{"a", 1}, {"b", 2}}),
      Value::object({{"a", 5}, {"b", 4}}),
      Value::object({{"a", 7}, {"b", 8}}),
      Value::object({{"a", 10}, {"l", Value::array({Value::object({{"a", 11}})})}}),
      Value::object({{"a", 12}, {"b", 13}}),
  });
  EXPECT_EQ(decode(bytes), expected);

  // A shorter object keeps only the start of the shape; the next one, off it
  // after two names, repeats the first.
  EXPECT_EQ(decode(hex("09 07 01"
                       "0A 0B 01 03 61 04 01 03 62 04 02 03 63 04 03 01"  // {a, b, c}
                       "0A 01 00 04 04 01"                                // {a}
                       "0A 01 00 04 05 02 04 06 00 04 07 01")),           // a, b, then a again
            Value::array({Value::object({{"a", 1}, {"b", 2}, {"c", 3}}), Value::object({{"a", 4}}),
                          Value::object({{"a", 7}, {"b", 6}})}));

  // Sealed a and dynamic x, then sealed x and dynamic x: the second x repeats.
  EXPECT_EQ(decode(hex("09 05 01 0A 1B 01 03 61 04 01 03 78 04 02 01 0A 1B 01 02 04 03 02 04 04 01")),
            Value::array({Value::object({{"a", 1}, {"x", 2}}), Value::object({{"x", 4}})}));
}

TEST(Amf3, EachDecodeStartsWithEmptyTables) {
  // A failed decode leaves nothing behind for the next one to refer to.
  EXPECT_THROW(decode(hex("09 05 01 06 03 61 0A 0B 01 FF")), DecodeError);
  EXPECT_THROW(decode(hex("06 00")), DecodeError);
  EXPECT_THROW(decode(hex("0A 00")), DecodeError);
  EXPECT_THROW(decode(hex("0A 01 01")), DecodeError);
  // A decoded value owns its texts once the input is gone.
  Value kept;
  {
    std::string input = hex("0A 13 05 50 74 03 78 06 05 78 79");  // Pt {x: "xy"}
    kept = decode(input);
    input.assign(input.size(), '\0');
  }
  EXPECT_EQ(kept, Value::object({{"x", "xy"}}, "Pt"));
  EXPECT_EQ(kept.className(), "Pt");
}

TEST(Amf3, PartsKeptFromAMessageOutliveItsOtherParts) {
  // Many messages, of which one inner part each is kept and changed while the
  // rest goes; later decodes must not reuse the room those parts lie in.
  std::vector<Value> kept;
  for (int i = 0; i < 300; ++i) {
    Fields members;
    for (int j = 0; j < 40; ++j) {
      members.emplace_back("m" + std::to_string(j), Value::object({{"text", "消息" + std::to_string(i * 100 + j)}}));
    }
    Value part = decode(encode(Value::object(members)))["m7"];
    part.set("seen", i);
    kept.push_back(part);
  }
  for (int i = 0; i < 300; ++i) {
    EXPECT_EQ(kept[static_cast<std::size_t>(i)],
              Value::object({{"text", "消息" + std::to_string(i * 100 + 7)}, {"seen", i}}));
  }
}

// A text lies in one block after its box: in the message's arena up to a
// block's size, on the heap past it. Each length is read back whole from a
// text kept alone past its message, from a copy kept past the original, and
// as XML (a text cut at the box's edge, or read from freed room, shows here
// or under AddressSanitizer).
TEST(Amf3, TextsOfEveryLengthOutliveTheirMessage) {
  const std::size_t lengths[] = {0, 1, 15, 16, 17, 100, 2031, 2032, 2033, 2048, 5000, 70000};
  for (const std::size_t length : lengths) {
    SCOPED_TRACE(length);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
    const Value built = Value::object({{"t", text}, {"x", Value::xml(text)}, {"again", text}, {"n", 1}});
    EXPECT_EQ(built["t"].text(), text);
    Value kept;
    Value keptXml;
    {
      const Value decoded = decode(encode(built));
      kept = decoded["again"];
      keptXml = decoded["x"];
      EXPECT_EQ(decoded, built);
    }
    EXPECT_EQ(kept.text(), text);
    EXPECT_TRUE(keptXml.isXml());
    EXPECT_EQ(keptXml.text(), text);
    Value copy = kept;
    kept = Value();
    EXPECT_EQ(copy.text(), text);
    EXPECT_EQ(copy.toText(), text);
  }
}

// The member lists of a decoded message lie in its arena, those built by
// hand on the heap; both kinds mix freely in one program and outlive the
// message they came from.
TEST(Amf3, DecodedMemberListsMixWithBuiltOnes) {
  Fields built{{"b", 1}};
  Fields copied;
  {
    Fields wide;
    for (int i = 0; i < 30; ++i) wide.emplace_back("w" + std::to_string(i), i);  // larger than a small block
    const Value decoded = decode(encode(Value::object({{"o", Value::object({{"a", "x"}})}, {"wide", Value::object(wide)}})));
    copied = decoded["o"].fields();
    Fields moved = decoded["wide"].fields();
    std::swap(moved, built);
    built.swap(moved);
    moved = decoded["o"].fields();
    moved.emplace_back("c", 3);  // grows on the heap
    built.insert(built.end(), moved.begin(), moved.end());
  }
  EXPECT_EQ(Value::object(copied), Value::object({{"a", "x"}}));
  EXPECT_EQ(Value::object(built), Value::object({{"b", 1}, {"a", "x"}, {"c", 3}}));
}

TEST(Amf3, DecodedElementListsMixWithBuiltOnes) {
  Value built = Value::array({1, 2});
  Elements copied;
  std::vector<Value> plain;
  {
    std::vector<Value> many;
    for (int i = 0; i < 100; ++i) many.emplace_back(i);  // larger than a small block
    const Value decoded = decode(encode(Value::object({{"few", Value::array({"x", 7})}, {"many", Value::array(many)}})));
    copied = decoded["few"].elements();
    Elements moved = decoded["many"].elements();
    plain.assign(moved.begin(), moved.end());
    moved = decoded["few"].elements();
    moved.emplace_back(3);  // grows on the heap
    for (const Value& element : moved) built.push(element);
    built.setAt(6, "end");  // the built array's list grows too
  }
  EXPECT_EQ(Value::array(std::vector<Value>(copied.begin(), copied.end())), Value::array({"x", 7}));
  EXPECT_EQ(plain.size(), 100U);
  EXPECT_EQ(plain[99], Value(99));
  EXPECT_EQ(built, Value::array({1, 2, "x", 7, 3, Value(), "end"}));
}

TEST(Amf3, DecodePrefixReportsConsumedBytes) {
  const std::string value = encode(everyKind());
  const std::string packet = "hd" + value + "tail";
  const auto decoded = decodePrefix(packet, 2);
  EXPECT_EQ(decoded.consumed, value.size());
  EXPECT_EQ(decoded.value, everyKind());
  EXPECT_THROW(decode(value + "x"), DecodeError);
  EXPECT_THROW(decodePrefix(value, value.size() + 1), DecodeError);
}

TEST(Amf3, DepthIsCappedAt64) {
  const auto nested = [](int depth) { return repeat(hex("09 03 01"), depth) + hex("01"); };
  Value inner = decode(nested(64));
  for (int i = 0; i < 64; ++i) {
    ASSERT_TRUE(inner.isArray());
    inner = inner[0];
  }
  EXPECT_TRUE(inner.isNull());
  EXPECT_THROW(decode(nested(65)), DecodeError);
  const auto objects = [](int depth) {
    return repeat(hex("0A 0B 01 03 61"), depth) + hex("01") + repeat(hex("01"), depth);
  };
  EXPECT_NO_THROW(decode(objects(64)));
  EXPECT_THROW(decode(objects(65)), DecodeError);
}

TEST(Amf3, ReferencesCannotStackDepth) {
  // [S, T]: S is 40 nested arrays, T a chain of arrays whose innermost element
  // refers back to S (slot 1), which puts S's arrays that much deeper.
  const auto pair = [](int chain) {
    return hex("09 05 01") + repeat(hex("09 03 01"), 40) + hex("01") + repeat(hex("09 03 01"), chain) +
           hex("09 02");
  };
  EXPECT_NO_THROW(decode(pair(20)));  // S reaches depth 22 + 40 - 1 = 61
  EXPECT_THROW(decode(pair(30)), DecodeError);  // 71
}

TEST(Amf3, ReferencedObjectsBringTheDepthOfTheirMembers) {
  // [..., O, T]: O holds 40 nested arrays as a member, T a chain of arrays
  // whose innermost element refers back to O, which puts O's arrays deeper.
  const std::string deep = repeat(hex("09 03 01"), 40) + hex("01");
  struct Case {
    const char* what;
    int count;
    std::string elements;  // O and what comes before it
    const char* referenceToO;
  };
  const Case cases[] = {
      // {a: 1}, then O = {a: deep} read along the first one's names
      {"dynamic", 3, hex("0A 0B 01 03 61 04 01 01") + hex("0A 01 00") + deep + hex("01"), "0A 04"},
      // O = Pt {a: deep}, a sealed member
      {"sealed", 2, hex("0A 13 05 50 74 03 61") + deep, "0A 02"},
  };
  for (const Case& c : cases) {
    const auto list = [&](int chain) {
      return hex("09") + static_cast<char>(c.count << 1 | 1) + hex("01") + c.elements +
             repeat(hex("09 03 01"), chain) + hex(c.referenceToO);
    };
    EXPECT_NO_THROW(decode(list(20))) << c.what;            // O's arrays reach depth 22 + 41 - 1 = 62
    EXPECT_THROW(decode(list(25)), DecodeError) << c.what;  // 67
  }
}

TEST(Amf3, MalformedInputsFail) {
  const char* cases[] = {
      "",                      // nothing
      "06 02",                 // string reference to an empty table
      "0A 00",                 // object reference to an empty table
      "09 03 01 09 04",        // array reference past the table
      "0A 05",                 // traits reference to an empty table
      "0A 07 01",              // externalizable traits
      "06 FF FF FF FF 61",     // huge string length
      "09 FF FF FF FF 01 01",  // huge dense count
      "0C FF FF FF FF 00",     // huge byte array
      "0A FF FF FF FB 01",     // huge sealed count
      "05 00 00",              // short double
      "08 01 00",              // short date
      "0D 01",                 // vector: not supported
      "11 01",                 // dictionary: not supported
      "FF",                    // unknown marker
      "01 01",                 // trailing byte
  };
  for (const char* c : cases) EXPECT_THROW(decode(hex(c)), DecodeError) << c;
}

TEST(Amf3, EveryTruncationFails) {
  const std::string whole = encode(everyKind());
  for (std::size_t length = 0; length < whole.size(); ++length) {
    EXPECT_THROW(decode(std::string_view(whole).substr(0, length)), DecodeError) << length;
  }
}

TEST(Amf3, RepeatedNamesCannotMultiplyMemory) {
  // A 64 KiB field name, then 20000 objects that reuse it by reference at
  // five bytes each: copied out, that would be 1.3 GB.
  std::string bytes = hex("09 82 B8 43 01");  // 20001 elements
  bytes += hex("0A 0B 01 88 80 01") + std::string(65536, 'n') + hex("01 01");
  for (int i = 0; i < 20000; ++i) bytes += hex("0A 01 00 01 01");  // traits 0, name 0, null
  try {
    decode(bytes);
    ADD_FAILURE() << "decoded";
  } catch (const DecodeError& error) {
    EXPECT_NE(std::string(error.what()).find("repeated text"), std::string::npos) << error.what();
  }
  // The same shape with a short name decodes.
  std::string small = hex("09 82 B8 43 01 0A 0B 01 03 6E 01 01");
  for (int i = 0; i < 20000; ++i) small += hex("0A 01 00 01 01");
  EXPECT_EQ(decode(small).size(), 20001U);
}

}  // namespace
