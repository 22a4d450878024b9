// Reading a double from the front of a text exactly as formatted stream input
// (operator>> of the standard streams) reads one, without a stream: the
// longest run that has the shape of a decimal number is taken and converted
// whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The length of the text at the front of `text` that formatted input takes
// as the number: an optional sign, digits with at most one point, then an
// "e" or "E" after a digit with an optional sign and digits. 0 when the text
// does not start that way.
std::size_t NumberLength(std::string_view text);

// Converts the whole of `number` (as NumberLength cut it) as strtod does.
// False, with `value` 0, for text that is no number; false with the largest
// double of the number's sign for a number beyond the range of a double.
bool ConvertNumber(std::string_view number, double& value);

// A plain decimal: digits with at most one point, and a sign.
struct PlainDecimal {
  std::uint64_t digits = 0;  // all of them, the point left out
  int scale = 0;             // the number of digits after the point
  bool negative = false;
  std::size_t length = 0;    // of its text
};

// Reads the plain decimal at the very front of `text` (no white space first,
// no exponent after it) when a double holds its digits exactly and at most
// 22 follow the point, the numbers that one division converts; false for
// any other text, which the general conversion reads.
bool ReadPlainDecimal(std::string_view text, PlainDecimal& number);

// The value of a plain decimal as strtod gives it.
inline double ValueOf(const PlainDecimal& number) {
  // Both the digits and the power of ten are exact doubles, so the one
  // rounding of the division is the correct rounding of the decimal.
  static constexpr double kPowers[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  double value = static_cast<double>(number.digits);
  if (number.scale > 0) value /= kPowers[number.scale];
  return number.negative ? -value : value;
}

// Marks the bytes of `word` that are no decimal digit: the byte of a digit
// '0' to '9' becomes 0, any other byte not. A digit has high half 3, and
// still 3 after adding 6; a carry out of a byte that is no digit changes
// only the bytes after it, so the marks are exact up to the first such byte.
inline uint64_t NonDigitBytes(uint64_t word) {
  constexpr uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ULL;
  constexpr uint64_t kZeros = 0x3030303030303030ULL;
  return ((word & kHigh) ^ kZeros) | (((word + 0x0606060606060606ULL) & kHigh) ^ kZeros);
}

// One bit for each of the 64 bytes at `at`, set for a byte that is no
// decimal digit.
inline uint64_t NonDigitMask64(const char* at) {
#ifdef __SSE2__
  uint64_t mask = 0;
  for (int i = 0; i < 4; ++i) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * i));
    // A digit is at most 9 above '0', counted without sign.
    const __m128i above = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(above, _mm_set1_epi8(9)), above);
    mask |= uint64_t{static_cast<unsigned>(_mm_movemask_epi8(digit))} << (16 * i);
  }
  return ~mask;
#else
  uint64_t mask = 0;
  for (int i = 0; i < 64; ++i)
    mask |= uint64_t{static_cast<unsigned char>(at[i]) - unsigned{'0'} > 9} << i;
  return mask;
#endif
}

// The value of the first `count` bytes of `word` (1 to 8), all of them
// digits, the first in the lowest byte: the digits moved to the top behind
// leading zeros, and combined in pairs, fours and eights.
inline uint64_t DigitsValue(uint64_t word, std::size_t count) {
  word = word << (64 - 8 * count) & 0x0F0F0F0F0F0F0F0FULL;
  word = word * 2561 >> 8;
  word = (word & 0x00FF00FF00FF00FFULL) * 6553601 >> 16;
  return (word & 0x0000FFFF0000FFFFULL) * 42949672960001ULL >> 32;
}

// The value of a word that is an optional minus and one to eight decimal
// digits, the usual count, index or distance: all digits are converted at
// once, and words of every length take the same steps, so that numbers of
// mixed lengths cost no mispredicted branch. False for any other word, which
// needs the full conversion (`value` then means nothing). Eight bytes from
// the digits' start must be readable.
inline bool ConvertMixedShortInt(const char* word, std::size_t size, int& value) {
  const bool negative = size > 0 && word[0] == '-';
  const std::size_t digits = size - negative;
  uint64_t text;
  __builtin_memcpy(&text, word + negative, 8);
  // The digits to the top, '0's below them: eight digits of the same value.
  // The shift stays below 64 for a word of no or too many digits, which is
  // turned down anyway.
  const unsigned unused = static_cast<unsigned>(8 - digits) * 8 & 63;
  text = text << unused | (0x3030303030303030ULL & ((uint64_t{1} << unused) - 1));
  const bool ok = digits - 1 < 8 && NonDigitBytes(text) == 0;
  const int number = static_cast<int>(DigitsValue(text, 8));
  value = negative ? -number : number;
  return ok;
}

// The same for words that are mostly a single digit, as reversal fields and
// short distances are: those are taken at once.
inline bool ConvertShortInt(const char* word, std::size_t size, int& value) {
  if (size == 1) {
    unsigned digit = static_cast<unsigned char>(word[0]) - unsigned{'0'};
    value = static_cast<int>(digit);
    return digit <= 9;
  }
  return ConvertMixedShortInt(word, size, value);
}
