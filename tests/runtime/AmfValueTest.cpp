#include "runtime/amf/Value.h"

#include <gtest/gtest.h>

#include <chrono>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "runtime/amf/Amf3.h"
#include "tests/support/NestedSharedArrays.h"

namespace {

using runtime::amf::Field;
using runtime::amf::FieldName;
using runtime::amf::Fields;
using runtime::amf::ConversionLimit;
using runtime::amf::Value;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(AmfValue, LooseReadsGiveUndefined) {
  const Value reply = Value::object({{"user", Value::object({{"name", "小明"}})}, {"n", 3}});
  EXPECT_EQ(reply["user"]["name"].text(), "小明");
  EXPECT_TRUE(reply["missing"].isUndefined());
  EXPECT_TRUE(reply["missing"]["deeper"][2].isUndefined());
  EXPECT_TRUE(reply["n"]["x"].isUndefined());       // field of a number
  EXPECT_TRUE(Value("text").get("length").isUndefined());
  EXPECT_TRUE(Value()[0].isUndefined());
  EXPECT_TRUE(reply[0].isUndefined());  // index into an object

  const Value list = Value::array({10, "b"}, Fields{{"key", true}});
  EXPECT_EQ(list[1].text(), "b");
  EXPECT_TRUE(list[2].isUndefined());
  EXPECT_TRUE(list["key"].toBool());
  EXPECT_EQ(list.size(), 2U);
  EXPECT_FALSE(reply.has("missing"));
  EXPECT_TRUE(reply.has("n"));
}

struct NumberCase {
  Value value;
  double expected;
};

TEST(AmfValue, ToNumberFollowsEcmaScript) {
  const NumberCase cases[] = {
      {Value(), kNaN},
      {Value::null(), 0},
      {Value(true), 1},
      {Value(false), 0},
      {Value(-7), -7},
      {Value(2.5), 2.5},
      {Value(" 12 "), 12},
      {Value("\t\n-3.5e2\r"), -350},
      {Value("\xE3\x80\x80" "5" "\xC2\xA0"), 5},  // ideographic and no-break spaces
      {Value(""), 0},
      {Value("   "), 0},
      {Value("abc"), kNaN},
      {Value("1 2"), kNaN},
      {Value::date(1.5e12), 1.5e12},
      {Value::array(), 0},
      {Value::array({" 5 "}), 5},
      {Value::array({1, 2}), kNaN},
      {Value::array({Value::array({Value::array({"-4e1"})})}), -40},
      {Value::array({Value::null()}), 0},
      {Value::array({Value::array()}), 0},
      {Value::array({Value::date(5)}), kNaN},  // a date's text is no number
      {Value::array({Value::array(), Value::array()}), kNaN},
      {Value::object(), kNaN},
  };
  for (const auto& c : cases) {
    const double got = c.value.toNumber();
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(got)) << c.value.toText();
    } else {
      EXPECT_EQ(got, c.expected) << c.value.toText();
    }
  }
}

