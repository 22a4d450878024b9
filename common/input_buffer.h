// Buffered reading of the text inputs the programs stream through: the input
// is read in large blocks, and words, or whole runs of lines or words
// (for a program that scans them in place with its own tight loop) are handed
// out as views into the block instead of one character at a time; the vector
// scans such loops use are here too. A regular file is mapped
// into memory and read through a window that moves along it, so that its
// bytes are not copied and memory stays bounded; any other input (a pipe, a
// terminal) is read block by block. A read that fails (a directory, a
// failing disk) ends the run as the input's read failure.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Blank, tab, line feed, vertical tab, form feed and carriage return: the
// characters that separate the words of formatted input.
constexpr bool IsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

#ifdef __SSE2__
// One bit for each of the 16 bytes at `at`, set for a space character.
inline unsigned SpaceMask16(const char* at) {
  __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  // Tab to carriage return are the five codes from 9 on.
  __m128i fromTab = _mm_sub_epi8(bytes, _mm_set1_epi8('\t'));
  __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(fromTab, _mm_set1_epi8(4)), fromTab);
  __m128i space = _mm_or_si128(control, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')));
  return static_cast<unsigned>(_mm_movemask_epi8(space));
}
#endif

// One bit for each of the 64 bytes at `at`, set for a space character.
inline uint64_t SpaceMask64(const char* at) {
#ifdef __SSE2__
  uint64_t mask = 0;
  for (int i = 0; i < 4; ++i) mask |= uint64_t{SpaceMask16(at + 16 * i)} << (16 * i);
  return mask;
#else
  uint64_t mask = 0;
  for (int i = 0; i < 64; ++i) mask |= uint64_t{IsSpace(static_cast<unsigned char>(at[i]))} << i;
  return mask;
#endif
}

// Finds the first `count` words among the bytes at `at` whose spaces are
// the set bits of `spaces` (bit i for the byte at + i; a clear bit past the
// bytes looked at ends no word): a word starts at a byte after a space (or
// at the first byte) and stops at the space after it. Returns the offset of
// the space that ends the last of them, or 0 when the bits do not hold
// `count` whole words.
inline std::size_t WordsInSpaces(const char* at, uint64_t spaces, std::string_view* words,
                                 int count) {
  uint64_t inWord = ~spaces;
  uint64_t starts = inWord & ~(inWord << 1);
  uint64_t stops = spaces & (inWord << 1);
  int stop = 0;
  for (int i = 0; i < count; ++i) {
    if (stops == 0) return 0;
    int start = __builtin_ctzll(starts);
    stop = __builtin_ctzll(stops);
    words[i] = std::string_view(at + start, static_cast<std::size_t>(stop - start));
    starts &= starts - 1;
    stops &= stops - 1;
  }
  return static_cast<std::size_t>(stop);
}

// The spaces of the 64 bytes looked at for the last record, kept for the
// records after it: a short record leaves some of them to the next one.
struct LookedSpaces {
  std::size_t at = 0;   // offset of the first byte looked at
  uint64_t spaces = 0;  // no bits once the bytes have moved

  // Finds the `count` words of the record at data + pos, all of whose 64
  // bytes must be readable, with the spaces kept when at most `behind` bytes
  // have been read since they were looked at, else with a new look. Returns
  // the offset of the space after the record, 0 when its words do not lie
  // whole in the 64 bytes.
  std::size_t Words(const char* data, std::size_t pos, std::string_view* words, int count,
                    std::size_t behind) {
    if (pos >= at && pos - at < behind) {
      if (std::size_t stop = WordsInSpaces(data + pos, spaces >> (pos - at), words, count))
        return stop;
    }
    at = pos;
    spaces = SpaceMask64(data + pos);
    return WordsInSpaces(data + pos, spaces, words, count);
  }
};

// The first byte equal to `a` or `b` from `at` on, or `end` when none comes
// before it. Reads whole groups of 16 bytes: the InputBuffer::kPadding bytes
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

// One bit per byte of the 16 from `at` on, set where the byte is `c`: for a
// field of a few bytes, whose readable bytes after it may be looked at too.
inline unsigned ByteMask16(const char* at, char c) {
#ifdef __SSE2__
  __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
#else
  unsigned mask = 0;
  for (int i = 0; i < 16; ++i) mask |= unsigned{at[i] == c} << i;
  return mask;
#endif
}

// One bit per byte of the 64 from `at` on, set where the byte is `c`; the
// bytes up to InputBuffer::kPadding past the end of the text may be read.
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

class InputBuffer {
 public:
  // How a regular file is read: mapped into memory, or in blocks as any
  // other input is, by a reader that never asks LineOf, so that the line
  // feeds of each block let go are not counted.
  enum Reading { kMapped, kInBlocksWithoutLines };

  // Reads `file` from where it stands; `path` names the input in the message
  // of a failed read.
  InputBuffer(FILE* file, const char* path, Reading reading = kMapped);
  ~InputBuffer();
  InputBuffer(const InputBuffer&) = delete;
  InputBuffer& operator=(const InputBuffer&) = delete;

