// Reader for the protein files that are streams of whitespace-separated words
// taken two at a time (a residue and its contact list, a node and its
// position). Line ends carry no meaning; words may be of any length.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "common/input_buffer.h"

class WordPairReader {
 public:
  // `firstWord` and `secondWord` name the two words of a record in messages,
  // e.g. "residue" and "contact list".
  WordPairReader(FILE* in, const char* path, const char* firstWord,
                 const char* secondWord)
      : words_(in, path), path_(path), firstWord_(firstWord), secondWord_(secondWord) {}

  // Reads the next record; false at the end of the input. A record cut short
  // (the input ends after its first word) or a failed read stops the program
  // with a message naming the file and status 1, so neither passes for the
  // end of the file. `beforeFailure` is called first, e.g. to flush what was
  // written so far.
  template <typename BeforeFailure>
  bool Next(std::string_view& first, std::string_view& second, BeforeFailure beforeFailure) {
    if (!words_.Next(first)) return false;
    ++record_;
    // A first word that ends its block would not outlive the next one.
    if (!words_.NextInBlock()) {
      // Kept with as many readable bytes after it as a block has.
      carried_.reserve(first.size() + InputBuffer::kPadding);
      carried_.assign(first);
      first = carried_;
    }
    if (!words_.Next(second)) {
      beforeFailure();
      CutShort(first);
    }
    return true;
  }

  // The same with the words as views into the reader's block, valid until
  // the next read, with InputBuffer::kPadding readable bytes after each.
  bool Next(std::string_view& first, std::string_view& second) {
    return Next(first, second, [] {});
  }

  bool Next(std::string& first, std::string& second);

  // Number of the record read last, counted from 1.
  long record() const { return record_; }

 private:
  [[noreturn]] void CutShort(std::string_view first) const;

  TextWords words_;
  std::string carried_;  // a first word whose block has gone
  const char* path_;
  const char* firstWord_;
  const char* secondWord_;
  long record_ = 0;
};
