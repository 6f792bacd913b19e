#include <pango/pango.h>

#include <gtest/gtest.h>

#include "runtime/display/TextBox.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/HtmlMarkup.h"
#include "runtime/render/PixmapOps.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextEngine.h"
#include "runtime/render/TextOptions.h"

namespace {

using namespace runtime::render;
using runtime::display::TextBox;
using runtime::display::TextFormat;

bool parses(const std::string& markup) {
  return pango_parse_markup(markup.c_str(), static_cast<int>(markup.size()), 0, nullptr, nullptr, nullptr,
                            nullptr) != 0;
}

TEST(HtmlMarkup, TheSubsetTranslates) {
  struct Case {
    const char* html;
    const char* markup;
    bool centred;
  };
  const Case cases[] = {
      {"<font color = '#9e9fa5'><b>甲</b></font>", "<span foreground=\"#9e9fa5\"><b>甲</b></span>", false},
      {"<font color=\"#FFB424\">a</font>", "<span foreground=\"#ffb424\">a</span>", false},
      {"<font color=#fafafa size=14>a</font>", "<span foreground=\"#fafafa\" size=\"14336\">a</span>", false},
      {"<FONT SIZE='+2' face='Arial'>a</FONT>", "<span size=\"14336\" font_family=\"Arial\">a</span>", false},
      {"<p align=\"center\">一</p><p>二</p>", "<span>一</span>\n<span>二</span>", true},
      {"a<br>b<br/>c", "a\nb\nc", false},
      {"<i>x</i> & y > z", "x &amp; y &gt; z", false},
      {"y < z", "y ", false},  // an unfinished tag shows nothing, as in the plain text
      {"&lt;b&gt;&#20320;&#x597D;&amp;", "&lt;b&gt;你好&amp;", false},
      {"<font color='red'>a</font>", "<span>a</span>", false},   // not a colour: dropped
      {"<b><font color='#000000'>a</b>b", "<b><span foreground=\"#000000\">a</span></b>b", false},
      {"</b>a<b>", "a<b></b>", false},
      {"a<font", "a", false},
      {"\"q\" 'a'", "&quot;q&quot; &apos;a&apos;", false},
      {"<a href='event:1'>[x]<u>甲</u></a>", "[x]<u>甲</u>", false},  // a link's name underlined
  };
  for (const Case& c : cases) {
    const PangoMarkup got = htmlToPangoMarkup(c.html, 12);
    EXPECT_EQ(got.markup, c.markup) << c.html;
    EXPECT_EQ(got.centred, c.centred) << c.html;
    EXPECT_TRUE(parses(got.markup)) << c.html;
  }
}

TEST(HtmlMarkup, BadBytesAndControlCharactersStillParse) {
  const std::string inputs[] = {std::string("a\xff\xfe<b>\x01\x02</b>", 9), std::string("\xe4\xbd", 2),
                                std::string(200, '<') + "b>", std::string(100, '&'), "<font color='#12'>x",
                                "<p align=center><p align=center>x"};
  for (const std::string& in : inputs) EXPECT_TRUE(parses(htmlToPangoMarkup(in).markup)) << in;
}

TEST(TextEngine, MeasuresTheSameTwiceAndOnASecondEngine) {
  const TextFormat format{"WenQuanYi Zen Hei", 16, 0, false};
  const char* text = "欢迎来到王国 Welcome 123";
  auto& shared = TextEngine::shared();
  ASSERT_TRUE(shared.fontLoaded());
  const auto a = shared.measure(text, format, 0);
  const auto b = shared.measure(text, format, 0);
  TextEngine second;  // its own font map and contexts, as another machine would have
  const auto c = second.measure(text, format, 0);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.width, c.width);
  EXPECT_EQ(a.height, c.height);
  // Six CJK characters of 16 px, 16 Latin ones: a full em and about half of one.
  EXPECT_GT(a.width, 6 * 16 + 16 * 6);
  EXPECT_LT(a.width, 6 * 16 + 16 * 11);
  EXPECT_EQ(a.lines, 1);
  // What every machine with the Debian font package measures (recorded once).
  EXPECT_EQ(a.width, 197.96875);
  EXPECT_EQ(a.height, 20.15625);
}

