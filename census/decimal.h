// Strict decimal numbers for command-line values and count tables: digits
// only, no sign, no blanks, and a value beyond the stated limit is refused
// rather than wrapped or clipped.
#pragma once

#include <string_view>

// Reads `text` as a decimal number from 0 to `limit`. Returns false when the
// text is empty, holds anything but the digits 0-9, or names a larger value.
inline bool parse_decimal(std::string_view text, unsigned long long limit, unsigned long long& value) {
  if (text.empty()) return false;
  unsigned long long result = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    const unsigned digit = static_cast<unsigned>(c - '0');
    if (result > (limit - digit) / 10) return false;
    result = result * 10 + digit;
  }
  value = result;
  return true;
}
