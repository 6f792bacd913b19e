#pragma once
// The banned-word list "rsc/settings/pbzk.txt", read once at start-up and
// shared by every word filter of the run (chat, names). Words are matched as
// plain text, one automaton over all of them (Aho-Corasick), so masking a
// text takes one pass, whatever the number of words.
//
// Masking keeps the list's rule: at each place the first word of the list
// that matches there is taken (not the longest), it becomes "**", and the
// search goes on after it. Empty pieces of the list (a blank line, a line
// break after the last word) are no words: an empty word would match
// everywhere and refuse every name.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QXBannedWords {
 public:
  static constexpr std::string_view FILE = "rsc/settings/pbzk.txt";
  static constexpr std::string_view MASK = "**";

  // The words of the list's text: UTF-8, a byte-order mark at its start
  // ignored, words separated by CR LF (a bare LF as well).
  static std::shared_ptr<const QXBannedWords> parse(std::string_view text);

  // The list of the current context once start-up has read it; null before
  // (or when it could not be read).
  static std::shared_ptr<const QXBannedWords>& shared();

  std::size_t wordCount() const { return wordLengths_.size(); }
  // TEXT with every match replaced by MASK; TEXT must already be lower-cased.
  std::string mask(std::string_view text) const;

  // Lower case as the filters apply it: Unicode's simple lower case of each
  // character (Chinese and other caseless characters are kept).
  static std::string toLower(std::string_view text);

 private:
  struct State {
    std::vector<std::pair<char32_t, std::int32_t>> next;  // sorted by character
    std::int32_t fail = 0;
    std::int32_t word = -1;        // list index of the word ending here, the first such
    std::int32_t outputLink = -1;  // nearest state on the fail chain that ends a word
  };
  std::int32_t step(std::int32_t state, char32_t c) const;
  std::int32_t child(std::int32_t state, char32_t c) const;
  void addWord(const std::u32string& word, std::int32_t index);
  void build();

  std::vector<State> states_{1};
  std::vector<std::int32_t> wordLengths_;
};