  // The largest number of words one call of NextWords hands out.
  static constexpr int kMaxWords = 8;

  // Bytes after the end of the bytes read so far that may always be read:
  // a view handed out may be read this far past its start.
  static constexpr std::size_t kPadding = 128;

  // Reads up to `count` words into `words`, each the bytes between two runs
  // of space characters; returns how many were read, fewer than `count` only
  // at the end of the input. The views stay valid until the next read.
  int NextWords(std::string_view* words, int count) {
    // A record usually lies whole in the next 64 bytes: one look at their
    // spaces finds all its words, and the next record's too when half of
    // them are left.
    if (end_ - pos_ >= 64) {
      if (std::size_t stop = looked_.Words(data_, pos_, words, count, 32)) {
        pos_ += stop;
        return count;
      }
    }
    return NextWordsByChunks(words, count);
  }

  // The line on which `text`, a view handed out by the last read, begins.
  // Lines are counted only when asked for, so reading pays nothing for them.
  long LineOf(std::string_view text) {
    assert(countLines_);
    return LineAt(static_cast<std::size_t>(text.data() - data_));
  }

  static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

  // The next run of whole lines, each with its line feed; the last line of
  // the input may lack one. False at the end of the input. A program scans
  // the run in place with its own loop. When a line runs on past `limit`
  // characters without a line feed, the run is handed out as it stands,
  // ending inside that line: the caller finds a last line longer than its
  // limit, and memory stays bounded. The view stays valid until the next read.
  bool NextLines(std::string_view& text, std::size_t limit = kNoLimit);

  // The next run of whole words: it ends with a space character (or at the
  // end of the input), so no word goes on in the next run.
  bool NextWordRun(std::string_view& text);

  const char* path() const { return path_; }

 private:
  // Maps a regular file from its current position on; false for any other
  // input, or when it cannot be mapped, which is then read in blocks.
  bool MapFile();

  // Makes more bytes available after end_. A block read moves the unread
  // bytes from `keep` on to the front of the block and reads more after them;
  // offsets into the block go down by `keep` (the shift). A mapped file
  // moves its window on instead, and lets go of the pages before `keep`.
  // False when the input had nothing more.
  bool Refill(std::size_t keep);

  // Hands out the bytes from pos_ up to `cut` and moves past them.
  void HandOut(std::string_view& text, std::size_t cut) {
    text = std::string_view(data_ + pos_, cut - pos_);
    pos_ = cut;
  }

  // Hands out what is left at the end of the input; false when nothing is.
  bool HandOutLast(std::string_view& text) {
    if (pos_ == end_) return false;
    HandOut(text, end_);
    return true;
  }

  // NextWords for a record that is longer than 64 bytes or near the end of
  // the bytes read so far.
  int NextWordsByChunks(std::string_view* words, int count);

  // NextWords for a record that reaches the end of the bytes read so far.
  int NextWordsAcrossBlocks(std::string_view* words, int count);

  // The line of the byte at `offset`, which must not lie before an offset
  // asked for earlier.
  long LineAt(std::size_t offset);

  FILE* file_;
  const char* path_;
  char* data_ = nullptr;
  std::unique_ptr<char[]> block_;  // the block, when the input is not mapped
  std::size_t capacity_ = 0;       // of the block
  std::size_t mapSize_ = 0;        // of the mapping, 0 when not mapped
  std::size_t fileSize_ = 0;       // of a mapped file
  std::size_t released_ = 0;       // pages of the mapping before this let go
  std::size_t pos_ = 0;  // next unread byte
  std::size_t end_ = 0;  // end of the bytes read so far
  std::size_t shift_ = 0;  // shift of the last Refill
  bool atEnd_ = false;
  // The spaces among the 64 bytes from chunk_ as bits, kept from one read of
  // words to the next so that every byte is classified once.
  std::size_t chunk_ = kNoLimit;
  uint64_t spaces_ = 0;
  LookedSpaces looked_;
  long line_ = 1;  // line of the byte at counted_
  std::size_t counted_ = 0;
  bool countLines_;
};

// The text of a part of a file (or of all of it, for a length of kNoLimit),
// read in runs of whole lines or words as an InputBuffer hands them out, the
// last cut at the part's end; a part ends where a line (or, read as words, a
// word) starts.
class PartText {
 public:
  // The `length` bytes of `file` from where it stands; `path` names it in
  // the message of a failed read.
  // A part is read in blocks: mapping the whole file for each part of a few
  // megabytes costs more than copying the part's bytes (the mapping, a
  // fault for every few pages, and the unmapping, which stops the other
  // thread to flush its view of the pages).
  PartText(FILE* file, const char* path, std::size_t length)
      : input_(file, path, InputBuffer::kInBlocksWithoutLines), left_(length) {}

