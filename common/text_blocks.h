// Reading a streamed text input a large block at a time, each block cut where
// a line or a word ends, so that a program scans whole lines or whole words
// in place with its own tight loop instead of asking for them one by one.
// Memory stays at the block's size unless one line (or word) is longer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

#include "common/input_buffer.h"
#ifdef __SSE2__
#include <emmintrin.h>
#endif

class TextBlocks {
 public:
  // Reads `file` from where it stands; `path` names the input in the message
  // of a failed read ("Error: cannot read <path>: <reason>", status 1).
  TextBlocks(FILE* file, const char* path);

  static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

  // The bytes after the end of a handed-out text that may be read, so that a
  // scan can load whole words; what they hold means nothing.
  static constexpr std::size_t kReadable = 64;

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

// The first byte equal to `a` or `b` from `at` on, or `end` when none comes
// before it. Reads whole groups of 16 bytes: the TextBlocks::kReadable bytes
// after `end` must be readable, as they are after a handed-out text.
inline const char* FindEither(const char* at, const char* end, char a, char b) {
#ifdef __SSE2__
  const __m128i first = _mm_set1_epi8(a);
  const __m128i second = _mm_set1_epi8(b);
  for (; at < end; at += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, first), _mm_cmpeq_epi8(bytes, second))));
    if (mask != 0) {
      const char* found = at + __builtin_ctz(mask);
      return found < end ? found : end;
    }
  }
  return end;
#else
  while (at < end && *at != a && *at != b) ++at;
  return at;
#endif
}

// One bit per byte of the 64 from `at` on, set where the byte is `c`; the
// bytes up to TextBlocks::kReadable past the end of the text may be read.
inline std::uint64_t ByteMask64(const char* at, char c) {
#ifdef __SSE2__
  const __m128i wanted = _mm_set1_epi8(c);
  std::uint64_t mask = 0;
  for (int i = 0; i < 4; ++i) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * i));
    mask |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)))}
            << (16 * i);
  }
  return mask;
#else
  std::uint64_t mask = 0;
  for (int i = 0; i < 64; ++i) mask |= std::uint64_t{at[i] == c} << i;
  return mask;
#endif
}

// The first line feed from `at` on, or `end`.
inline const char* FindLineEnd(const char* at, const char* end) {
  return FindEither(at, end, '\n', '\n');
}

// The first space character (blank, tab to carriage return) from `at` on, or
// `end`; the bytes after `end` must be readable as for FindEither.
inline const char* FindSpace(const char* at, const char* end) {
#ifdef __SSE2__
  for (; at < end; at += 16) {
    const unsigned mask = SpaceMask16(at);
    if (mask != 0) {
      const char* found = at + __builtin_ctz(mask);
      return found < end ? found : end;
    }
  }
  return end;
#else
  while (at < end && !IsSpace(static_cast<unsigned char>(*at))) ++at;
  return at;
#endif
}

// The first byte from `at` on that is no space character, or `end`.
inline const char* SkipSpaces(const char* at, const char* end) {
  while (at < end && IsSpace(static_cast<unsigned char>(*at))) ++at;
  return at;
}

// The words of an input one at a time: runs of characters between space
// characters, handed out as views into the blocks of a TextBlocks reader.
class TextWords {
 public:
  TextWords(FILE* file, const char* path) : blocks_(file, path) {}

  // The next word; false at the end of the input. The view stays valid until
  // a later call moves on to the next block.
  bool Next(std::string_view& word) {
    for (;;) {
      at_ = SkipSpaces(at_, end_);
      if (at_ < end_) {
        const char* stop = FindSpace(at_, end_);
        word = std::string_view(at_, stop - at_);
        at_ = stop;
        return true;
      }
      std::string_view text;
      if (!blocks_.NextWords(text)) return false;
      at_ = text.data();
      end_ = at_ + text.size();
    }
  }

  // True when the next word lies in the current block, so that the views
  // handed out so far outlive the call of Next that reads it.
  bool NextInBlock() {
    at_ = SkipSpaces(at_, end_);
    return at_ < end_;
  }

 private:
  TextBlocks blocks_;
  const char* at_ = nullptr;  // the unread part of the block
  const char* end_ = nullptr;
};
