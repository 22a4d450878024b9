// Reading a streamed text input a large block at a time, each block cut where
// a line or a word ends, so that a program scans whole lines or whole words
// in place with its own tight loop instead of asking for them one by one.
// Memory stays at the block's size unless one line (or word) is longer.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string_view>

class TextBlocks {
 public:
  // Reads `file` from where it stands; `path` names the input in the message
  // of a failed read ("Error: cannot read <path>: <reason>", status 1).
  TextBlocks(FILE* file, const char* path);

  static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

  // The next run of whole lines, each with its line feed; the last line of
  // the input may lack one. False at the end of the input. When a line runs
  // on past `limit` characters without a line feed, the block is handed out
  // as it stands, ending inside that line: the caller finds a last line
  // longer than its limit, and memory stays bounded.
  bool NextLines(std::string_view& text, std::size_t limit = kNoLimit);

  // The next run of whole words: the block ends with a space character (or
  // at the end of the input), so no word goes on in the next block.
  bool NextWords(std::string_view& text);

 private:
  // Moves the unread bytes to the front and reads after them until the block
  // is full or the input ends; false when nothing more came.
  bool Fill();

  // Hands out the block up to `cut` (an offset past its last whole line or
  // word) and keeps the rest for the next call.
  void HandOut(std::string_view& text, std::size_t cut);

  FILE* file_;
  const char* path_;
  std::unique_ptr<char[]> data_;
  std::size_t capacity_;
  std::size_t pos_ = 0;  // first byte not handed out yet
  std::size_t end_ = 0;  // end of the bytes read
  bool atEnd_ = false;
};