TEST(TextEngine, WrapsAtTheBoxAndBreaksLines) {
  const TextFormat format{"WenQuanYi Zen Hei", 12, 0, false};
  auto& engine = TextEngine::shared();
  const auto one = engine.measure("一二三四五六七八九十", format, 0);
  const auto wrapped = engine.measure("一二三四五六七八九十", format, 50);
  EXPECT_EQ(one.lines, 1);
  EXPECT_GE(wrapped.lines, 3);
  EXPECT_LE(wrapped.width, 50 - 2 * kTextGutter);
  EXPECT_GT(wrapped.height, 2.5 * one.height);
  EXPECT_EQ(engine.measure("a\nb", format, 0).lines, 2);
  EXPECT_EQ(engine.measure("", format, 0).width, 0);
}

TEST(TextEngine, FindsTheCharacterUnderAPointAsItLaysThePlainTextOut) {
  const TextFormat format{"WenQuanYi Zen Hei", 12, 0, false};
  auto& engine = TextEngine::shared();
  const std::string text = "[大厅]队友：a&b<c\nsecond";
  const double name = engine.measure("[大厅]", format, 0).width;
  const double line = engine.measure("a", format, 0).height;
  EXPECT_EQ(engine.charAt(text, format, 0, {name + 1, 5}), std::string("[大厅]").size()) << "the name's first character";
  EXPECT_EQ(engine.charAt(text, format, 0, {name - 1, 5}), std::string("[大厅").size()) << "the bracket before it";
  const double amp = engine.measure("[大厅]队友：a&", format, 0).width;
  EXPECT_EQ(engine.charAt(text, format, 0, {amp + 1, 5}), text.find('b')) << "markup characters count as one";
  EXPECT_EQ(engine.charAt(text, format, 0, {1, line + 2}), text.find("second"));
  EXPECT_FALSE(engine.charAt(text, format, 0, {400, 5})) << "past the line's end";
  EXPECT_FALSE(engine.charAt(text, format, 0, {1, 5 * line})) << "below the last line";
  EXPECT_FALSE(engine.charAt("", format, 0, {1, 1}));
}

TEST(TextEngine, TextBoxesMeasureThroughTheEngine) {
  TextBox box;
  box.setMeasurer(&TextEngine::shared());
  box.setFormat(20, 0, false);
  box.setText("王国");
  EXPECT_NEAR(box.textWidth(), 40, 1);
  setAutoSize(box, AutoSize::Left);
  applyAutoSize(box);
  EXPECT_NEAR(box.boxWidth(), box.textWidth() + 4, 0.5);
  box.setX(100);
  box.setText("王国王国");
  setAutoSize(box, AutoSize::Right);
  applyAutoSize(box);
  EXPECT_NEAR(box.x() + box.boxWidth(), 100 + 44, 1) << "the right edge stays";
}

TEST(TextEngine, DrawnTextInkLiesInsideTheBoxAndUsesTheHtmlColour) {
  TextBox box;
  box.setWidth(120);
  box.setHeight(30);
  box.setHtmlText("<font color='#ff0000' size='20'>王国</font>");
  Canvas canvas(120, 30);
  Renderer().draw(box, canvas, {}, Quality::High);
  const auto pixmap = canvas.toPixmap();
  const auto ink = opaqueBounds(*pixmap);
  ASSERT_TRUE(ink);
  EXPECT_GE(ink->x, 2);
  EXPECT_LT(ink->x + ink->width, 50);
  bool red = false;
  for (std::uint32_t p : pixmap->pixels())
    if ((p >> 24) == 255 && ((p >> 16) & 0xFF) == 255 && (p & 0xFFFF) == 0) red = true;
  EXPECT_TRUE(red);
}

TEST(TextOptions, RestrictMaxCharsAndPassword) {
  struct Case {
    const char* restrict;
    int maxChars;
    const char* typed;
    const char* result;
  };
  const Case cases[] = {
      {"", 0, "ab1你", "ab1你"},
      {"0-9", 0, "a1b2", "12"},
      {"^0-9", 0, "a1b2", "ab"},
      {"a-z^q", 0, "aqz", "az"},
      {"\\-", 0, "a-b", "-"},
      {"", 3, "你好吗呢", "你好吗"},
      {"", 2, "a\xF0\x9F\x98\x80", "a"},  // the emoji needs two units
  };
  for (const Case& c : cases) {
    TextBox box;
    box.setRestrict(c.restrict);
    box.setMaxChars(c.maxChars);
    box.setInput(true);
    box.typeText(c.typed);
    EXPECT_EQ(box.text(), c.result) << c.restrict << " / " << c.typed;
  }
  TextBox box;
  box.setText("密码ab");
  setDisplayAsPassword(box, true);
  EXPECT_TRUE(displayAsPassword(box));
  EXPECT_EQ(passwordMask(box.text()), "****");
}

}  // namespace
