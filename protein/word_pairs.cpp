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

bool WordPairReader::SecondInNextRun(std::string_view& first, std::string_view& second) {
  if (first.data() != carried_.data()) {
    carried_.reserve(first.size() + InputBuffer::kPadding);
    carried_.assign(first);
    first = carried_;
  }
  if (words_.Next(second)) return true;
  cutShort_ = true;
  return false;
}

bool WordPairReader::NextAfterChunk(std::string_view& first, std::string_view& second) {
  if (!continued_ && words_.NextInRun(first)) {
    ++record_;
    if (!words_.NextInRun(second) && !SecondInNextRun(first, second)) return false;
  } else {
    if (continued_) {
      continued_ = false;
      first = carried_;
    } else if (!words_.Next(first)) {
      return false;
    }
    ++record_;
    if (!words_.NextInRun(second) && !SecondInNextRun(first, second)) return false;
  }
  // Once a chunk, the bytes a page further on are asked for ahead of time:
  // the input's pages are seldom in the processor's caches, and a scan that
  // waits for each of them waits most of its time.
  __builtin_prefetch(second.data() + 4096);
  return true;
}
