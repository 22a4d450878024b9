// Reads the whitespace-separated text inputs of the edge-list and path
// programs (edge lists, name lists, shortest-path files, node statistics,
// degree files) as words of any length in fixed-size records, and names the
// line of a record that is cut short or holds a bad number.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "common/input_buffer.h"
#include "common/number_input.h"

// Opens an input file for reading; when it cannot be opened, prints
// "File <path> not found" and exits 1, and for a directory "Error: cannot
// read <path>: Is a directory".
FILE* OpenInput(const char* path);

// Converts a word that must be a whole decimal int (optional sign, digits);
// false for anything else, including a value beyond the int range.
bool ParseInt(std::string_view word, int& value);

class WordReader {
 public:
  WordReader(FILE* file, const char* path) : input_(file, path), path_(path) {}

  // Reads the next word; false at the end of the input. Blanks, tabs and line
  // ends all separate words. A read error is reported and exits 1.
  bool Next(std::string& word);

  // Reads the next record of `count` words; false when the input ends before
  // the record's first word. An input that ends inside the record is
  // reported, naming the record (`kind`, e.g. "edge"), and exits 1.
  bool NextRecord(std::string* words, int count, const char* kind);

  // The same with the words as views into the reader's block, valid until
  // the next read; at most InputBuffer::kMaxWords words. Bytes after a word
  // may be read up to InputBuffer::kPadding past its start.
  bool NextRecord(std::string_view* words, int count, const char* kind) {
    int read = input_.NextWords(words, count);
    if (read == count) {
      record_ = words[0];
      return true;
    }
    return EndOrCutShort(words, read, count, kind);
  }

  // Moves past the first `records` records of `count` words, all known to be
  // whole: where a faster loop over the same input stopped.
  void Skip(long records, int count);

  // The word of the current record that must be an int (`field` names it, e.g.
  // "degree"); anything else is reported with the record's line and exits 1.
  // `word` is a view handed out by NextRecord: the bytes after it may be read.
  int Integer(std::string_view word, const char* field) {
    int value;
    if (ConvertShortInt(word.data(), word.size(), value)) return value;
    return CheckedInteger(word, field);
  }

  // The same for a word of a record read into strings.
  int Integer(const std::string& word, const char* field) { return CheckedInteger(word, field); }

  // Prints "Error: <path> line <n>: <message>" for the current record and
  // exits 1.
  [[noreturn]] void FailRecord(const char* format, ...)
      __attribute__((format(printf, 2, 3)));

 private:
  // NextRecord when `read` words of the `count` came: false when none did,
  // else the cut-short record is reported.
  bool EndOrCutShort(std::string_view* words, int read, int count, const char* kind);

  // Integer for any word: one that is no int is reported.
  int CheckedInteger(std::string_view word, const char* field);

  InputBuffer input_;
  const char* path_;
  std::string_view record_;  // the current record's first word, in input_
};