  // As InputBuffer::NextLines and NextWordRun, within the part.
  bool NextLines(std::string_view& text, std::size_t limit = InputBuffer::kNoLimit) {
    return left_ > 0 && input_.NextLines(text, limit) && Cut(text);
  }
  bool NextWordRun(std::string_view& text) { return left_ > 0 && input_.NextWordRun(text) && Cut(text); }

 private:
  bool Cut(std::string_view& text) {
    if (text.size() > left_) text = text.substr(0, left_);
    left_ -= text.size();
    return true;
  }

  InputBuffer input_;
  std::size_t left_;  // bytes of the part not handed out yet
};

// The words of a run of whole words, found 64 bytes at a time: the bits of a
// chunk's space characters give every place where a word starts or stops, so
// a word costs a few bit operations instead of a scan of its bytes. The
// InputBuffer::kPadding bytes after the run must be readable.
class WordScan {
 public:
  void Reset(std::string_view run) {
    base_ = run.data();
    size_ = run.size();
    chunk_ = 0;
    beforeSpace_ = 1;
    edges_ = size_ > 0 ? EdgesAt(0) : 0;
  }

  // The next word of the run; false when the run has no more.
  bool Next(std::string_view& word) {
    while (edges_ == 0)
      if (!Advance()) return false;
    const std::size_t start = chunk_ + __builtin_ctzll(edges_);
    edges_ &= edges_ - 1;
    std::size_t stop = size_;  // a word that ends the input
    for (;;) {
      if (edges_ != 0) {
        stop = chunk_ + __builtin_ctzll(edges_);
        edges_ &= edges_ - 1;
        break;
      }
      if (!Advance()) break;
    }
    word = std::string_view(base_ + start, stop - start);
    return true;
  }

  // The next two words when both lie whole in the chunk at hand, as the
  // short words of the usual record do: a few bit operations for the pair.
  // False, with nothing read, otherwise.
  bool NextPairInChunk(std::string_view& first, std::string_view& second) {
    std::uint64_t edges = edges_;
    if (edges == 0) return false;
    const unsigned firstStart = __builtin_ctzll(edges);
    edges &= edges - 1;
    if (edges == 0) return false;
    const unsigned firstStop = __builtin_ctzll(edges);
    edges &= edges - 1;
    if (edges == 0) return false;
    const unsigned secondStart = __builtin_ctzll(edges);
    edges &= edges - 1;
    if (edges == 0) return false;
    const unsigned secondStop = __builtin_ctzll(edges);
    edges_ = edges & (edges - 1);
    const char* chunk = base_ + chunk_;
    first = std::string_view(chunk + firstStart, firstStop - firstStart);
    second = std::string_view(chunk + secondStart, secondStop - secondStart);
    return true;
  }

 private:
  bool Advance() {
    chunk_ += 64;
    if (chunk_ >= size_) return false;
    edges_ = EdgesAt(chunk_);
    return true;
  }

  // The bits of the chunk at `at` where a word starts or stops: where a
  // space character follows another byte or the other way round. The bytes
  // past the run count as spaces.
  std::uint64_t EdgesAt(std::size_t at) {
    std::uint64_t spaces = SpaceMask64(base_ + at);
    if (size_ - at < 64) spaces |= ~std::uint64_t{0} << (size_ - at);
    const std::uint64_t edges = spaces ^ (spaces << 1 | beforeSpace_);
    beforeSpace_ = spaces >> 63;
    return edges;
  }

  const char* base_ = nullptr;
  std::size_t size_ = 0;
  std::size_t chunk_ = 0;           // offset of the chunk edges_ belongs to
  std::uint64_t edges_ = 0;         // the starts and stops not handed out yet
  std::uint64_t beforeSpace_ = 1;   // whether the byte before the chunk is a space
};

// The words of an input one at a time: runs of characters between space
// characters, handed out as views into the runs of words of an InputBuffer.
class TextWords {
 public:
  // Reads the first `length` bytes of `file` from where it stands (a part of
  // a file, which must end with a space character), or the whole rest of it.
  TextWords(FILE* file, const char* path, std::size_t length = InputBuffer::kNoLimit)
      : input_(file, path, length) {}

  // The next word; false at the end of the input (or part). The view stays
  // valid until a later call moves on to the next run of words, with
  // InputBuffer::kPadding readable bytes after it.
  bool Next(std::string_view& word) {
    while (!scan_.Next(word)) {
      std::string_view run;
      if (!input_.NextWordRun(run)) return false;
      scan_.Reset(run);
    }
    return true;
  }

  // The next word when it lies in the current run, so that the views handed
  // out so far outlive the call; false when the run has no more.
  bool NextInRun(std::string_view& word) { return scan_.Next(word); }

  // The next two words when they lie in the current run and in one chunk of
  // its scan (see WordScan::NextPairInChunk); false, with nothing read,
  // otherwise.
  bool NextPairInChunk(std::string_view& first, std::string_view& second) {
    return scan_.NextPairInChunk(first, second);
  }

 private:
  PartText input_;
  WordScan scan_;
};
