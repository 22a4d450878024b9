// Whitespace-separated word pairs; see word_pairs.h.
#include "protein/word_pairs.h"

#include "common/output.h"

void WordPairReader::FailCutShort(const char* path, long record, const char* firstWord,
                                  const std::string& word, const char* secondWord) {
  Fail(stdout, "Error: %s: record %ld is cut short: %s %s has no %s\n", path, record, firstWord,
       word.c_str(), secondWord);
}

bool WordPairReader::Next(std::string& first, std::string& second) {
  std::string_view a, b;
  if (!Next(a, b)) return false;
  first.assign(a);
  second.assign(b);
  return true;
}
