/*
 * Builds one matching automaton from the list's text and runs texts through it to mask them. parse
 * splits the text into lines and adds each kept word to a trie of code points; build then links
 * the finished trie, so it must run once, after the last addWord. mask follows those links with
 * step, collects matches by their start, and writes the result in a second loop. Nothing here
 * lower-cases the list or the text given to mask.
 */
#include "data/QXBannedWords.h"

#include <algorithm>
#include <deque>
#include <limits>

#include <locale.h>
#include <wctype.h>

#include "core/QXContext.h"
#include "runtime/utf8.h"

namespace {

struct SharedList {
  std::shared_ptr<const QXBannedWords> list;
};

// One element per character, so word lengths and match positions count characters, not bytes. next
// moves i forward itself.
std::u32string codePoints(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) out.push_back(static_cast<char32_t>(runtime::utf8::next(text, i)));
  return out;
}

// Unicode's simple lower case, from the C library's UTF-8 table; the common
// alphabets by hand where no such locale is installed.
char32_t lower(char32_t c) {
  // Created at the first call and kept for the whole run.
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  if (utf8 != static_cast<locale_t>(nullptr)) return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), utf8));
  if (c >= U'A' && c <= U'Z') return c + 32;
  // The excluded values are gaps in the ranges: 0xD7 is the multiplication sign and 0x3A2 is
  // unassigned.
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
    return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

}  // namespace

std::shared_ptr<const QXBannedWords>& QXBannedWords::shared() { return QXContext::current().slot<SharedList>().list; }

std::string QXBannedWords::toLower(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) runtime::utf8::append(out, lower(static_cast<char32_t>(runtime::utf8::next(text, i))));
  return out;
}

std::shared_ptr<const QXBannedWords> QXBannedWords::parse(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  auto words = std::make_shared<QXBannedWords>();
  std::int32_t index = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A skipped line uses up no index, so indexes stay in step with wordLengths_. A word of length
    // zero would also keep mask's output loop from advancing.
    if (line.empty()) continue;
    words->addWord(codePoints(line), index++);
  }
  words->build();
  return words;
}

std::int32_t QXBannedWords::child(std::int32_t state, char32_t c) const {
  const auto& next = states_[static_cast<std::size_t>(state)].next;
  // Stored targets are 1 or more, so the pair with -1 sorts just before the entry for c, if there
  // is one.
  const auto found = std::lower_bound(next.begin(), next.end(), std::pair<char32_t, std::int32_t>{c, -1});
  return found != next.end() && found->first == c ? found->second : -1;
}

void QXBannedWords::addWord(const std::u32string& word, std::int32_t index) {
  std::int32_t state = 0;
  for (const char32_t c : word) {
    std::int32_t to = child(state, c);
    if (to < 0) {
      to = static_cast<std::int32_t>(states_.size());
      states_.emplace_back();
      // Taken after emplace_back, which may move the states and would leave an earlier reference
      // dangling.
      auto& next = states_[static_cast<std::size_t>(state)].next;
      next.insert(std::lower_bound(next.begin(), next.end(), std::pair<char32_t, std::int32_t>{c, -1}),
                  {c, to});
    }
    state = to;
  }
  // Pushed for repeated words too, because mask looks lengths up by list index.
  wordLengths_.push_back(static_cast<std::int32_t>(word.size()));
  // A word listed twice keeps its first place.
  auto& end = states_[static_cast<std::size_t>(state)];
  if (end.word < 0) end.word = index;
}

// Breadth first, so a state's fail link, which points to a shallower state, is complete before its
// children use it. With the words "abc" and "b", the state for "ab" fails to the state for "b" and
// gets it as outputLink, so "b" is also found inside "abc". First-level states keep the defaults:
// fail to the root, no output.
void QXBannedWords::build() {
  std::deque<std::int32_t> queue;
  for (const auto& [c, to] : states_[0].next) queue.push_back(to);
  while (!queue.empty()) {
    const std::int32_t state = queue.front();
    queue.pop_front();
    for (const auto& [c, to] : states_[static_cast<std::size_t>(state)].next) {
      std::int32_t fail = states_[static_cast<std::size_t>(state)].fail;
      while (fail != 0 && child(fail, c) < 0) fail = states_[static_cast<std::size_t>(fail)].fail;
      const std::int32_t target = child(fail, c);
      State& next = states_[static_cast<std::size_t>(to)];
      next.fail = target >= 0 && target != to ? target : 0;
      const State& failState = states_[static_cast<std::size_t>(next.fail)];
      next.outputLink = failState.word >= 0 ? next.fail : failState.outputLink;
      queue.push_back(to);
    }
  }
}

std::int32_t QXBannedWords::step(std::int32_t state, char32_t c) const {
  // Each fail link leads to a shorter suffix, so the loop ends at the root at the latest.
  while (true) {
    const std::int32_t to = child(state, c);
    if (to >= 0) return to;
    if (state == 0) return 0;
    state = states_[static_cast<std::size_t>(state)].fail;
  }
}

std::string QXBannedWords::mask(std::string_view text) const {
  const std::u32string chars = codePoints(text);
  // For each start, the first listed word that starts there.
  constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::max();
  std::vector<std::int32_t> firstWordAt(chars.size(), kNone);
  std::int32_t state = 0;
  for (std::size_t end = 0; end < chars.size(); ++end) {
    state = step(state, chars[end]);
    for (std::int32_t s = states_[static_cast<std::size_t>(state)].word >= 0 ? state
                                                                            : states_[static_cast<std::size_t>(state)].outputLink;
         s >= 0; s = states_[static_cast<std::size_t>(s)].outputLink) {
      const std::int32_t word = states_[static_cast<std::size_t>(s)].word;
      // For "b" ending at position 1 the start is 1 + 1 - 1 = 1.
      const std::size_t start = end + 1 - static_cast<std::size_t>(wordLengths_[static_cast<std::size_t>(word)]);
      // The smallest index wins: with "ab" listed before "abcd", the text "abcd" becomes "**cd".
      firstWordAt[start] = std::min(firstWordAt[start], word);
    }
  }
  std::string out;
  for (std::size_t i = 0; i < chars.size();) {
    if (firstWordAt[i] == kNone) {
      runtime::utf8::append(out, chars[i]);
      ++i;
      continue;
    }
    out += MASK;
    // Matches starting inside the masked word are passed over: "ab" and "bc" turn "abc" into
    // "**c".
    i += static_cast<std::size_t>(wordLengths_[static_cast<std::size_t>(firstWordAt[i])]);
  }
  return out;
}
