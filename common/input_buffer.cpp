// Block reading of the streamed text inputs.
#include "common/input_buffer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "common/output.h"

namespace {

constexpr std::size_t kBlockSize = 1 << 18;
// How far the window over a mapped file reaches past the read position.
constexpr std::size_t kWindow = 1 << 19;
// The pages behind the window are let go as it moves on, so that memory stays
// bounded, this many bytes at a time: letting pages go stops every processor
// that runs a thread of the program, so it is done seldom.
constexpr std::size_t kReleased = 1 << 23;

// The first byte from `at` on that is (`space`) or is not a space character,
// `end` when there is none before it; kPadding bytes after `end` must be
// readable.
const char* Find(const char* at, const char* end, bool space) {
  for (; at < end; at += 64) {
    uint64_t mask = SpaceMask64(at);
    if (!space) mask = ~mask;
    if (mask != 0) return std::min(end, at + __builtin_ctzll(mask));
  }
  return end;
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

InputBuffer::InputBuffer(FILE* file, const char* path, Reading reading)
    : file_(file), path_(path), countLines_(reading != kInBlocksWithoutLines) {
  if (reading == kMapped && MapFile()) return;
  // Zeroed, so that a scan past the bytes read looks at known bytes.
  block_.reset(new char[kBlockSize + kPadding]());
  data_ = block_.get();
  capacity_ = kBlockSize;
}

InputBuffer::~InputBuffer() {
  if (mapSize_ != 0) munmap(data_, mapSize_);
}

bool InputBuffer::MapFile() {
  int fd = fileno(file_);
  struct stat info;
  if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  // The stream may have read ahead (or had a byte put back): its own
  // position is where reading goes on.
  off_t start = ftello(file_);
  if (start < 0 || info.st_size <= start) return false;
  std::size_t size = static_cast<std::size_t>(info.st_size);
  std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // Zeroed pages after the file, so that a scan may read past its end.
  std::size_t reserve = (size + kPadding + page - 1) / page * page;
  void* region = mmap(nullptr, reserve, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (region == MAP_FAILED) return false;
  if (mmap(region, size, PROT_READ, MAP_PRIVATE | MAP_FIXED, fd, 0) == MAP_FAILED) {
    munmap(region, reserve);
    return false;
  }
  data_ = static_cast<char*>(region);
  mapSize_ = reserve;
  fileSize_ = size;
  pos_ = counted_ = static_cast<std::size_t>(start);
  released_ = pos_ / page * page;
  end_ = std::min(size, pos_ + kWindow);
  return true;
}

bool InputBuffer::Refill(std::size_t keep) {
  shift_ = 0;
  chunk_ = kNoLimit;
  looked_.spaces = 0;
  if (mapSize_ != 0) {
    if (end_ == fileSize_) return false;
    // The pages wholly before `keep` are read: they go back to the system
    // (reading them again, to count lines, brings them back from the file).
    std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::size_t upTo = keep / page * page;
    if (upTo >= released_ + kReleased) {
      madvise(data_ + released_, upTo - released_, MADV_DONTNEED);
      released_ = upTo;
    }
    end_ = std::min(fileSize_, end_ + kWindow);
    return true;
  }
  if (atEnd_) return false;
  shift_ = keep;
  if (countLines_) {
    LineAt(keep);
    counted_ -= keep;
  }
  std::size_t kept = end_ - keep;
  if (keep > 0) std::memmove(data_, data_ + keep, kept);
  pos_ -= keep;
  end_ = kept;
  // A word or line longer than the block grows it.
  if (capacity_ - end_ < kBlockSize / 2) {
    std::size_t capacity = capacity_ * 2;
    std::unique_ptr<char[]> block(new char[capacity + kPadding]());
    std::memcpy(block.get(), data_, end_);
    block_ = std::move(block);
    data_ = block_.get();
    capacity_ = capacity;
  }
  errno = 0;
  std::size_t wanted = capacity_ - end_;
  std::size_t got = std::fread(data_ + end_, 1, wanted, file_);
  end_ += got;
  if (got < wanted) {
    // An unreadable input must not pass for a short one.
    if (std::ferror(file_)) FailRead(path_, errno);
    atEnd_ = true;
  }
  return got > 0;
}

int InputBuffer::NextWordsByChunks(std::string_view* words, int count) {
  // The spaces of 64 bytes from `chunk` as bits: a word starts at a clear bit
  // and ends at the next set one. Most records lie whole in the bytes read.
  const char* data = data_;
  const std::size_t end = end_;
  std::size_t pos = pos_;
  std::size_t chunk = chunk_;
  uint64_t spaces = spaces_;
  if (pos < chunk || pos - chunk >= 64) {
    chunk = pos;
    spaces = SpaceMask64(data + chunk);
  }
  for (int i = 0; i < count; ++i) {
    uint64_t starts = ~spaces & (~uint64_t{0} << (pos - chunk));
    while (starts == 0) {
      chunk += 64;
      if (chunk >= end) return NextWordsAcrossBlocks(words, count);
      spaces = SpaceMask64(data + chunk);
      starts = ~spaces;
    }
    std::size_t begin = chunk + __builtin_ctzll(starts);
    uint64_t stops = spaces & (~uint64_t{0} << (begin - chunk));
    while (stops == 0) {
      chunk += 64;
      if (chunk >= end) return NextWordsAcrossBlocks(words, count);
      spaces = SpaceMask64(data + chunk);
      stops = spaces;
    }
    pos = chunk + __builtin_ctzll(stops);
    // A word that reaches the end of the bytes read may go on after it.
    if (pos >= end) return NextWordsAcrossBlocks(words, count);
    words[i] = std::string_view(data + begin, pos - begin);
  }
  pos_ = pos;
  chunk_ = chunk;
  spaces_ = spaces;
  return count;
}

int InputBuffer::NextWordsAcrossBlocks(std::string_view* words, int count) {
  std::size_t begin[kMaxWords];
  std::size_t size[kMaxWords];
  std::size_t keep = pos_;  // where the first word begins, kept over a refill
  int read = 0;
  for (; read < count; ++read) {
    // Spaces before the word.
    for (;;) {
      pos_ = Find(data_ + pos_, data_ + end_, false) - data_;
      if (pos_ < end_) break;
      if (read == 0) keep = pos_;
      bool more = Refill(keep);
      for (int i = 0; i < read; ++i) begin[i] -= shift_;
      keep -= shift_;
      if (!more) goto done;
    }
    if (read == 0) keep = pos_;
    begin[read] = pos_;
    for (;;) {
      pos_ = Find(data_ + pos_, data_ + end_, true) - data_;
      if (pos_ < end_) break;
      bool more = Refill(keep);
      for (int i = 0; i <= read; ++i) begin[i] -= shift_;
      keep -= shift_;
      if (!more) break;
    }
    size[read] = pos_ - begin[read];
  }
done:
  for (int i = 0; i < read; ++i) words[i] = std::string_view(data_ + begin[i], size[i]);
  return read;
}

long InputBuffer::LineAt(std::size_t offset) {
  if (offset <= counted_) return line_;
  // The pages of a mapped file that were let go are counted from the file
  // itself, so that naming a line far into a large file brings none of them
  // back.
  if (mapSize_ != 0 && counted_ < released_) {
    std::size_t upTo = std::min(offset, released_);
    char chunk[1 << 16];
    while (counted_ < upTo) {
      ssize_t got = pread(fileno(file_), chunk, std::min(sizeof chunk, upTo - counted_),
                          static_cast<off_t>(counted_));
      if (got <= 0) break;  // what cannot be read again is counted in the mapping
      line_ += CountLineFeeds(chunk, chunk + got);
      counted_ += static_cast<std::size_t>(got);
    }
  }
  line_ += CountLineFeeds(data_ + counted_, data_ + offset);
  counted_ = offset;
  return line_;
}

bool InputBuffer::NextLines(std::string_view& text, std::size_t limit) {
  for (;;) {
    if (pos_ < end_) {
      const void* feed = memrchr(data_ + pos_, '\n', end_ - pos_);
      if (feed != nullptr) {
        HandOut(text, static_cast<const char*>(feed) - data_ + 1);
        return true;
      }
      if (end_ - pos_ > limit) {
        HandOut(text, end_);
        return true;
      }
    }
    if (!Refill(pos_)) return HandOutLast(text);
  }
}

bool InputBuffer::NextWordRun(std::string_view& text) {
  for (;;) {
    std::size_t cut = end_;
    while (cut > pos_ && !IsSpace(static_cast<unsigned char>(data_[cut - 1]))) --cut;
    if (cut > pos_) {
      HandOut(text, cut);
      return true;
    }
    if (!Refill(pos_)) return HandOutLast(text);
  }
}
