// The tokenising rules both forms of StringTokenizer share: what a delimiter
// is, how a run of delimiters is passed over, and how tokens are counted.
#pragma once

namespace tokenizing {

// A character is a delimiter when it equals one of the first `count`
// characters of the set; with an empty set nothing is.
inline bool IsDelimiter(char c, const char* delimiters, int count) {
  for (int i = 0; i < count; ++i)
    if (delimiters[i] == c) return true;
  return false;
}

// The index of the first non-delimiter at or after `position`, or `length`.
inline int SkipDelimiters(const char* line, int length, int position, const char* delimiters,
                          int count) {
  while (position < length && IsDelimiter(line[position], delimiters, count)) ++position;
  return position;
}

// The number of maximal runs of non-delimiters among the first `length`
// characters of the line.
inline int CountTokens(const char* line, int length, const char* delimiters, int count) {
  int tokens = 0;
  bool inToken = false;
  for (int i = 0; i < length; ++i) {
    if (IsDelimiter(line[i], delimiters, count)) {
      inToken = false;
    } else if (!inToken) {
      ++tokens;
      inToken = true;
    }
  }
  return tokens;
}

}  // namespace tokenizing
