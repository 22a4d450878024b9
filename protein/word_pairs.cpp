// Whitespace-separated word pairs; see word_pairs.h.
#include "protein/word_pairs.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include "common/output.h"

// Reads one word: skips the white space before it (blanks, tabs, line ends,
// carriage returns, as formatted input does) and takes every character up to
// the next white space. Returns false when the input ends first. The programs
// are single-threaded, so characters are taken without per-call locking.
bool WordPairReader::ReadWord(std::string& word) {
  word.clear();
  int c;
  do {
    c = getc_unlocked(in_);
  } while (c != EOF && std::isspace(c));
  while (c != EOF && !std::isspace(c)) {
    word.push_back(static_cast<char>(c));
    c = getc_unlocked(in_);
  }
  if (std::ferror(in_))
    FailRead(path_, errno);
  return !word.empty();
}

bool WordPairReader::Next(std::string& first, std::string& second) {
  if (!ReadWord(first)) return false;
  ++record_;
  if (!ReadWord(second))
    Fail(stdout, "Error: %s: record %ld is cut short: %s %s has no %s\n", path_,
         record_, firstWord_, first.c_str(), secondWord_);
  return true;
}
