// Buffered reading of the text inputs the programs stream through: the input
// is read in large blocks, and words and lines are handed out as views into
// the block instead of one character at a time. A read that fails (a
// directory, a failing disk) ends the run as the input's read failure.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string_view>

// Blank, tab, line feed, vertical tab, form feed and carriage return: the
// characters that separate the words of formatted input.
constexpr bool IsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

class InputBuffer {
 public:
  // Reads `file` from where it stands; `path` names the input in the message
  // of a failed read.
  InputBuffer(FILE* file, const char* path);

  // The largest number of words one call of NextWords hands out.
  static constexpr int kMaxWords = 8;

  // Reads up to `count` words into `words`, each the bytes between two runs
  // of space characters; returns how many were read, fewer than `count` only
  // at the end of the input. The views stay valid until the next read.
  int NextWords(std::string_view* words, int count);

  // The line on which `text`, a view handed out by the last read, begins.
  // Lines are counted only when asked for, so reading pays nothing for them.
  long LineOf(std::string_view text) {
    return LineAt(static_cast<std::size_t>(text.data() - data_.get()));
  }

  static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

  // Reads the next line, its line feed included when it has one; false at
  // the end of the input. The view stays valid until the next read. A line
  // of more than `limit` characters before its line feed is cut after
  // limit + 1 of them, enough to tell that it is too long.
  bool NextLine(std::string_view& line, std::size_t limit = kNoLimit);

  // The next byte without reading it, EOF at the end of the input.
  int Peek() {
    if (pos_ == end_ && !Refill(pos_)) return EOF;
    return static_cast<unsigned char>(data_[pos_]);
  }
  // Moves past the byte that Peek returned.
  void Skip() { ++pos_; }

  const char* path() const { return path_; }

 private:
  // Moves the unread bytes from `keep` on to the front of the block and
  // reads more after them; offsets into the block go down by `keep` (the
  // shift). False when the input had nothing more.
  bool Refill(std::size_t keep);

  // NextWords for a record that reaches the end of the block.
  int NextWordsAcrossBlocks(std::string_view* words, int count);

  // The line of the byte at `offset`, which must not lie before an offset
  // asked for earlier.
  long LineAt(std::size_t offset);

  FILE* file_;
  const char* path_;
  std::unique_ptr<char[]> data_;
  std::size_t capacity_;
  std::size_t pos_ = 0;  // next unread byte
  std::size_t end_ = 0;  // end of the bytes read so far
  std::size_t shift_ = 0;  // shift of the last Refill
  bool atEnd_ = false;
  long line_ = 1;  // line of the byte at counted_
  std::size_t counted_ = 0;
};
