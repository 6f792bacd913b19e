#include "data/Utf8Scan.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QX_UTF8_SSSE3 1
#endif

namespace tables {
namespace {

// Length of the valid UTF-8 sequence at `p`, or 0.
std::size_t utf8Sequence(const unsigned char* p, std::size_t left) {
  const unsigned char c = p[0];
  std::size_t len = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (left < len) return 0;
  if (p[1] < lo || p[1] > hi) return 0;
  for (std::size_t i = 2; i < len; ++i) {
    if (p[i] < 0x80 || p[i] > 0xBF) return 0;
  }
  return len;
}

#if defined(QX_UTF8_SSSE3)

// Every fault of UTF-8 shows in a pair of adjacent bytes, read by three
// table lookups: the first byte's high and low halves and the second byte's
// high half. Each lookup gives the set of faults that half allows; a fault
// is there when all three allow it. The faults a pair cannot see (a lead
// byte whose third or fourth byte is missing, or a stray third or fourth
// continuation) are found by comparing where continuations must be with
// where the lookups saw two in a row.
constexpr std::uint8_t kTooShort = 1 << 0;   // lead, then no continuation
constexpr std::uint8_t kTooLong = 1 << 1;    // ASCII, then a continuation
constexpr std::uint8_t kOverlong3 = 1 << 2;  // E0 80..9F
constexpr std::uint8_t kTooLarge = 1 << 3;   // F4 90..BF, F5..FF 90..BF
constexpr std::uint8_t kSurrogate = 1 << 4;  // ED A0..BF
constexpr std::uint8_t kOverlong2 = 1 << 5;  // C0, C1
constexpr std::uint8_t kTooLarge1000 = 1 << 6;  // F5..FF 80..8F
constexpr std::uint8_t kOverlong4 = 1 << 6;     // F0 80..8F
constexpr std::uint8_t kTwoConts = 1 << 7;      // continuation, continuation
constexpr std::uint8_t kCarry = kTooShort | kTooLong | kTwoConts;

alignas(16) constexpr std::uint8_t kFirstHigh[16] = {
    kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong,
    kTwoConts, kTwoConts, kTwoConts, kTwoConts,
    kTooShort | kOverlong2,
    kTooShort,
    kTooShort | kOverlong3 | kSurrogate,
    kTooShort | kTooLarge | kTooLarge1000 | kOverlong4};

alignas(16) constexpr std::uint8_t kFirstLow[16] = {
    kCarry | kOverlong3 | kOverlong2 | kOverlong4,
    kCarry | kOverlong2,
    kCarry,
    kCarry,
    kCarry | kTooLarge,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000 | kSurrogate,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000};

alignas(16) constexpr std::uint8_t kSecondHigh[16] = {
    kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
    kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge1000 | kOverlong4,
    kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge,
    kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,
    kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,
    kTooShort, kTooShort, kTooShort, kTooShort};

// A block's last three bytes above these leave a sequence open.
alignas(16) constexpr std::uint8_t kOpenAtEnd[16] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                     0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xEF, 0xDF, 0xBF};

// What one block leaves for the next and for the verdict.
struct BlockState {
  __m128i error = _mm_setzero_si128();  // non-zero where a fault was seen
  __m128i nul = _mm_setzero_si128();    // 0xFF where a NUL byte was seen
  __m128i previous = _mm_setzero_si128();
  __m128i open = _mm_setzero_si128();  // non-zero: the block ended inside a sequence
};

__attribute__((target("ssse3"))) inline __m128i lookup(const std::uint8_t (&table)[16], __m128i index) {
  return _mm_shuffle_epi8(_mm_load_si128(reinterpret_cast<const __m128i*>(table)), index);
}

__attribute__((target("ssse3"))) inline void checkBlock(BlockState& state, __m128i input) {
  const __m128i zero = _mm_setzero_si128();
  state.nul = _mm_or_si128(state.nul, _mm_cmpeq_epi8(input, zero));
  if (_mm_movemask_epi8(input) == 0) {  // plain ASCII: only a sequence left open can fail
    state.error = _mm_or_si128(state.error, state.open);
    state.open = zero;
    state.previous = input;
    return;
  }
  const __m128i nibble = _mm_set1_epi8(0x0F);
  const __m128i prev1 = _mm_alignr_epi8(input, state.previous, 15);
  const __m128i pairs = _mm_and_si128(
      _mm_and_si128(lookup(kFirstHigh, _mm_and_si128(_mm_srli_epi16(prev1, 4), nibble)),
                    lookup(kFirstLow, _mm_and_si128(prev1, nibble))),
      lookup(kSecondHigh, _mm_and_si128(_mm_srli_epi16(input, 4), nibble)));
  // Bytes two after a three- or four-byte lead, or three after a four-byte
  // lead, must be continuations: exactly where kTwoConts showed.
  const __m128i third = _mm_subs_epu8(_mm_alignr_epi8(input, state.previous, 14), _mm_set1_epi8(0xE0 - 0x80));
  const __m128i fourth = _mm_subs_epu8(_mm_alignr_epi8(input, state.previous, 13), _mm_set1_epi8(0xF0 - 0x80));
  const __m128i must = _mm_and_si128(_mm_or_si128(third, fourth), _mm_set1_epi8(static_cast<char>(0x80)));
  state.error = _mm_or_si128(state.error, _mm_xor_si128(must, pairs));
  state.open = _mm_subs_epu8(input, _mm_load_si128(reinterpret_cast<const __m128i*>(kOpenAtEnd)));
  state.previous = input;
}

__attribute__((target("ssse3"))) bool wholeTextSsse3(const unsigned char* p, std::size_t size) {
  BlockState state;
  std::size_t i = 0;
  for (; i + 16 <= size; i += 16) checkBlock(state, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
  if (i < size) {
    alignas(16) unsigned char tail[16];
    std::memset(tail, ' ', sizeof tail);
    std::memcpy(tail, p + i, size - i);
    checkBlock(state, _mm_load_si128(reinterpret_cast<const __m128i*>(tail)));
  }
  const __m128i faults = _mm_or_si128(_mm_or_si128(state.error, state.open), state.nul);
  return _mm_movemask_epi8(_mm_cmpeq_epi8(faults, _mm_setzero_si128())) == 0xFFFF;
}

bool haveSsse3() {
  static const bool have = __builtin_cpu_supports("ssse3");
  return have;
}

// The same check on 32-byte blocks, where the processor has AVX2.
alignas(32) constexpr std::uint8_t kOpenAtEnd32[32] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xEF, 0xDF, 0xBF};

// One function, so that no 32-byte vector crosses a call of code built
// without AVX (whose calling convention differs).
__attribute__((target("avx2"))) bool wholeTextAvx2(const unsigned char* p, std::size_t size) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  const auto table = [](const std::uint8_t(&bytes)[16]) {
    return reinterpret_cast<const __m128i*>(bytes);
  };
  const __m256i firstHigh = _mm256_broadcastsi128_si256(_mm_load_si128(table(kFirstHigh)));
  const __m256i firstLow = _mm256_broadcastsi128_si256(_mm_load_si128(table(kFirstLow)));
  const __m256i secondHigh = _mm256_broadcastsi128_si256(_mm_load_si128(table(kSecondHigh)));
  const __m256i openAtEnd = _mm256_load_si256(reinterpret_cast<const __m256i*>(kOpenAtEnd32));
  __m256i error = zero, nul = zero, previous = zero, open = zero;
  alignas(32) unsigned char tail[32];
  for (std::size_t i = 0; i < size; i += 32) {
    const unsigned char* at = p + i;
    if (size - i < 32) {
      std::memset(tail, ' ', sizeof tail);
      std::memcpy(tail, at, size - i);
      at = tail;
    }
    const __m256i input = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    nul = _mm256_or_si256(nul, _mm256_cmpeq_epi8(input, zero));
    if (_mm256_movemask_epi8(input) == 0) {  // plain ASCII: only a sequence left open can fail
      error = _mm256_or_si256(error, open);
      open = zero;
      previous = input;
      continue;
    }
    // Each byte's predecessors, the first ones from the previous block.
    const __m256i carried = _mm256_permute2x128_si256(previous, input, 0x21);
    const __m256i prev1 = _mm256_alignr_epi8(input, carried, 15);
    const __m256i prev2 = _mm256_alignr_epi8(input, carried, 14);
    const __m256i prev3 = _mm256_alignr_epi8(input, carried, 13);
    const __m256i pairs = _mm256_and_si256(
        _mm256_and_si256(_mm256_shuffle_epi8(firstHigh, _mm256_and_si256(_mm256_srli_epi16(prev1, 4), nibble)),
                         _mm256_shuffle_epi8(firstLow, _mm256_and_si256(prev1, nibble))),
        _mm256_shuffle_epi8(secondHigh, _mm256_and_si256(_mm256_srli_epi16(input, 4), nibble)));
    const __m256i third = _mm256_subs_epu8(prev2, _mm256_set1_epi8(0xE0 - 0x80));
    const __m256i fourth = _mm256_subs_epu8(prev3, _mm256_set1_epi8(0xF0 - 0x80));
    const __m256i must =
        _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(static_cast<char>(0x80)));
    error = _mm256_or_si256(error, _mm256_xor_si256(must, pairs));
    open = _mm256_subs_epu8(input, openAtEnd);
    previous = input;
  }
  const __m256i faults = _mm256_or_si256(_mm256_or_si256(error, open), nul);
  return _mm256_testz_si256(faults, faults) != 0;
}

bool haveAvx2() {
  static const bool have = __builtin_cpu_supports("avx2");
  return have;
}

#endif

}  // namespace

std::optional<TextFault> firstFault(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  for (std::size_t i = 0; i < size;) {
    // Eight plain ASCII bytes at a time: no high bit set and no zero byte.
    if (i + 8 <= size) {
      std::uint64_t word;
      std::memcpy(&word, p + i, 8);
      constexpr std::uint64_t kLow = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
      if (((word | ((word - kLow) & ~word)) & kHigh) == 0) {
        i += 8;
        continue;
      }
    }
    if (p[i] < 0x80) {
      if (p[i] == 0) return TextFault{i, true};
      ++i;
      continue;
    }
    const std::size_t len = utf8Sequence(p + i, size - i);
    if (len == 0) return TextFault{i, false};
    i += len;
  }
  return std::nullopt;
}

bool wholeText(std::string_view bytes) {
#if defined(QX_UTF8_SSSE3)
  if (haveAvx2()) return wholeTextAvx2(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  if (haveSsse3()) return wholeTextSsse3(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
#endif
  return !firstFault(bytes).has_value();
}

}  // namespace tables
