/*
 * Pins down how XML text is parsed and how path strings pick elements out of the result. One
 * shared document feeds the path tests, which parse it afresh and compare text, attributes and
 * found nodes with fixed answers. A miss is `std::nullopt` or a null node, while an element
 * without text gives an empty string. The parser tests use small inputs of their own and expect
 * `xml::Error` with a byte offset for malformed text.
 */
#include "runtime/xml.h"

#include <gtest/gtest.h>

namespace xml = runtime::xml;

namespace {

const char* const kConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- server settings -->
<config version="3">
  <server ip="10.0.0.1" port="843">
    <ip>1.2.3.4</ip>
    <name>测试服</name>
  </server>
  <server ip="second"><ip>5.6.7.8</ip></server>
  <tunnel.url>http://t/</tunnel.url>
  <empty/>
  <mixed>a<!-- gone -->b<![CDATA[<c>]]></mixed>
  <escaped>&lt;&amp;&#x4E2D;</escaped>
  <spaced>  kept  </spaced>
</config>)";

TEST(XmlPath, FindsTheFirstMatchingElementsText) {
  const pugi::xml_document doc = xml::parse(kConfig);
  const std::pair<const char*, const char*> found[] = {
      {"config.server.ip", "1.2.3.4"},
      {"config/server/ip", "1.2.3.4"},
      {"config.server.name", "测试服"},
      {"config/tunnel.url", "http://t/"},
      {"config.empty", ""},
      {"config.server", ""},
      {"config.mixed", "ab<c>"},
      {"config.escaped", "<&中"},
      {"config.spaced", "  kept  "},
  };
  for (const auto& [path, value] : found) EXPECT_EQ(xml::text(doc, path), value) << path;

  // Empty steps match nothing, whether leading, doubled or trailing. `config.tunnel.url` fails
  // because its dots split it into three steps.
  const char* const missing[] = {
      "config.nothing", "config.server.ip.deeper", "server.ip", "other", "config..server",
      "config.",        ".config",                 "config/",   "config.tunnel.url",
  };
  for (const char* path : missing) EXPECT_EQ(xml::text(doc, path), std::nullopt) << path;
}

TEST(XmlPath, Attributes) {
  const pugi::xml_document doc = xml::parse(kConfig);
  struct Case {
    const char* path;
    const char* name;
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {"config", "version", "3"},
      {"config.server", "ip", "10.0.0.1"},
      {"config/server", "port", "843"},
      {"config.server", "missing", std::nullopt},
      {"config.none", "ip", std::nullopt},
      {"", "version", std::nullopt},  // the document node itself has no attributes
  };
  for (const Case& c : cases) EXPECT_EQ(xml::attribute(doc, c.path, c.name), c.value) << c.path << "@" << c.name;
}

TEST(XmlPath, WalksFromAnyNode) {
  const pugi::xml_document doc = xml::parse(kConfig);
  pugi::xml_node config = xml::find(doc, "config");
  ASSERT_TRUE(config);
  EXPECT_EQ(xml::find(config, ""), config);
  EXPECT_EQ(xml::text(config, "server.ip"), "1.2.3.4");
  // The last child is `spaced` only because the line break after it is not kept as a text node;
  // its own blanks do survive.
  EXPECT_EQ(xml::text(config.last_child(), ""), "  kept  ");
  EXPECT_FALSE(xml::find(pugi::xml_node(), "config"));
}

TEST(XmlParse, ByteOrderMarkAndComments) {
  const pugi::xml_document doc = xml::parse("\xEF\xBB\xBF<!--a--><a><!--b--><b>x</b></a><!--c-->");
  EXPECT_EQ(xml::text(doc, "a.b"), "x");
  // The comment before `b` must leave no node behind, or the first child would be that comment.
  EXPECT_EQ(doc.document_element().first_child().type(), pugi::node_element);
}

TEST(XmlParse, DoctypeIsInertText) {
  const pugi::xml_document doc = xml::parse(
      "<?xml version=\"1.0\"?>\n"
      "<!DOCTYPE a [ <!ENTITY xxe SYSTEM \"file:///etc/passwd\"> <!ENTITY lol \"lollollol\"> ]>\n"
      "<a>&xxe;&lol;</a>");
  // Entities declared in the doctype stay as literal references: nothing is expanded and no file
  // is read.
  EXPECT_EQ(xml::text(doc, "a"), "&xxe;&lol;");
}

TEST(XmlParse, MalformedInputReportsWhere) {
  // Offsets count bytes from the start of the input as given. In `<a></b>` the wrong name begins
  // at byte 5, and the three bytes of a byte order mark move it to 8.
  const std::pair<std::string, std::size_t> cases[] = {
      {"", 0},
      {"just text", 9},
      {"<?xml version='1.0'?>", 21},
      {"<a>", 2},
      {"<a></b>", 5},
      {"\xEF\xBB\xBF<a></b>", 8},
      {"<a", 1},
      {"<a ip", 5},  // pugixml itself points one past the end here
      {"<a b=1/>", 5},
      {"<a><!-- open</a>", 15},
  };
  for (const auto& [text, offset] : cases) {
    try {
      xml::parse(text);
      ADD_FAILURE() << "parsed: " << text;
    } catch (const xml::Error& e) {
      EXPECT_EQ(e.offset(), offset) << text << ": " << e.what();
    }
  }
  EXPECT_THROW(xml::parse("<a/><b/>"), xml::Error);
  EXPECT_THROW(xml::parse(std::string("\xFF\xFE<\0a\0/\0>\0", 8)), xml::Error);  // UTF-16 is not read
}

}  // namespace
