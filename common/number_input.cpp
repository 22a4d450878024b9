// Formatted-input reading of doubles from text.
#include "common/number_input.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

// Takes the sign, then digits and points until the second point or any other byte, then an
// exponent part only when a digit came before it. For example, "-3.5e+2x" gives 7 and ".e5" gives
// 1.
std::size_t NumberLength(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9')
      digits = true;
    else if (c == '.' && !point)
      point = true;
    else
      break;
  }
  // The 'e' and its sign are taken even when no digit follows. "1e" thus gives 2, and
  // ConvertNumber then turns that text down.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E') && digits) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  }
  return i;
}

// A fast path handles short whole numbers, then std::from_chars, and strtod only for what
// from_chars does not take whole, such as numbers out of range.
bool ConvertNumber(std::string_view number, double& value) {
  std::string_view digits = number;
  // std::from_chars takes no leading '+', so it is cut off for both fast paths.
  if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
  // Whole numbers of up to 15 digits, the usual case, a double holds exactly.
  bool negative = !digits.empty() && digits[0] == '-';
  // At least one byte after the minus, and at most 15 digits: below 10^15 < 2^53, so the cast is
  // exact. "-42" gives whole 42 and value -42.
  if (digits.size() > negative && digits.size() - negative <= 15) {
    std::uint64_t whole = 0;
    std::size_t i = negative;
    for (; i < digits.size() && digits[i] >= '0' && digits[i] <= '9'; ++i)
      whole = whole * 10 + (digits[i] - '0');
    // A point or an exponent stops the loop early and falls through to from_chars.
    if (i == digits.size()) {
      value = negative ? -static_cast<double>(whole) : static_cast<double>(whole);
      return true;
    }
  }
  const char* end = digits.data() + digits.size();
  auto [stop, error] = std::from_chars(digits.data(), end, value);
  if (error == std::errc() && stop == end) return true;
  // Numbers beyond the range, or too small for it, as strtod gives them.
  std::string copy(number);
  char* last = nullptr;
  value = std::strtod(copy.c_str(), &last);
  if (last == copy.c_str() || *last != '\0') {
    value = 0;
    return false;
  }
  // An overflow comes back from strtod as infinity and is reported as the signed largest double.
  // An underflow still returns true.
  if (std::isinf(value)) {
    value = std::copysign(std::numeric_limits<double>::max(), value);
    return false;
  }
  return true;
}

bool ReadPlainDecimal(std::string_view text, PlainDecimal& number) {
  const char* at = text.data();
  const char* end = at + text.size();
  number.negative = false;
  if (at < end && (*at == '-' || *at == '+')) number.negative = *at++ == '-';
  const char* first = at;
  std::uint64_t digits = 0;
  // Up to 19 digits fit in 64 bits; longer numbers go to the general path.
  const char* limit = end - first > 20 ? first + 20 : end;
  for (; at < limit && *at >= '0' && *at <= '9'; ++at) digits = digits * 10 + (*at - '0');
  const char* point = at;
  int scale = 0;
  if (at < limit && *at == '.') {
    for (++at; at < limit && *at >= '0' && *at <= '9'; ++at) digits = digits * 10 + (*at - '0');
    // The digits after the point. "3.25" has the point at offset 1 and stops at 4, so the scale is
    // 2.
    scale = static_cast<int>(at - point - 1);
  }
  const long count = (at - first) - (point < at ? 1 : 0);
  // The scan hit the cap with text left over, so the number may go on past it.
  if (at == limit && limit < end) return false;
  // An empty number such as "." or "-" is refused. A digit value up to 2^53 is exact in a double,
  // and a scale up to 22 stays inside ValueOf's table of powers.
  if (count == 0 || count > 19 || scale > 22 || digits > (std::uint64_t{1} << 53)) return false;
  if (at < end && (*at == 'e' || *at == 'E')) return false;
  number.digits = digits;
  number.scale = scale;
  // The length counts the sign too.
  number.length = static_cast<std::size_t>(at - text.data());
  return true;
}