TEST(AmfValue, ToIntCutsLikeToInt32) {
  const std::pair<Value, std::int32_t> cases[] = {
      {Value(3.9), 3},          {Value(-3.9), -3},
      {Value(4294967297.0), 1}, {Value("2147483648"), -2147483647 - 1},
      {Value(), 0},             {Value("x"), 0},
      {Value(true), 1},         {Value(std::numeric_limits<double>::infinity()), 0},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(value.toInt(), expected) << value.toText();
}

TEST(AmfValue, ToTextFollowsEcmaScript) {
  const std::pair<Value, const char*> cases[] = {
      {Value(), "undefined"},
      {Value::null(), "null"},
      {Value(true), "true"},
      {Value(-7), "-7"},
      {Value(1.5), "1.5"},
      {Value(1e21), "1e+21"},
      {Value(-0.0), "0"},
      {Value("中文"), "中文"},
      {Value::array({1, Value::null(), Value(), "a"}), "1,,,a"},
      {Value::array({Value::array({1, 2}), 3}), "1,2,3"},
      {Value::object({{"a", 1}}), "[object Object]"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(value.toText(), expected);
}

TEST(AmfValue, ToBoolFollowsEcmaScript) {
  const std::pair<Value, bool> cases[] = {
      {Value(), false},   {Value::null(), false},  {Value(0), false},   {Value(kNaN), false},
      {Value(""), false}, {Value(0.0), false},     {Value("0"), true},  {Value(-1), true},
      {Value::object(), true}, {Value::array(), true},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(value.toBool(), expected) << value.toText();
}

TEST(AmfValue, IntegersWiderThan32BitsBecomeDoubles) {
  EXPECT_TRUE(Value(std::int64_t{2147483647}).isInt());
  EXPECT_TRUE(Value(std::int64_t{2147483648}).isDouble());
  EXPECT_EQ(Value(std::uint32_t{4000000000U}).toNumber(), 4e9);
}

TEST(AmfValue, CopiesAreIndependent) {
  Value original = Value::object({{"a", 1}, {"list", Value::array({1})}});
  Value copy = original;
  copy.set("a", 2);
  Value inner = copy["list"];
  inner.push(2);
  copy.set("list", inner);
  EXPECT_EQ(original["a"].toInt(), 1);
  EXPECT_EQ(original["list"].size(), 1U);
  EXPECT_EQ(copy["a"].toInt(), 2);
  EXPECT_EQ(copy["list"].size(), 2U);
}

// Names are kept inline up to 15 bytes and in a heap copy past that: each
// length on either side of the edge survives copies, moves and assignments
// between the two kinds (ASan sees a leak or a double free).
TEST(AmfValue, FieldNamesOfEveryLengthSurviveCopiesAndMoves) {
  const std::string texts[] = {"", "a", std::string(14, 'b'), std::string(15, 'c'), std::string(16, 'd'),
                               std::string(100, 'e'), "攻击力"};
  for (const std::string& text : texts) {
    for (const std::string& other : texts) {
      FieldName name(text);
      EXPECT_EQ(name.size(), text.size());
      EXPECT_EQ(name, text);
      FieldName copy = name;
      FieldName assigned(other);
      assigned = copy;
      EXPECT_EQ(assigned, text) << other;
      FieldName moved(other);
      moved = std::move(copy);
      EXPECT_EQ(moved, text) << other;
      EXPECT_TRUE(copy.empty());
      FieldName& alias = moved;
      moved = alias;
      EXPECT_EQ(moved, text);
      EXPECT_EQ(name == FieldName(other), text == other);
    }
  }
  // Made from a view whose next bytes may be read: the bytes past the name are not part of it.
  const std::string input = "serverTime" + std::string(10, 'x');
  const FieldName read = FieldName::fromReadable(std::string_view(input).substr(0, 10));
  EXPECT_EQ(read, "serverTime");
  EXPECT_EQ(" " + read + "=", " serverTime=");
}

// A container's box may hold the very value assigned to it: the value is
// taken before the box is let go.
TEST(AmfValue, AssigningAPartToItsWholeKeepsThePart) {
  Value whole = Value::object({{"inner", Value::object({{"text", std::string(40, 'z')}})}});
  whole = whole["inner"];
  EXPECT_EQ(whole["text"].text(), std::string(40, 'z'));
  Value list = Value::array({Value::array({"only"})});
  list = std::move(const_cast<Value&>(list[0]));
  EXPECT_EQ(list.size(), 1U);
  EXPECT_EQ(list[0].text(), "only");
  Value self = Value("text");
  self = self;
  EXPECT_EQ(self.text(), "text");
  Value moved = Value::array({1});
  Value taken = std::move(moved);
  EXPECT_TRUE(moved.isUndefined());  // a moved-from Value reads as undefined
  EXPECT_EQ(taken.size(), 1U);
}

TEST(AmfValue, FieldsKeepInsertionOrder) {
  Value object = Value::object();
  object.set("z", 1).set("a", 2).set("m", 3).set("a", 4);
  ASSERT_EQ(object.size(), 3U);
  EXPECT_EQ(object.fields()[0].first, "z");
  EXPECT_EQ(object.fields()[1].first, "a");
  EXPECT_EQ(object.fields()[1].second.toInt(), 4);
  EXPECT_EQ(object.fields()[2].first, "m");
  EXPECT_TRUE(object.remove("a"));
  EXPECT_FALSE(object.remove("a"));
  EXPECT_EQ(object.fields()[1].first, "m");
}

TEST(AmfValue, DuplicateNamesAtConstructionKeepFirstPlaceLastValue) {
  for (int size : {4, 40}) {  // both the small and the indexed path
    Fields fields;
    for (int i = 0; i < size; ++i) fields.emplace_back("k" + std::to_string(i), i);
    fields.emplace_back("k1", "again");
    const Value object = Value::object(fields);
    ASSERT_EQ(object.size(), static_cast<std::size_t>(size));
    EXPECT_EQ(object.fields()[1].first, "k1");
    EXPECT_EQ(object["k1"].text(), "again");
  }
}

TEST(AmfValue, ArrayWrites) {
  Value list = Value::array();
  list.setAt(2, "c").push("d").set("extra", 1);
  ASSERT_EQ(list.size(), 4U);
  EXPECT_TRUE(list[0].isUndefined());
  EXPECT_EQ(list[2].text(), "c");
  EXPECT_EQ(list["extra"].toInt(), 1);
  EXPECT_EQ(list.toText(), ",,c,d");
}

TEST(AmfValue, WritingToAScalarThrows) {
  Value number(5);
  EXPECT_THROW(number.set("a", 1), std::logic_error);
  EXPECT_THROW(number.push(1), std::logic_error);
  EXPECT_EQ(number.toInt(), 5);
}

}  // namespace

namespace {

// Forty levels of shared arrays stand for 2^40 elements in about 200 bytes;
// a long text shared by many elements multiplies likewise. No conversion may
// pay for the size the value stands for.
TEST(AmfValue, ConversionsOfSharedContentsStayBounded) {
  const std::string bomb = testsupport::nestedSharedArrays(40);
  ASSERT_LT(bomb.size(), 240U);
  const Value shared = runtime::amf::decode(bomb);
  const std::string longText(60000, 'x');
  const Value manyRefs = Value::array(std::vector<Value>(50000, Value(longText)));

  const auto started = std::chrono::steady_clock::now();
  for (const Value* value : {&shared, &manyRefs}) {
    EXPECT_TRUE(std::isnan(value->toNumber()));
    EXPECT_EQ(value->toInt(), 0);
    EXPECT_TRUE(value->toBool());
    EXPECT_THROW((void)value->toText(), ConversionLimit);
    std::string cut = "trace:";
    EXPECT_FALSE(value->appendText(cut, 100));
    EXPECT_EQ(cut.size(), 106U);
  }
  const Value oneChain = runtime::amf::decode(testsupport::nestedSharedArrays(1));
  EXPECT_EQ(oneChain.toText(), "7,7");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST(AmfValue, EqualityComparesSharedContentsOnce) {
  const auto started = std::chrono::steady_clock::now();
  const Value a = runtime::amf::decode(testsupport::nestedSharedArrays(40));
  const Value b = runtime::amf::decode(testsupport::nestedSharedArrays(40));  // boxes of its own
  const Value other = runtime::amf::decode(testsupport::nestedSharedArrays(40, std::string("\x04\x08", 2)));
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == other);
  EXPECT_FALSE(a == runtime::amf::decode(testsupport::nestedSharedArrays(39)));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  // Field order and class names still count.
  EXPECT_FALSE(Value::object({{"a", 1}, {"b", 2}}) == Value::object({{"b", 2}, {"a", 1}}));
  EXPECT_FALSE(Value::object({}, "A") == Value::object({}, "B"));
  EXPECT_FALSE(Value::array({1}, Fields{{"k", 1}}) == Value::array({1}));
}

TEST(AmfValue, LongTextsOfWhatAValueHoldsAreNotRefused) {
  std::vector<Value> distinct;
  for (int i = 0; i < 200000; ++i) distinct.emplace_back(i);
  EXPECT_EQ(Value::array(distinct).toText().size(), 1288889U);
  // A few copies of one text, shared the way copies are, stay within the limit.
  const Value copies = Value::array(std::vector<Value>(8, Value(std::string(20000, 'y'))));
  EXPECT_EQ(copies.toText().size(), 8U * 20000 + 7);
  // A cut never splits a character.
  std::string cut;
  EXPECT_FALSE(Value::array({"中文"}).appendText(cut, 4));
  EXPECT_EQ(cut, "中");
}

}  // namespace
