// Block reading of the streamed text inputs.
#include "common/input_buffer.h"

#include <cerrno>
#include <algorithm>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "common/output.h"

namespace {

constexpr std::size_t kBlockSize = 1 << 18;
// Bytes allocated after the block's end, so that a scan may read a whole
// vector past the space that ends the block.
constexpr std::size_t kPadding = 128;

struct SpaceTable {
  bool space[256] = {};
  constexpr SpaceTable() {
    for (int c = 0; c < 256; ++c) space[c] = IsSpace(c);
  }
};
constexpr SpaceTable kSpaceTable;
constexpr const bool* kSpace = kSpaceTable.space;

#ifdef __SSE2__
// One bit per byte of the 16 at `at`, set for a space character.
inline uint32_t SpaceMask(const char* at) {
  __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  // Tab to carriage return are the five codes from 9 on.
  __m128i fromTab = _mm_sub_epi8(bytes, _mm_set1_epi8('\t'));
  __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(fromTab, _mm_set1_epi8(4)), fromTab);
  __m128i space = _mm_or_si128(control, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')));
  return static_cast<uint32_t>(_mm_movemask_epi8(space));
}

// The same for the 64 bytes at `at`.
inline uint64_t SpaceMask64(const char* at) {
  return SpaceMask(at) | uint64_t{SpaceMask(at + 16)} << 16 | uint64_t{SpaceMask(at + 32)} << 32 |
         uint64_t{SpaceMask(at + 48)} << 48;
}
#endif

// The first space character at or after `at`; one must come before the end
// of the allocation, and kPadding bytes after it must be readable.
const char* FindSpace(const char* at) {
#ifdef __SSE2__
  for (;; at += 16) {
    uint32_t mask = SpaceMask(at);
    if (mask != 0) return at + __builtin_ctz(mask);
  }
#else
  while (!kSpace[static_cast<unsigned char>(*at)]) ++at;
  return at;
#endif
}

long CountLineFeeds(const char* at, const char* end) {
  long count = 0;
#ifdef __SSE2__
  // Byte counters of line feeds, each taking at most 255 blocks before they
  // are added up.
  const __m128i feed = _mm_set1_epi8('\n');
  while (end - at >= 16) {
    __m128i counters = _mm_setzero_si128();
    for (int blocks = 0; blocks < 255 && end - at >= 16; ++blocks, at += 16) {
      __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(bytes, feed));
    }
    __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
    count += _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
  }
#endif
  return count + std::count(at, end, '\n');
}

}  // namespace

InputBuffer::InputBuffer(FILE* file, const char* path)
    : file_(file), path_(path), data_(new char[kBlockSize + kPadding]), capacity_(kBlockSize) {
  data_[0] = ' ';
}

bool InputBuffer::Refill(std::size_t keep) {
  shift_ = 0;
  if (atEnd_) return false;
  shift_ = keep;
  LineAt(keep);
  counted_ -= keep;
  std::size_t kept = end_ - keep;
  if (keep > 0) std::memmove(data_.get(), data_.get() + keep, kept);
  pos_ -= keep;
  end_ = kept;
  // A word or line longer than the block grows it.
  if (capacity_ - end_ < kBlockSize / 2) {
    std::size_t capacity = capacity_ * 2;
    std::unique_ptr<char[]> data(new char[capacity + kPadding]);
    std::memcpy(data.get(), data_.get(), end_);
    data_ = std::move(data);
    capacity_ = capacity;
  }
  errno = 0;
  std::size_t wanted = capacity_ - end_;
  std::size_t got = std::fread(data_.get() + end_, 1, wanted, file_);
  end_ += got;
  data_[end_] = ' ';
  if (got < wanted) {
    // An unreadable input must not pass for a short one.
    if (std::ferror(file_)) FailRead(path_, errno);
    atEnd_ = true;
  }
  return got > 0;
}

