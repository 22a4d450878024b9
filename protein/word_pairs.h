// Reader for the protein files that are streams of whitespace-separated words
// taken two at a time (a residue and its contact list, a node and its
// position). Line ends carry no meaning; words may be of any length.
#pragma once

#include <cstdio>
#include <string>

class WordPairReader {
 public:
  // `firstWord` and `secondWord` name the two words of a record in messages,
  // e.g. "residue" and "contact list".
  WordPairReader(FILE* in, const char* path, const char* firstWord,
                 const char* secondWord)
      : in_(in), path_(path), firstWord_(firstWord), secondWord_(secondWord) {}

  // Reads the next record; false at the end of the input. A record cut short
  // (the input ends after its first word) or a failed read stops the program
  // with a message naming the file and status 1, so neither passes for the
  // end of the file.
  bool Next(std::string& first, std::string& second);

  // Number of the record read last, counted from 1.
  long record() const { return record_; }

 private:
  bool ReadWord(std::string& word);

  FILE* in_;
  const char* path_;
  const char* firstWord_;
  const char* secondWord_;
  long record_ = 0;
};
