/*
 * Holds the protocol ids and the error table against fixed counts and against separately listed
 * documented values. The first two tests look at the program's tables alone: uniqueness, overlap
 * between the two directions, ordering and lookup. The tests in the documented namespace then
 * compare name by name and code by code, so a changed number, a lost constant or a different
 * message shows up under its own name.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "network/ProtocolErrorCode.h"
#include "network/QXProtocolErrorTable.h"
#include "DocumentedProtocolTables.h"
#include "ProtocolIdList.h"

namespace {

TEST(ProtocolIds, CountsAndSharedValues) {
  EXPECT_EQ(kUpward.size(), 231u);
  EXPECT_EQ(kDownward.size(), 245u);

  auto byValue = [](const std::vector<Id>& ids) {
    std::map<std::int32_t, std::string_view> out;
    // emplace refuses a value that is already there, so two names with one value inside the same
    // list fail here. The same value in both lists is allowed.
    for (const auto& id : ids) EXPECT_TRUE(out.emplace(id.value, id.name).second) << "repeated " << id.value;
    return out;
  };
  const auto up = byValue(kUpward);
  const auto down = byValue(kDownward);

  std::set<std::int32_t> all;
  std::map<std::int32_t, std::pair<std::string_view, std::string_view>> renamed;
  std::size_t inBoth = 0;
  for (const auto& entry : up) all.insert(entry.first);
  for (const auto& [value, name] : down) {
    all.insert(value);
    // A value used in both directions counts once in the union: 231 + 245 - 165 = 311. It counts
    // as renamed when its two names differ.
    if (auto it = up.find(value); it != up.end()) {
      ++inBoth;
      if (it->second != name) renamed[value] = {it->second, name};
    }
  }
  EXPECT_EQ(all.size(), 311u);
  EXPECT_EQ(inBoth, 165u);
  // The size has to be checked before the lookups below, because operator[] on the map inserts an
  // empty pair for a missing id.
  EXPECT_EQ(renamed.size(), 3u);
  EXPECT_EQ(renamed[11001].second, "CREATE_WARRIOR_FAILED");
  EXPECT_EQ(renamed[20000].first, "LOGIN");
  EXPECT_EQ(renamed[20004].second, "RECV_FORMULA_VERSION");

  // No name stands in both classes with different values.
  std::map<std::string_view, std::int32_t> upNames;
  for (const auto& id : kUpward) upNames[id.name] = id.value;
  for (const auto& id : kDownward)
    if (auto it = upNames.find(id.name); it != upNames.end()) {
      EXPECT_EQ(it->second, id.value) << id.name;
    }

  // Every id fits the signed 16-bit wire field.
  EXPECT_EQ(*all.begin(), -6);
  EXPECT_EQ(*all.rbegin(), 32601);
  EXPECT_EQ(QXUpwardProtocol::ENTER_FIGHT_KEY, QXDownwardProtocol::ENTER_FIGHT_KEY);
  EXPECT_EQ(std::string(QXDownwardProtocol::LOGIN_SUCCEEDED), "loginSucceeded");
}

TEST(ProtocolErrors, EntryTable) {
  // Each entry falls under one message kind, so the totals must add up: 114 + 9 + 1 = 124. Further
  // steps are counted apart, as they can go with a message kind.
  const auto entries = allProtocolErrorEntries();
  EXPECT_EQ(entries.size(), 124u);
  std::size_t keys = 0, fixed = 0, silent = 0, further = 0;
  std::set<std::string> keyTexts;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) {
      // Strictly rising codes rule out duplicates as well as disorder.
      EXPECT_LT(entries[i - 1].code, entries[i].code);
    }
    switch (entries[i].message) {
      case QXProtocolErrorEntry::Message::LocalKey:
        ++keys;
        keyTexts.insert(entries[i].text);
        break;
      case QXProtocolErrorEntry::Message::FixedText: ++fixed; break;
      case QXProtocolErrorEntry::Message::None: ++silent; break;
    }
    if (entries[i].furtherSteps) ++further;
    // The addresses are compared, so the lookup must return the table's own element and not a
    // copy.
    EXPECT_EQ(findProtocolErrorEntry(entries[i].code), &entries[i]);
  }
  EXPECT_EQ(keys, 114u);
  // As many distinct texts as keyed entries means that no two codes share a message key.
  EXPECT_EQ(keyTexts.size(), 114u);
  EXPECT_EQ(fixed, 9u);
  EXPECT_EQ(silent, 1u);
  EXPECT_EQ(further, 21u);

  // Named codes without an entry, and unnamed ones, fall through to "errorID".
  for (int code : {ProtocolErrorCode::PREFERENECE_INSUFFICIENT, ProtocolErrorCode::NEW_PREFERENCE_NOT_FOUND,
                   ProtocolErrorCode::TRIP_NOT_EXPIRED, ProtocolErrorCode::CLASS_TEAM_PWD_MISS,
                   ProtocolErrorCode::WISH_EXCHANGE_NOT_ACTIVE, ProtocolErrorCode::LOGIN_PWD_ERROR, 999, -1, 888})
    EXPECT_EQ(findProtocolErrorEntry(code), nullptr) << code;
  EXPECT_STREQ(findProtocolErrorEntry(ProtocolErrorCode::SERVER_ERROR)->text, "unusualSevers");
  EXPECT_STREQ(findProtocolErrorEntry(2101)->text, "抱歉，驱魔之战活动尚未开始，请耐心等待！");
  EXPECT_EQ(std::string(ProtocolErrorCode::ON_MERGE_LOOT_FAILURE), "onMergeLootFailure");
}

}  // namespace

namespace documented {

std::map<std::string_view, std::int32_t> byName(const std::vector<Id>& ids) {
  std::map<std::string_view, std::int32_t> out;
  // A repeated name keeps its first value and makes the map smaller, which the size check in
  // expectSameIds then reports.
  for (const auto& id : ids) out.emplace(id.name, id.value);
  return out;
}

void expectSameIds(const std::vector<Id>& program, const std::vector<DocumentedId>& documents) {
  const auto have = byName(program);
  // The loop below finds documented names that the program lacks. The size comparison covers the
  // other direction, a program constant that no document lists.
  EXPECT_EQ(have.size(), documents.size());
  for (const auto& id : documents) {
    const auto found = have.find(id.name);
    if (found == have.end()) {
      ADD_FAILURE() << id.name << " is not a constant of the program";
      continue;
    }
    EXPECT_EQ(found->second, id.value) << id.name;
  }
}

TEST(ProtocolIds, EveryNameHasItsDocumentedValue) {
  expectSameIds(kUpward, kDocumentedUpward);
  expectSameIds(kDownward, kDocumentedDownward);
}

TEST(ProtocolErrors, EveryCodeHasItsDocumentedValueAndMessage) {
  // That is six more than the 124 entries, matching the six named codes that EntryTable expects to
  // have no entry.
  EXPECT_EQ(kDocumentedErrors.size(), 130u);
  for (const auto& e : kDocumentedErrors) {
    SCOPED_TRACE(std::string(e.name));
    EXPECT_EQ(e.inProgram, e.code);
    const QXProtocolErrorEntry* entry = findProtocolErrorEntry(e.code);
    if (e.shown == Shown::ErrorId) {
      // Codes shown through the general errorID text must have no entry, so there is nothing
      // further to compare.
      EXPECT_EQ(entry, nullptr);
      continue;
    }
    // This ends the whole test instead of one round, because the lines below read through the
    // pointer.
    ASSERT_NE(entry, nullptr);
    switch (e.shown) {
      case Shown::LocalKey: EXPECT_EQ(entry->message, QXProtocolErrorEntry::Message::LocalKey); break;
      case Shown::FixedText: EXPECT_EQ(entry->message, QXProtocolErrorEntry::Message::FixedText); break;
      default: EXPECT_EQ(entry->message, QXProtocolErrorEntry::Message::None); break;
    }
    // A documented row may leave its text null, and then just the message kind is compared.
    if (e.text) {
      EXPECT_STREQ(entry->text, e.text);
    }
  }
}

}  // namespace documented
