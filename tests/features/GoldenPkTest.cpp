/*
 * Checks that a recorded fight survives being written to JSON text and read back, and that damaged
 * text is refused with a reason. Both tests start from one sample record; the refusal cases swap a
 * single key in its text, so each fails for that key alone. The server's reply is held as encoded
 * AMF bytes in hex, which allows errors in the digits, in the decoding and in the decoded type.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "features/adventure/GoldenPk.h"
#include "runtime/amf/Amf3.h"

namespace {

using runtime::amf::Value;

GoldenPk sample() {
  GoldenPk pk;
  pk.userId = "10001";
  pk.challenge = Value::object({{"battle_win_uid", "10001"}, {"battle_report", Value::array({Value::array({"10001", 501, 1, 40, 0, 0})})},
                                {"robUserName", "<b>坏</b>骑士"}});
  // Cutscene first, then fall, both in milliseconds.
  pk.timing = {480, 320};
  pk.result = "won";
  pk.events = {"480 step-in left 0 700", "1780 row 0 right [|<b>40</b>]", "3080 reward"};
  return pk;
}

// The sample's text with one key's JSON value replaced.
std::string withValue(const std::string& key, const std::string& value) {
  // The value is itself JSON, so a text needs its own quotes: "\"\"" sets an empty text, while "7"
  // sets a number.
  nlohmann::json doc = nlohmann::json::parse(sample().write());
  doc[key] = nlohmann::json::parse(value);
  return doc.dump();
}

TEST(GoldenPk, WritesAndReadsBackTheReplyTimingAndEvents) {
  const GoldenPk pk = sample();
  const std::string text = pk.write();
  const auto back = GoldenPk::read(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->userId, "10001");
  EXPECT_EQ(back->timing.cutsceneMs, 480);
  EXPECT_EQ(back->timing.fallMs, 320);
  EXPECT_EQ(back->events, pk.events);
  // Compared in encoded form, which covers nested values and their types at once.
  EXPECT_EQ(runtime::amf::encode(back->challenge), runtime::amf::encode(pk.challenge)) << "the reply byte for byte";
  EXPECT_EQ(back->write(), text);
  EXPECT_TRUE(GoldenPk::isPk(text));
  EXPECT_FALSE(GoldenPk::isPk(R"({"format": 2, "tollgate": 1})")) << "a battle's recording";
  EXPECT_FALSE(GoldenPk::isPk("[\"pk\"]"));
  EXPECT_FALSE(GoldenPk::isPk("not json"));
}

TEST(GoldenPk, RefusesMalformedFilesWithAReason) {
  struct Case {
    std::string text;
    std::string why;
  };
  // Hex "04" is an AMF3 integer marker with no number after it, so decoding fails; "0401" decodes
  // to the integer 1 and fails only for not being an object.
  const Case cases[] = {
      {"{", "not JSON"},
      {"[1]", "pk: not an object"},
      {withValue("kind", "\"battle\""), "pk: not of kind pk"},
      {withValue("format", "2"), "pk: unknown format"},
      {withValue("userId", "\"\""), "pk: no player"},
      {withValue("cutsceneMs", "-1"), "pk: \"cutsceneMs\" is out of range"},
      {withValue("fallMs", "1.5"), "pk: \"fallMs\" is not an integer"},
      {withValue("result", "\"draw\""), "pk: result is neither won nor lost"},
      {withValue("challenge", "\"0a0\""), "pk: \"challenge\" is not pairs of lowercase hex digits"},
      {withValue("challenge", "\"0G\""), "pk: \"challenge\" is not pairs of lowercase hex digits"},
      {withValue("challenge", "\"0a\""), "pk: the challenge reply does not decode"},  // an object marker, cut short
      {withValue("challenge", "\"04\""), "pk: the challenge reply does not decode"},
      {withValue("challenge", "\"0401\""), "pk: the challenge reply is not an object"},
      {withValue("events", "[]"), "pk: \"events\" is not a list of events"},
      {withValue("events", "[1]"), "pk: an event is not a text"},
      {withValue("userId", "7"), "pk: \"userId\" is not a text"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(GoldenPk::read(c.text, &why).has_value()) << c.why;
    // Only the beginning must match, so a reason may go on with details.
    EXPECT_EQ(why.substr(0, c.why.size()), c.why) << c.text;
  }
}

}  // namespace
