// Whitespace-separated word pairs; see word_pairs.h.
#include "protein/word_pairs.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include "common/output.h"

// Reads one word: skips the white space before it (blanks, tabs, line ends,
// carriage returns, as formatted input does) and takes every character up to
// the next white space. Returns false when the input ends first.
static bool ReadWord(FILE* in, const char* path, std::string& word) {
  word.clear();
  int c;
  do {
    c = std::getc(in);
  } while (c != EOF && std::isspace(c));
  while (c != EOF && !std::isspace(c)) {
    word.push_back(static_cast<char>(c));
    c = std::getc(in);
  }
  if (std::ferror(in))
    Fail(stdout, "Error: cannot read %s: %s\n", path, std::strerror(errno));
  return !word.empty();
}

PairRead ReadWordPair(FILE* in, const char* path, std::string& first,
                      std::string& second) {
  if (!ReadWord(in, path, first)) return PairRead::kEnd;
  if (!ReadWord(in, path, second)) return PairRead::kCutShort;
  return PairRead::kRecord;
}
