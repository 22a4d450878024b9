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
      : input_(in, path), path_(path), firstWord_(firstWord), secondWord_(secondWord) {}

  // Reads the next record; false at the end of the input. A record cut short
  // (the input ends after its first word) or a failed read stops the program
  // with a message naming the file and status 1, so neither passes for the
  // end of the file.
  bool Next(std::string& first, std::string& second);

  // The same with the words as views into the reader's block, valid until
  // the next read.
  bool Next(std::string_view& first, std::string_view& second);

  // Number of the record read last, counted from 1.
  long record() const { return record_; }

 private:
  InputBuffer input_;
  const char* path_;
  const char* firstWord_;
  const char* secondWord_;
  long record_ = 0;
};
