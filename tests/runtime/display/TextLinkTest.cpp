// Links of HTML text fields: where they lie in the shown text, which one a
// point falls on, and the event a click on an "event:" link sends.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/display/TextBox.h"
#include "tests/runtime/display/DisplayFixtures.h"

namespace {

using namespace displaytest;

// A link's range is begin inclusive, end exclusive, counted in chars of the std::string. A Chinese
// character takes three of them in UTF-8, so "[x]甲" spans 0 to 6.
std::string shownOf(const std::string& text, const TextLink& link) { return text.substr(link.begin, link.end - link.begin); }

TEST(TextLinks, ThePlainTextKeepsEachLinksRangeAndItsDecodedTarget) {
  std::vector<TextLink> links;
  const std::string text = htmlToPlainText(
      "<p><a href=\"event:1;&lt;b&gt;;[x]\">[x]<u>甲</u></a>：hi</p>"
      "<p>no <A HREF='event:2'>乙</a><a href=bare>丙<a>丁",
      &links);
  // The first paragraph's end becomes a line break, the last one's does not. The markup mixes tag
  // case, three ways of quoting and a nested tag, none of which may shift a range.
  EXPECT_EQ(text, "[x]甲：hi\nno 乙丙丁");
  // Four opening tags but three links: the last has no target and only closes the one before it.
  ASSERT_EQ(links.size(), 3u);
  EXPECT_EQ(shownOf(text, links[0]), "[x]甲");
  EXPECT_EQ(links[0].href, "event:1;<b>;[x]") << "the target's entities decoded";
  EXPECT_EQ(shownOf(text, links[1]), "乙");
  EXPECT_EQ(links[1].href, "event:2");
  EXPECT_EQ(shownOf(text, links[2]), "丙") << "a new <a> ends the open one; one without a target is none";
  EXPECT_EQ(links[2].href, "bare");
}

// Latin characters 7.2 wide and lines 14.4 high at size 12 (the approximate
// measurer), inside the field's 2-pixel gutter; two lines show at once.
std::shared_ptr<TextBox> linkField() {
  auto field = std::make_shared<TextBox>();
  field->setName("txt_links");
  field->setWidth(200);
  field->setHeight(30);
  field->setMultiline(true);
  field->setWordWrap(true);
  // Size 12 fixes the character and line sizes that the points below are computed from.
  field->setFormat(12, 0, false);
  field->setHtmlText("<p><a href='event:a'>ab</a>cd</p><p>ef<a href='event:b'>gh</a></p><p>ij</p>");
  return field;
}

TEST(TextLinks, APointFindsTheLinkOfTheCharacterUnderItCountingTheScrolling) {
  struct Case {
    double x, y;
    // First line shown, counted from 1. With three lines and room for two, 2 is the furthest
    // scroll used.
    int scrollV;
    std::optional<std::string> link;
  };
  const double line = 14.4, latin = 7.2, gutter = kTextGutter;
  const Case cases[] = {
      {gutter + 3, gutter + 5, 1, "event:a"},
      {gutter + latin + 3, gutter + 5, 1, "event:a"},
      {gutter + 2 * latin + 3, gutter + 5, 1, std::nullopt},  // "c"
      {gutter + 2 * latin + 3, gutter + line + 5, 1, "event:b"},  // "g"
      {gutter + 5 * latin, gutter + 5, 1, std::nullopt},  // past the line's end
      {gutter + 2 * latin + 3, gutter + 5, 2, "event:b"},  // line 2 shown first
      {gutter + 3, gutter + line + 5, 2, std::nullopt},  // "i"
      {-1, gutter + 5, 1, std::nullopt},  // outside the field
  };
  auto field = linkField();
  for (const Case& c : cases) {
    // The field is shared by all cases, so the scroll position is set again for each.
    field->setScrollV(c.scrollV);
    EXPECT_EQ(field->linkAt({c.x, c.y}), c.link) << c.x << "," << c.y << " from line " << c.scrollV;
  }
  // The same point hit a link in the first case, and the letters there are unchanged; only the
  // link ranges must be gone.
  field->setText("ab");
  EXPECT_EQ(field->linkAt({gutter + 3, gutter + 5}), std::nullopt) << "plain text has no links";
}

TEST(TextLinks, AClickOnAnEventLinkSendsItsTargetUpFromTheFieldAndOtherLinksSendNothing) {
  auto stage = Stage::make();
  auto holder = group("holder", 100, 50);
  auto field = linkField();
  field->setHtmlText("<a href='event:7;乙'>ab</a><a href='http://x'>cd</a>");
  holder->addChild(field);
  stage->application().addChild(holder);
  std::vector<std::string> seen;
  int clicks = 0;
  // Subscribed on the parent, so the event is seen only if it travels up from the field.
  auto link = holder->on(EventType::Link, [&](Event& e) { seen.push_back(e.text()); });
  auto click = holder->on(EventType::Click, [&](Event&) { ++clicks; });
  // Qualified because the local subscription named click hides the helper function. The holder's
  // (100, 50) is added since clicks are in stage coordinates.
  displaytest::click(*stage, 100 + kTextGutter + 3, 50 + kTextGutter + 5);
  displaytest::click(*stage, 100 + kTextGutter + 2 * 7.2 + 3, 50 + kTextGutter + 5);
  // Below the only line of text but still inside the 30-high field: a click without a link.
  displaytest::click(*stage, 100 + kTextGutter + 3, 50 + kTextGutter + 20);
  // The text carries the target without its "event:" prefix.
  EXPECT_EQ(seen, (std::vector<std::string>{"7;乙"}));
  EXPECT_EQ(clicks, 3) << "the field is clicked as ever";
}

}  // namespace
