// Whitespace-separated word pairs; see word_pairs.h.
#include "protein/word_pairs.h"

#include "common/output.h"

void WordPairReader::CutShort(std::string_view first) const {
  Fail(stdout, "Error: %s: record %ld is cut short: %s %s has no %s\n", path_, record_,
       firstWord_, std::string(first).c_str(), secondWord_);
}

bool WordPairReader::Next(std::string& first, std::string& second) {
  std::string_view a, b;
  if (!Next(a, b)) return false;
  first.assign(a);
  second.assign(b);
  return true;
}
