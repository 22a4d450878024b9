// Whitespace-separated word pairs; see word_pairs.h.
#include "protein/word_pairs.h"

#include "common/output.h"

// Words are runs of characters between white space (blanks, tabs, line
// ends, carriage returns, as formatted input takes them).
bool WordPairReader::Next(std::string_view& first, std::string_view& second) {
  std::string_view words[2];
  int read = input_.NextWords(words, 2);
  if (read == 0) return false;
  ++record_;
  if (read == 1)
    Fail(stdout, "Error: %s: record %ld is cut short: %s %s has no %s\n", path_,
         record_, firstWord_, std::string(words[0]).c_str(), secondWord_);
  first = words[0];
  second = words[1];
  return true;
}

bool WordPairReader::Next(std::string& first, std::string& second) {
  std::string_view a, b;
  if (!Next(a, b)) return false;
  first.assign(a);
  second.assign(b);
  return true;
}