int InputBuffer::NextWords(std::string_view* words, int count) {
  // Most records lie whole in the block, with a space after them.
  const char* data = data_.get();
  const char* at = data + pos_;
  const char* end = data + end_;
#ifdef __SSE2__
  // The spaces of 64 bytes from `base` as bits; a word starts at a clear bit
  // and ends at the next set one.
  const char* base = at;
  uint64_t spaces = SpaceMask64(base);
  uint64_t from = ~uint64_t{0};  // the bits at and after the read position
  for (int i = 0; i < count; ++i) {
    uint64_t starts = ~spaces & from;
    while (starts == 0) {
      base += 64;
      if (base >= end) return NextWordsAcrossBlocks(words, count);
      spaces = SpaceMask64(base);
      starts = ~spaces;
    }
    int start = __builtin_ctzll(starts);
    const char* begin = base + start;
    if (begin >= end) return NextWordsAcrossBlocks(words, count);
    uint64_t stops = spaces & (~uint64_t{0} << start);
    if (stops != 0) {
      int stop = __builtin_ctzll(stops);
      at = base + stop;
      from = ~uint64_t{0} << stop;
    } else {
      at = FindSpace(base + 64);
      base = at;
      spaces = SpaceMask64(base);
      from = ~uint64_t{0};
    }
    // A word that reaches the block's end may go on in the next block.
    if (at >= end) return NextWordsAcrossBlocks(words, count);
    words[i] = std::string_view(begin, at - begin);
  }
#else
  for (int i = 0; i < count; ++i) {
    while (at < end && kSpace[static_cast<unsigned char>(*at)]) ++at;
    const char* begin = at;
    at = FindSpace(at);
    // A word that reaches the block's end may go on in the next block.
    if (at >= end) return NextWordsAcrossBlocks(words, count);
    words[i] = std::string_view(begin, at - begin);
  }
#endif
  pos_ = at - data;
  return count;
}

int InputBuffer::NextWordsAcrossBlocks(std::string_view* words, int count) {
  std::size_t begin[kMaxWords];
  std::size_t size[kMaxWords];
  std::size_t keep = pos_;  // where the first word begins, kept over a refill
  int read = 0;
  for (; read < count; ++read) {
    // Spaces before the word, with the line feeds among them counted.
    for (;;) {
      const char* data = data_.get();
      std::size_t at = pos_;
      while (at < end_ && kSpace[static_cast<unsigned char>(data[at])]) ++at;
      pos_ = at;
      if (at < end_) break;
      if (read == 0) keep = pos_;
      bool more = Refill(keep);
      for (int i = 0; i < read; ++i) begin[i] -= shift_;
      keep -= shift_;
      if (!more) goto done;
    }
    if (read == 0) keep = pos_;
    begin[read] = pos_;
    // The block ends in a space that is no input, so the scan of a word
    // needs no bound.
    for (;;) {
      const char* data = data_.get();
      pos_ = FindSpace(data + pos_) - data;
      if (pos_ < end_) break;
      bool more = Refill(keep);
      for (int i = 0; i <= read; ++i) begin[i] -= shift_;
      keep -= shift_;
      if (!more) break;
    }
    size[read] = pos_ - begin[read];
  }
done:
  for (int i = 0; i < read; ++i) words[i] = std::string_view(data_.get() + begin[i], size[i]);
  return read;
}

long InputBuffer::LineAt(std::size_t offset) {
  if (offset > counted_) {
    const char* data = data_.get();
    line_ += CountLineFeeds(data + counted_, data + offset);
    counted_ = offset;
  }
  return line_;
}

bool InputBuffer::NextLine(std::string_view& line, std::size_t limit) {
  std::size_t begin = pos_;
  for (;;) {
    const char* data = data_.get();
    // Past `limit` characters the line is too long: what is there is enough.
    std::size_t room = end_ - pos_;
    if (limit != kNoLimit) room = std::min(room, begin + limit + 1 - pos_);
    const void* feed = std::memchr(data + pos_, '\n', room);
    if (feed != nullptr) {
      pos_ = static_cast<const char*>(feed) - data + 1;
      break;
    }
    pos_ += room;
    if (limit != kNoLimit && pos_ - begin > limit) break;
    bool more = Refill(begin);
    begin -= shift_;
    if (!more) break;
  }
  line = std::string_view(data_.get() + begin, pos_ - begin);
  return pos_ > begin;
}
