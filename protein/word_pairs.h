// Reader for the protein files that are streams of whitespace-separated words
// taken two at a time (a residue and its contact list, a node and its
// position). Line ends carry no meaning; words may be of any length.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "common/input_buffer.h"

// Where the reading of a part of the input stopped.
struct PartRecords {
  long records = 0;       // begun in the part, a continued one included
  bool cutShort = false;  // the part ends after the first word of a record
  std::string cutWord;    // that word
};

class WordPairReader {
 public:
  // `firstWord` and `secondWord` name the two words of a record in messages,
  // e.g. "residue" and "contact list". The reader takes the first `length`
  // bytes of `in` from where it stands (a part of a file, which must end
  // with a space character), or the whole rest of it.
  WordPairReader(FILE* in, const char* path, const char* firstWord, const char* secondWord,
                 std::size_t length = InputBuffer::kNoLimit)
      : words_(in, path, length),
        path_(path),
        firstWord_(firstWord),
        secondWord_(secondWord) {}

  // Reads the next record; false at the end of the input. A record cut short
  // (the input ends after its first word) or a failed read stops the program
  // with a message naming the file and status 1, so neither passes for the
  // end of the file. `beforeFailure` is called first, e.g. to flush what was
  // written so far.
  template <typename BeforeFailure>
  bool Next(std::string_view& first, std::string_view& second, BeforeFailure beforeFailure) {
    if (NextInPart(first, second)) return true;
    if (cutShort_) {
      beforeFailure();
      FailCutShort(record_);
    }
    return false;
  }

  // The same with the words as views into the reader's block, valid until
  // the next read, with InputBuffer::kPadding readable bytes after each.
  bool Next(std::string_view& first, std::string_view& second) {
    return Next(first, second, [] {});
  }

  bool Next(std::string& first, std::string& second);

  // Reads the next record of a part of the input; false at the end of the
  // part, where Stop() tells whether a record goes on after it. Inlined
  // into the record loops, whose words then stay in registers.
  [[gnu::always_inline]] bool NextInPart(std::string_view& first, std::string_view& second) {
    // The usual record lies whole in the chunk of the run being scanned.
    if (!continued_ && words_.NextPairInChunk(first, second)) {
      ++record_;
      return true;
    }
    // The rest is read out of line into words of its own, so that the
    // caller's words need not live in memory.
    std::string_view a, b;
    const bool read = NextAfterChunk(a, b);
    first = a;
    second = b;
    return read;
  }

  // Where the part read so far stopped.
  PartRecords Stop() const { return {record_, cutShort_, cutShort_ ? carried_ : std::string()}; }

  // Starts with a record whose first word, `first`, ended the part before.
  void Continue(std::string_view first) {
    carried_.reserve(first.size() + InputBuffer::kPadding);
    carried_.assign(first);
    continued_ = true;
  }

  // Number of the record read last, counted from 1 (a continued record is
  // the first of its part).
  long record() const { return record_; }

  // Stops the program on the record cut short by the end of the input,
  // record `record` of the whole input.
  [[noreturn]] void FailCutShort(long record) const {
    FailCutShort(path_, record, firstWord_, carried_, secondWord_);
  }
  // The same for the record cut short whose first word is `word`.
  [[noreturn]] static void FailCutShort(const char* path, long record, const char* firstWord,
                                        const std::string& word, const char* secondWord);

 private:
  // NextInPart for a record that does not lie whole in the chunk at hand.
  bool NextAfterChunk(std::string_view& first, std::string_view& second);

  // Reads the second word of a record from the next run of words, where the
  // first word would not outlive the read: it is kept with as many readable
  // bytes after it as a run has. False when the input ends after the first.
  bool SecondInNextRun(std::string_view& first, std::string_view& second);

  TextWords words_;
  std::string carried_;  // a first word whose block has gone
  bool continued_ = false;
  bool cutShort_ = false;
  const char* path_;
  const char* firstWord_;
  const char* secondWord_;
  long record_ = 0;
};

// The records of the parts of an input taken in the order of the input:
// numbered in the whole input, a record that goes on from one part into the
// next handed on.
class RecordsInOrder {
 public:
  // The first word of the record that the next part starts inside of, or
  // null when it starts with a record.
  const std::string* continued() const { return continues_ ? &carried_ : nullptr; }

  // The number in the whole input of the last record begun in `part`, the
  // part after those taken.
  long Last(const PartRecords& part) const { return before_ + part.records; }

  void Take(PartRecords& part) {
    before_ = Last(part) - (part.cutShort ? 1 : 0);
    continues_ = part.cutShort;
    carried_ = std::move(part.cutWord);
  }

 private:
  long before_ = 0;  // records before the next part, the one it continues excluded
  bool continues_ = false;
  std::string carried_;
};
