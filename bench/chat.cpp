// The word filter (building the list's automaton, filtering typed texts,
// hostile lists and texts) and the chat batch codec.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/QXBannedWords.h"
#include "network/QXChatBatch.h"

namespace {

// N distinct words of 2 to 6 Chinese characters and Latin letters, as the shipped list holds.
std::string listOf(int words) {
  // The list opens with a UTF-8 byte order mark and puts CRLF between words, with none after the
  // last, so the parser has to cope with both.
  std::string text = "\xEF\xBB\xBF";
  // The fixed seed makes each run build the same list, so figures from different runs compare. The
  // generator's multiplication wraps modulo 2^32, which is well defined for unsigned values.
  std::uint32_t state = 2026;
  for (int i = 0; i < words; ++i) {
    if (i > 0) text += "\r\n";
    state = state * 1103515245U + 12345U;
    // The remainder is 0 to 4, so the drawn part has 2 to 6 characters; the index appended below
    // comes on top of that.
    const int length = 2 + static_cast<int>((state >> 16) % 5);
    for (int c = 0; c < length; ++c) {
      state = state * 1103515245U + 12345U;
      // About one character in three is a lowercase Latin letter. The others lie in 0x4E00 to
      // 0x55CF, where UTF-8 needs exactly three bytes, so the two branches below cover every code
      // drawn.
      const std::uint32_t code = (state >> 8) % 3 == 0 ? 'a' + (state >> 16) % 26 : 0x4E00 + (state >> 12) % 2000;
      if (code < 0x80) {
        text += static_cast<char>(code);
      } else {
        // For example 0x4E00 becomes E4 B8 80: the top four bits, then six, then the last six.
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
      }
    }
    // Drawn characters are never digits, so the trailing number alone tells two words apart even
    // when their letters agree.
    text += std::to_string(i);  // distinct
  }
  return text;
}

// A typed line of `characters` characters, mixed as chat is.
std::string textOf(std::size_t characters) {
  const std::string pieces[] = {"大家好", "组队吗", "Hello", "世界", " ", "勇士", "abc", "！"};
  std::string text;
  std::size_t count = 0;
  for (std::size_t i = 0; count < characters; ++i) {
    const std::string& piece = pieces[i % 8];
    text += piece;
    // Counts characters, not bytes. "大家好" has 9 bytes and a high first byte, so it adds 3; "abc"
    // also has a length divisible by 3 but starts in ASCII, so it adds its 3 bytes. One round of
    // the eight pieces is 20 characters. Pieces are never cut, so a request for 28 yields 31,
    // while 200 is exactly ten rounds.
    count += piece.size() == 3 * (piece.size() / 3) && static_cast<unsigned char>(piece[0]) >= 0x80 ? piece.size() / 3
                                                                                                      : piece.size();
  }
  return text;
}

void BM_BuildList(benchmark::State& state) {
  const std::string list = listOf(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(QXBannedWords::parse(list));
  state.SetLabel(std::to_string(state.range(0)) + " words");
}
BENCHMARK(BM_BuildList)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_FilterText(benchmark::State& state) {
  const auto words = QXBannedWords::parse(listOf(5000));
  const std::string text = textOf(static_cast<std::size_t>(state.range(0)));
  // Lowering the text is inside the timed loop, so the figure covers both steps a typed line goes
  // through.
  for (auto _ : state) benchmark::DoNotOptimize(words->mask(QXBannedWords::toLower(text)));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetLabel(std::to_string(state.range(0)) + " characters, 5000 words");
}
BENCHMARK(BM_FilterText)->Arg(28)->Arg(200)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A list of nested words a, aa, ..., a^64 and a text of a's: every place ends 64 words.
void BM_FilterHostile(benchmark::State& state) {
  std::string list;
  for (int i = 1; i <= 64; ++i) list += (i > 1 ? "\r\n" : "") + std::string(static_cast<std::size_t>(i), 'a');
  // The text holds no b, so this word never completes, yet its 200 leading a's keep a partial
  // match running far beyond the 64-letter words.
  list += "\r\n" + std::string(200, 'a') + "b";  // a long near miss
  const auto words = QXBannedWords::parse(list);
  const std::string text(static_cast<std::size_t>(state.range(0)), 'a');
  for (auto _ : state) benchmark::DoNotOptimize(words->mask(text));
  // Reported as characters per second: a rate that holds from 1,000 to 100,000 characters means
  // the cost grows linearly with the text.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FilterHostile)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ChatBatchRoundTrip(benchmark::State& state) {
  std::vector<QXChatMessage> lines(static_cast<std::size_t>(state.range(0)));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lines[i].userId = std::to_string(10000 + i);
    lines[i].name = "玩家" + std::to_string(i);
    lines[i].content = "世界频道：有人一起组队吗？" + std::to_string(i);
    lines[i].vipLvl = static_cast<std::int32_t>(i % 11);
  }
  // Writing and reading are timed together; the lines themselves are prepared once, outside the
  // loop.
  for (auto _ : state) benchmark::DoNotOptimize(QXChatBatch::read(QXChatBatch::write(lines)));
  state.SetLabel(std::to_string(state.range(0)) + " lines");
}
BENCHMARK(BM_ChatBatchRoundTrip)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
