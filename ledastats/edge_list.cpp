// Reading of interaction edge lists into a numbered simple graph. A large
// regular file is read by several threads, each numbering the names of its
// own stretch of lines; the stretches are then joined in file order, so the
// numbering, the edges and every count are those of a reading line by line.
#include "ledastats/edge_list.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <new>
#include <thread>

#include "common/input_buffer.h"
#include "common/output.h"
#include "common/run_threads.h"

namespace {

// Bytes readable past the end of the text in a block, so that words are
// scanned and hashed eight bytes at a time without a bounds test.
constexpr std::size_t kPadding = 16;
// Smaller files are read by one thread: starting threads would cost more
// than they save.
constexpr std::size_t kThreadedBytes = 1 << 24;

// Words quoted in a message are cut to this many characters.
constexpr int kShown = 40;

int Shown(std::size_t size) { return size > kShown ? kShown : static_cast<int>(size); }

// Blanks separate words; a line end ends the line.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
bool EndsWord(char c) { return IsBlank(c) || c == '\n'; }

std::uint64_t Load8(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, 8);
  return word;
}

// The end of the word that starts at `at`. Eight bytes at a time, the first
// byte below 0x21 is found (every blank and the line end are); a control
// character that separates nothing is stepped over.
const char* WordEnd(const char* at) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  for (;;) {
    const std::uint64_t word = Load8(at);
    const std::uint64_t low = (word - 0x21 * kOnes) & ~word & (0x80 * kOnes);
    if (low == 0) {
      at += 8;
      continue;
    }
    at += __builtin_ctzll(low) / 8;
    if (EndsWord(*at)) return at;
    ++at;
  }
}

// The line end at or after `at`, eight bytes at a time.
const char* LineEnd(const char* at) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  for (;; at += 8) {
    const std::uint64_t word = Load8(at) ^ ('\n' * kOnes);
    const std::uint64_t ends = (word - kOnes) & ~word & (0x80 * kOnes);
    if (ends != 0) return at + __builtin_ctzll(ends) / 8;
  }
}

// The line feeds among the 64 bytes at `at` as bits, and the space
// characters (the line feed among them) in `spaces`; the last 16 bytes are
// looked at only when no line feed comes before them, as in most edge lists,
// whose lines are shorter than 48 bytes.
std::uint64_t LineBits(const char* at, std::uint64_t& spaces) {
#ifdef __SSE2__
  std::uint64_t feeds = 0;
  spaces = 0;
  const __m128i feed = _mm_set1_epi8('\n');
  for (int i = 0; i < 4; ++i) {
    if (i == 3 && feeds != 0) break;
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * i));
    feeds |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, feed)))} << (16 * i);
    spaces |= std::uint64_t{SpaceMask16(at + 16 * i)} << (16 * i);
  }
  return feeds;
#else
  spaces = SpaceMask64(at);
  return ByteMask64(at, '\n');
#endif
}

// The words of the line at `at`, found as bits among the 64 bytes from it:
// `length` bytes before its line end, a bit in `starts` at each word's first
// byte and one in `stops` at the byte after each word. False when no line
// end lies among those bytes.
[[gnu::always_inline]] inline bool ShortLineWords(const char* at, int& length, std::uint64_t& starts,
                                                  std::uint64_t& stops) {
  std::uint64_t spaces;
  const std::uint64_t feeds = LineBits(at, spaces);
  if (feeds == 0) return false;
  length = __builtin_ctzll(feeds);
  const std::uint64_t inWord = ~spaces & ((std::uint64_t{1} << length) - 1);
  starts = inWord & ~(inWord << 1);
  stops = ~inWord & (inWord << 1);
  return true;
}

// Takes the first word of those left in `starts` and `stops`: where it
// begins and where it stops.
[[gnu::always_inline]] inline void TakeWord(std::uint64_t& starts, std::uint64_t& stops, int& begin, int& stop) {
  begin = __builtin_ctzll(starts);
  stop = __builtin_ctzll(stops);
  starts &= starts - 1;
  stops &= stops - 1;
}

// A name as the table looks it up: its first 24 bytes as three words, zero
// past its end (the whole of nearly every name), with its size and hash.
struct NameKey {
  std::uint64_t word[3];
  const char* text;
  std::size_t size;
  std::uint64_t hash;
  // The high part of the hash, with the size (255 for any longer) in the
  // low byte.
  std::uint32_t check;
};

// The hash of a name, from its size and its first three words (`more` gives
// the words after them, zero past the name). Each step is a bijection of the
// running value, and the end mixes every bit into the low ones (the table's
// place) and the high ones (its check).
template <typename More>
[[gnu::always_inline]] inline void FinishKey(NameKey& key, More more) {
  constexpr std::uint64_t kStep = 0xFF51AFD7ED558CCDULL;
  std::uint64_t h = key.size * 0x9E3779B97F4A7C15ULL;
  h = (h ^ key.word[0]) * kStep;
  h = (h ^ key.word[1]) * kStep;
  h = (h ^ key.word[2]) * 0xC4CEB9FE1A85EC53ULL;
  for (std::size_t at = 24; at < key.size; at += 8) h = (h ^ more(at)) * kStep;
  h ^= h >> 32;
  h *= kStep;
  key.hash = h ^ (h >> 29);
  key.check = (static_cast<std::uint32_t>(key.hash >> 32) & 0xFFFFFF00u) |
              static_cast<std::uint32_t>(std::min<std::size_t>(key.size, 255));
}

// The key of the name of `size` bytes at `s`, which at least eight readable
// bytes follow.
[[gnu::always_inline]] inline NameKey MakeKey(const char* s, std::size_t size) {
  auto part = [&](std::size_t at) {  // the eight bytes from `at`, zero past the name
    const std::uint64_t word = Load8(s + at);
    return size - at >= 8 ? word : word & (~std::uint64_t{0} >> (64 - 8 * (size - at)));
  };
  NameKey key{{0, 0, 0}, s, size, 0, 0};
  if (size > 0) key.word[0] = part(0);
  if (size > 8) key.word[1] = part(8);
  if (size > 16) key.word[2] = part(16);
  FinishKey(key, part);
  return key;
}

#ifdef __SSE2__
// The same key for a name of 1 to 24 bytes with 32 readable bytes from its
// start: its bytes are kept by a mask read from where a run of 32 kept
// bytes meets a run of 32 dropped ones.
[[gnu::always_inline]] inline NameKey MakeShortKey(const char* s, std::size_t size) {
  static constexpr auto kKept = [] {
    std::array<unsigned char, 64> kept{};
    for (std::size_t i = 0; i < 32; ++i) kept[i] = 0xFF;
    return kept;
  }();
  const unsigned char* keep = kKept.data() + 32 - size;
  const __m128i low = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep)));
  const __m128i high = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16)),
                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep + 16)));
  NameKey key;
  key.word[0] = static_cast<std::uint64_t>(_mm_cvtsi128_si64(low));
  key.word[1] = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(low, low)));
  key.word[2] = static_cast<std::uint64_t>(_mm_cvtsi128_si64(high));
  key.text = s;
  key.size = size;
  FinishKey(key, [](std::size_t) { return std::uint64_t{0}; });
  return key;
}
#else
inline NameKey MakeShortKey(const char* s, std::size_t size) { return MakeKey(s, size); }
#endif

using Edge = std::pair<std::uint32_t, std::uint32_t>;

// The bit of an unordered pair of distinct nodes among the pairs of all
// nodes: the pairs of a higher node come after those of every lower one, so
// the first n nodes' pairs have the same bits whatever the number of nodes.
std::uint64_t PairBit(Edge e) {
  // Which end is the higher is as likely one way as the other: taken by
  // arithmetic rather than a branch.
  const std::uint64_t a = e.first;
  const std::uint64_t b = e.second;
  const std::uint64_t swap = (a ^ b) & (0 - static_cast<std::uint64_t>(a < b));
  const std::uint64_t high = a ^ swap;
  const std::uint64_t low = b ^ swap;
  return high * (high - 1) / 2 + low;
}

// 64-bit words for one bit per pair of n nodes.
std::size_t PairWords(std::uint64_t n) { return n < 2 ? 1 : n * (n - 1) / 2 / 64 + 1; }

// Puts in place the pages of memory in [at, at + bytes) that lie wholly
// within it, as writing them would, but all in one call rather than a fault
// for each page as it is first met. A kernel without this advice leaves
// them to be put in place as they are met.
void PutPagesInPlace(void* at, std::size_t bytes) {
#ifndef MADV_POPULATE_WRITE
  constexpr int MADV_POPULATE_WRITE = 23;
#endif
  const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(at) + page - 1) / page * page;
  const std::uintptr_t last = (reinterpret_cast<std::uintptr_t>(at) + bytes) / page * page;
  if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
}

// One bit per pair of nodes, all clear at first. The bits are met in no
// order, one line's pair after another's: a page first met that way stops
// the reading at a fault, with the fetches of the lines ahead, so the
// memory is taken from the system zeroed and all its pages put in place at
// once, before the bits are used.
class PairBits {
 public:
  explicit PairBits(std::uint64_t nodes) : bytes_(Bytes(nodes)) {
    void* map = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) throw std::bad_alloc();
    words_ = static_cast<std::uint64_t*>(map);
    PutPagesInPlace(words_, bytes_);
  }
  PairBits(PairBits&& other) noexcept
      : words_(std::exchange(other.words_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}
  PairBits& operator=(PairBits&& other) noexcept {
    std::swap(words_, other.words_);
    std::swap(bytes_, other.bytes_);
    return *this;
  }
  PairBits(const PairBits&) = delete;
  PairBits& operator=(const PairBits&) = delete;
  ~PairBits() {
    if (words_ != nullptr) munmap(words_, bytes_);
  }

  std::uint64_t* data() const { return words_; }

  // Room for the pairs of more nodes; the bits of those before stay.
  void Grow(std::uint64_t nodes) {
    const std::size_t bytes = Bytes(nodes);
    if (bytes <= bytes_) return;
    void* map = mremap(words_, bytes_, bytes, MREMAP_MAYMOVE);
    if (map == MAP_FAILED) throw std::bad_alloc();
    words_ = static_cast<std::uint64_t*>(map);
    const std::size_t before = bytes_;
    bytes_ = bytes;
    PutPagesInPlace(reinterpret_cast<char*>(words_) + before, bytes_ - before);
  }

 private:
  static std::size_t Bytes(std::uint64_t nodes) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return (PairWords(nodes) * 8 + page - 1) / page * page;
  }

  std::uint64_t* words_ = nullptr;
  std::size_t bytes_ = 0;
};

// Whether one bit per pair of n nodes takes no more memory than dealing m
// lines into buckets (16 bytes a line) would.
bool PairBitsFit(std::uint64_t n, std::size_t m) {
  return n >= 2 && n * (n - 1) / 2 / 8 <= 16 * std::uint64_t{m};
}

// Keeps, in order, the lines of lines[0, count) whose pair's bit is not set
// in `met`, as `number` numbers their nodes, writing them from `kept` on
// (which may be `lines` itself); when `mark`, the bits of the kept lines are
// set, so each pair keeps its first line. Returns how many are kept.
template <typename Number>
std::size_t KeepUnmet(const Edge* lines, std::size_t count, Edge* kept, std::uint64_t* met, bool mark,
                      Number number) {
  // The lines a little ahead are numbered and their bits found and fetched
  // while this one is judged.
  constexpr std::size_t kAhead = 64;
  struct Ahead {
    Edge line;
    std::uint64_t bit;
  };
  Ahead ahead[kAhead];
  auto fetch = [&](std::size_t i) {
    const Edge line{number(lines[i].first), number(lines[i].second)};
    const std::uint64_t bit = PairBit(line);
    ahead[i % kAhead] = {line, bit};
    __builtin_prefetch(&met[bit / 64]);
  };
  for (std::size_t i = 0; i < kAhead && i < count; ++i) fetch(i);
  std::size_t keptCount = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Edge line = ahead[i % kAhead].line;
    const std::uint64_t bit = ahead[i % kAhead].bit;
    if (i + kAhead < count) fetch(i + kAhead);
    // Without a branch: whether a line repeats an earlier pair is as likely
    // as not in some lists (those giving each pair in both orientations).
    // A line joining a node to itself (kept only by a share read out of
    // order) has no pair: it is neither kept nor marked.
    std::uint64_t& word = met[bit / 64];
    const std::uint64_t flag = std::uint64_t{line.first != line.second} << (bit % 64);
    const std::uint64_t was = word;
    if (mark) word = was | flag;
    kept[keptCount] = line;
    keptCount += flag != 0 && (was & flag) == 0;
  }
  return keptCount;
}

std::size_t KeepUnmet(Edge* lines, std::size_t count, std::uint64_t* met) {
  return KeepUnmet(lines, count, lines, met, true, [](std::uint32_t node) { return node; });
}

// Node names numbered in order of first appearance, in an open-addressing
// table whose places hold the names' first 24 bytes: looking a name up
// reads one place, rather than a place, then its node, then the node's
// name. Each name is also copied into the table's own store, with eight
// bytes of padding so that it can be read eight bytes at a time.
class NameTable {
 public:
  struct Name {
    const char* text;
    std::uint32_t size;
    std::uint64_t hash;
  };

  std::size_t Size() const { return names_.size(); }
  const Name& operator[](std::size_t node) const { return names_[node]; }
  // The key of a stored name.
  NameKey Key(std::size_t node) const { return MakeKey(names_[node].text, names_[node].size); }

  // Fetches from memory the table place where a name of this hash starts.
  void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }

  static constexpr std::uint32_t kAbsent = UINT32_MAX;

  // The name's node, or kAbsent for a name not seen before.
  std::uint32_t Find(const NameKey& key) const {
    const std::uint32_t check = key.check;
    const std::size_t mask = mask_;
    for (std::size_t at = key.hash & mask; slots_[at].node != 0; at = (at + 1) & mask) {
      const Slot& slot = slots_[at];
      if (slot.check != check || ((slot.word[0] ^ key.word[0]) | (slot.word[1] ^ key.word[1]) |
                                  (slot.word[2] ^ key.word[2])) != 0)
        continue;
      const std::uint32_t node = slot.node - 1;
      if (key.size <= 24 || (names_[node].size == key.size &&
                             std::memcmp(names_[node].text + 24, key.text + 24, key.size - 24) == 0))
        return node;
    }
    return kAbsent;
  }

  // A name not seen before, as the next node.
  std::uint32_t Add(const NameKey& key) {
    const std::uint32_t node = static_cast<std::uint32_t>(names_.size());
    names_.push_back({Store(key.text, key.size), static_cast<std::uint32_t>(key.size), key.hash});
    Place(slots_, {key.check, node + 1, {key.word[0], key.word[1], key.word[2]}}, key.hash);
    // Places stay at most half full: a name is then mostly found at its
    // first place, rather than after a mispredicted step to the next.
    if (names_.size() * 2 > slots_.size()) Grow();
    return node;
  }

 private:
  struct alignas(32) Slot {
    std::uint32_t check;  // as NameKey::check
    std::uint32_t node;   // node + 1; 0 for an empty place
    std::uint64_t word[3];
  };

  static void Place(std::vector<Slot>& slots, const Slot& slot, std::uint64_t hash) {
    const std::size_t mask = slots.size() - 1;
    std::size_t at = hash & mask;
    while (slots[at].node != 0) at = (at + 1) & mask;
    slots[at] = slot;
  }

  const char* Store(const char* text, std::size_t size) {
    constexpr std::size_t kStoreBlock = 1 << 16;
    if (size + 8 > storeLeft_) {
      const std::size_t block = std::max(kStoreBlock, size + 8);
      store_.push_back(std::make_unique<char[]>(block));
      storeNext_ = store_.back().get();
      storeLeft_ = block;
    }
    char* stored = storeNext_;
    std::memcpy(stored, text, size);
    std::memset(stored + size, 0, 8);
    storeNext_ += size + 8;
    storeLeft_ -= size + 8;
    return stored;
  }

  void Grow() {
    std::vector<Slot> slots(slots_.size() * 2, Slot{0, 0, {0, 0, 0}});
    for (const Slot& slot : slots_)
      if (slot.node != 0) Place(slots, slot, names_[slot.node - 1].hash);
    slots_.swap(slots);
    mask_ = slots_.size() - 1;
  }

  std::vector<Slot> slots_ = std::vector<Slot>(1 << 12, Slot{0, 0, {0, 0, 0}});
  std::size_t mask_ = slots_.size() - 1;  // of a place's number
  std::vector<Name> names_;
  std::vector<std::unique_ptr<char[]>> store_;
  char* storeNext_ = nullptr;
  std::size_t storeLeft_ = 0;
};

// Reads lines into numbered nodes and edges. A reader that reports stops
// the program at the first line it cannot take, with the message naming the
// line; one that does not (a thread's share of a large file) only notes that
// it failed, and the file is then read again in order to report it.
// Each thread's reader keeps to cache lines of its own.
class alignas(64) EdgeListReader {
 public:
  EdgeListReader(const EdgeListOptions& options, const char* reportPath)
      : options_(options), path_(reportPath) {}

  // Reads the lines of [at, end); the last of them ends with a line end,
  // and kPadding readable bytes follow `end`.
  void ReadLines(const char* at, const char* end);
  // Room for the edges of this many bytes of lines, taken before reading
  // them rather than grown (and copied) as they come.
  void ExpectBytes(std::size_t bytes) { edges_.reserve(bytes / 16); }
  // Reads the whole input in order, in runs of whole lines.
  void ReadAll(FILE* in);
  // For a thread's share, whose first line is not the file's first line.
  void StartPastFirstLine() { line_ = 1; }
  // Keeps a line joining a node to itself among the edges too (still
  // counting it), for a share read out of order: its names are numbered
  // in the graph at their first line, whatever that line joins.
  void KeepSelfLoops() { keepSelfLoops_ = true; }

  bool failed() const { return failed_; }
  NameTable& names() { return names_; }
  EdgeVector& edges() { return edges_; }
  long long selfLoops() const { return selfLoops_; }
  long long belowScore() const { return belowScore_; }

 private:
  // Names are looked up a batch of lines at a time, the table places of a
  // whole batch fetched from memory together rather than one by one: a
  // batch's places are fetched as its lines are queued, and its names are
  // looked up when the next batch is full, by which time all have arrived.
  static constexpr int kBatch = 16;
  struct Batch {
    NameKey names[2 * kBatch];
    long long line[kBatch];
    int lines = 0;
  };
  [[gnu::always_inline]] inline void Queue(const char* first, const char* firstEnd, const char* second,
                                           const char* secondEnd);
  // Looks up the names of the batch waiting, and starts the full one waiting.
  void NextBatch();
  // Reads plain lines from `at` (two words or more within the 64 bytes from
  // the line's start, no "#", and no score to judge), up to the first line
  // that is not, or `end`; returns where it stopped. Its state stays in
  // registers rather than in the reader's members, which every stored name
  // might change as far as the compiler knows.
  const char* ReadPlainLines(const char* at, const char* end);
  // Looks up the names of both batches, in line order.
  void Resolve();
  void Resolve(Batch& batch);
  // Whether the line with this score passes the score cut.
  bool ScoreKept(const char* word, const char* end);
  std::uint32_t NewNode(const NameKey& key) __attribute__((noinline));
  // A line that cannot be read; the lines before it are judged first, so an
  // error there comes first.
  void FailParse(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void FailLine(const char* format, ...) __attribute__((format(printf, 2, 3)));

  const EdgeListOptions& options_;
  const char* path_;  // where a failure is reported; none for a thread's share
  bool failed_ = false;
  bool keepSelfLoops_ = false;
  long long line_ = 0;
  NameTable names_;
  EdgeVector edges_;
  long long selfLoops_ = 0;
  long long belowScore_ = 0;

  Batch batches_[2];
  int filling_ = 0;  // the batch being queued; the other one waits
};

void EdgeListReader::FailLine(const char* format, ...) {
  if (path_ == nullptr) {
    failed_ = true;
    return;
  }
  va_list args;
  va_start(args, format);
  char message[256];
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  Fail(stdout, "Error: %s line %lld: %s\n", path_, line_, message);
}

void EdgeListReader::FailParse(const char* format, ...) {
  if (path_ == nullptr) {
    failed_ = true;
    return;
  }
  Resolve();
  va_list args;
  va_start(args, format);
  char message[256];
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  FailLine("%s", message);
}

std::uint32_t EdgeListReader::NewNode(const NameKey& key) {
  const std::uint32_t node = names_.Add(key);
  const char* name = key.text;
  const std::size_t size = key.size;
  const int shown = Shown(size);
  const char* more = size > kShown ? "..." : "";
  if (std::memchr(name, '\0', size) != nullptr)
    FailLine("name \"%.*s%s\" holds a NUL byte", shown, name, more);
  else if (std::memchr(name, '}', size) != nullptr)
    FailLine("name \"%.*s%s\" holds \"}\", which ends a LEDA node label", shown, name, more);
  else if (size > kMaxLabelLength)
    FailLine("name \"%.*s%s\" has %zu characters; a LEDA node label holds at most %zu", shown,
             name, more, size, kMaxLabelLength);
  else if (node >= static_cast<std::uint32_t>(INT_MAX))
    FailLine("more than %d nodes, the most a LEDA graph file can number", INT_MAX);
  return node;
}

void EdgeListReader::ReadLines(const char* at, const char* end) {
  auto skipBlanks = [](const char* p) {
    while (IsBlank(*p)) ++p;
    return p;
  };
  auto nextLine = [end](const char* p) {
    return static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))) + 1;
  };
  while (at != end && !failed_) {
    if (!options_.scoreCut && !(line_ == 0 && options_.skipHeader)) {
      at = ReadPlainLines(at, end);
      if (at == end || failed_) break;
    }
    ++line_;
    if ((line_ == 1 && options_.skipHeader) || *at == '#') {
      at = nextLine(at);
      continue;
    }
    // Most lines are short: the line end and the words of the 64 bytes from
    // the line's start are found as bits, a handful of steps for the whole
    // line: the first two words, and the third for the score cut. A longer
    // line, or one with fewer words than wanted (blank, or to be reported),
    // is read byte by byte below.
    int length;
    std::uint64_t starts, stops;
    if (end - at >= 64 && ShortLineWords(at, length, starts, stops) && (starts & (starts - 1)) != 0) {
      int begin0, stop0, begin1, stop1;
      TakeWord(starts, stops, begin0, stop0);
      TakeWord(starts, stops, begin1, stop1);
      const char* next = at + length + 1;
      if (!options_.scoreCut) {
        Queue(at + begin0, at + stop0, at + begin1, at + stop1);
        at = next;
        continue;
      }
      if (starts != 0) {
        if (!ScoreKept(at + __builtin_ctzll(starts), at + __builtin_ctzll(stops))) {
          if (failed_) return;
          at = next;
          continue;
        }
        Queue(at + begin0, at + stop0, at + begin1, at + stop1);
        at = next;
        continue;
      }
    }
    const char* first = skipBlanks(at);
    if (*first == '\n') {  // an empty or blank line
      at = first + 1;
      continue;
    }
    const char* firstEnd = WordEnd(first);
    const char* second = skipBlanks(firstEnd);
    if (*second == '\n')
      return FailParse("one name \"%.*s\"; an edge needs two", Shown(firstEnd - first), first);
    const char* secondEnd = WordEnd(second);
    at = secondEnd;
    if (options_.scoreCut) {
      const char* score = skipBlanks(secondEnd);
      if (*score == '\n') return FailParse("no score (third word) for the -s cut");
      at = WordEnd(score);
      if (!ScoreKept(score, at)) {
        if (failed_) return;
        at = nextLine(at);
        continue;
      }
    }
    at = LineEnd(at) + 1;  // past the rest of the line, usually a short score
    Queue(first, firstEnd, second, secondEnd);
  }
  // The names point into the text, which the next read may overwrite.
  Resolve();
}

const char* EdgeListReader::ReadPlainLines(const char* at, const char* end) {
  long long line = line_;
  Batch* batch = &batches_[filling_];
  int queued = batch->lines;
  // 96 bytes: a name may start at the 63rd, and 32 bytes of it are read.
  while (end - at >= 96 && *at != '#') {
    int length;
    std::uint64_t starts, stops;
    if (!ShortLineWords(at, length, starts, stops) || (starts & (starts - 1)) == 0) break;
    int begin0, stop0, begin1, stop1;
    TakeWord(starts, stops, begin0, stop0);
    TakeWord(starts, stops, begin1, stop1);
    NameKey* keys = batch->names + 2 * queued;
    const std::size_t size0 = static_cast<std::size_t>(stop0 - begin0);
    const std::size_t size1 = static_cast<std::size_t>(stop1 - begin1);
    keys[0] = size0 <= 24 ? MakeShortKey(at + begin0, size0) : MakeKey(at + begin0, size0);
    keys[1] = size1 <= 24 ? MakeShortKey(at + begin1, size1) : MakeKey(at + begin1, size1);
    names_.Prefetch(keys[0].hash);
    names_.Prefetch(keys[1].hash);
    batch->line[queued] = ++line;
    at += length + 1;
    if (++queued == kBatch) {
      batch->lines = queued;
      line_ = line;
      NextBatch();
      if (failed_) return at;
      batch = &batches_[filling_];
      queued = 0;
    }
  }
  batch->lines = queued;
  line_ = line;
  return at;
}

inline void EdgeListReader::Queue(const char* first, const char* firstEnd, const char* second,
                                  const char* secondEnd) {
  Batch& batch = batches_[filling_];
  NameKey* names = batch.names + 2 * batch.lines;
  names[0] = MakeKey(first, static_cast<std::size_t>(firstEnd - first));
  names[1] = MakeKey(second, static_cast<std::size_t>(secondEnd - second));
  names_.Prefetch(names[0].hash);
  names_.Prefetch(names[1].hash);
  batch.line[batch.lines++] = line_;
  if (batch.lines == kBatch) NextBatch();
}

void EdgeListReader::NextBatch() {
  filling_ ^= 1;
  Resolve(batches_[filling_]);
}

void EdgeListReader::Resolve() {
  Resolve(batches_[filling_ ^ 1]);
  Resolve(batches_[filling_]);
}

void EdgeListReader::Resolve(Batch& batch) {
  const long long line = line_;
  const int lines = batch.lines;
  batch.lines = 0;
  for (int i = 0; i < lines && !failed_; ++i) {
    const NameKey& a = batch.names[2 * i];
    const NameKey& b = batch.names[2 * i + 1];
    // A new name, or an edge too many, is reported on its own line.
    std::uint32_t u = names_.Find(a);
    if (u == NameTable::kAbsent) {
      line_ = batch.line[i];
      u = NewNode(a);
    }
    std::uint32_t v = names_.Find(b);
    if (v == NameTable::kAbsent) {
      line_ = batch.line[i];
      v = NewNode(b);
    }
    if (u == v) {
      ++selfLoops_;
      if (!keepSelfLoops_) continue;
    }
    // Lines are numbered in 32 bits while repeated pairs are sorted out.
    if (edges_.size() == UINT32_MAX) {
      line_ = batch.line[i];
      FailLine("more than %u edge lines", UINT32_MAX);
      break;
    }
    edges_.emplace_back(u, v);
  }
  line_ = line;
}

bool EdgeListReader::ScoreKept(const char* word, const char* end) {
  const std::string_view text(word, static_cast<std::size_t>(end - word));
  double score = 0;
  switch (ParseScore(text, score)) {
    case ScoreParse::kNotANumber:
      FailParse("score \"%.*s\" is not a number", Shown(text.size()), word);
      return false;
    case ScoreParse::kOutOfRange:
      FailParse("score \"%.*s\" is out of range", Shown(text.size()), word);
      return false;
    case ScoreParse::kNumber:
      break;
  }
  if (score >= options_.minScore) return true;
  ++belowScore_;
  return false;
}

void EdgeListReader::ReadAll(FILE* in) {
  InputBuffer input(in, path_);
  std::string_view text;
  while (input.NextLines(text)) {
    if (text.back() == '\n') {
      ReadLines(text.data(), text.data() + text.size());
      continue;
    }
    // The last line lacks its line end: it is given one, in a copy padded
    // as the words are scanned.
    const char* feed = static_cast<const char*>(memrchr(text.data(), '\n', text.size()));
    const std::size_t whole = feed == nullptr ? 0 : static_cast<std::size_t>(feed + 1 - text.data());
    ReadLines(text.data(), text.data() + whole);
    std::string last(text.substr(whole));
    last += '\n';
    const std::size_t size = last.size();
    last.append(kPadding, '\0');
    ReadLines(last.data(), last.data() + size);
  }
}

// The graph's node names, in node order.
void KeepNames(const NameTable& names, EdgeListGraph& g) {
  for (std::size_t i = 0; i < names.Size(); ++i) {
    g.names.append(names[i].text, names[i].size);
    g.nameStart.push_back(g.names.size());
  }
}

// Where the stretch of lines holding byte `from` of a file of `size` bytes
// ends: past the first line end at or after it, or at the file's end. False
// when the file cannot be read there.
bool PastLineEnd(int fd, std::size_t from, std::size_t size, std::size_t& end) {
  char block[4096];
  while (from < size) {
    const ssize_t got = pread(fd, block, std::min(sizeof block, size - from), static_cast<off_t>(from));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    if (const void* feed = std::memchr(block, '\n', static_cast<std::size_t>(got))) {
      end = from + static_cast<std::size_t>(static_cast<const char*>(feed) - block) + 1;
      return true;
    }
    from += static_cast<std::size_t>(got);
  }
  end = size;
  return true;
}

// Reads the lines of bytes [from, to) of the file, a run of whole lines at a
// time, into a buffer of the thread's own: it stays in the cache, where the
// file's pages mapped into memory would each be fetched (and first mapped)
// once. A line cut by a read is carried to the buffer's start; the file's
// last line is given a line end if it lacks one. False when the file cannot
// be read, or ends early.
bool ReadStretch(int fd, std::size_t from, std::size_t to, EdgeListReader& reader) {
  constexpr std::size_t kRead = 1 << 18;
  std::vector<char> buffer(kRead + kPadding + 1, '\0');
  std::size_t carried = 0;  // bytes of a cut line, at the buffer's start
  while (from < to) {
    if (buffer.size() - kPadding - 1 - carried < kRead / 2) buffer.resize(2 * buffer.size(), '\0');
    const std::size_t room = buffer.size() - kPadding - 1 - carried;
    const ssize_t got =
        pread(fd, buffer.data() + carried, std::min(room, to - from), static_cast<off_t>(from));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    from += static_cast<std::size_t>(got);
    const std::size_t filled = carried + static_cast<std::size_t>(got);
    const char* text = buffer.data();
    const char* feed = static_cast<const char*>(memrchr(text, '\n', filled));
    const std::size_t whole = feed == nullptr ? 0 : static_cast<std::size_t>(feed + 1 - text);
    if (whole > 0) reader.ReadLines(text, text + whole);
    if (reader.failed()) return true;
    carried = filled - whole;
    std::memmove(buffer.data(), buffer.data() + whole, carried);
  }
  if (carried > 0) {
    buffer[carried] = '\n';
    std::fill_n(buffer.begin() + static_cast<std::ptrdiff_t>(carried) + 1, kPadding, '\0');
    reader.ReadLines(buffer.data(), buffer.data() + carried + 1);
  }
  return true;
}

// A later stretch's edge lines, its nodes numbered by its own lines, with
// the graph's number of each of its nodes.
struct LaterStretch {
  const Edge* lines;
  const std::uint32_t* number;
};

// Puts the later stretches' lines after the first stretch's in the graph's
// edges, renumbered, less those that repeat a pair of an earlier stretch;
// each stretch's lines have lost those repeating a pair of their own
// stretch, and the first stretch's edges (numbered as the graph's) are in
// place. `met` holds the bits of the first stretch's pairs. Each later
// stretch's lines are judged by all threads at once, each taking a part and
// only reading the bits, and the kept lines are then marked for the
// stretches after it.
void JoinLaterStretches(EdgeListGraph& g, const std::vector<std::size_t>& firstEdge,
                        const std::vector<LaterStretch>& later, PairBits met, unsigned threads) {
  met.Grow(g.NodeCount());
  std::size_t kept = firstEdge[1];  // the lines kept so far, at the front
  const std::size_t stretches = firstEdge.size() - 1;
  for (std::size_t k = 1; k < stretches; ++k) {
    const LaterStretch& stretch = later[k - 1];
    const std::size_t count = firstEdge[k + 1] - firstEdge[k];
    auto partStart = [&](unsigned t) {
      return count / threads * t + std::min<std::size_t>(t, count % threads);
    };
    // Each part's kept lines go first to the part's own place among the
    // stretch's, then forward, to follow the lines kept before them.
    std::vector<std::size_t> partKept(threads);
    RunThreads(threads, [&](unsigned t) {
      partKept[t] = KeepUnmet(stretch.lines + partStart(t), partStart(t + 1) - partStart(t),
                              g.edges.data() + firstEdge[k] + partStart(t), met.data(), false,
                              [&](std::uint32_t node) { return stretch.number[node]; });
    });
    const std::size_t stretchKept = kept;
    for (unsigned t = 0; t < threads; ++t) {
      // Forward, to places at or before the part's own.
      const auto part = g.edges.begin() + static_cast<std::ptrdiff_t>(firstEdge[k] + partStart(t));
      if (kept != firstEdge[k] + partStart(t))
        std::copy(part, part + static_cast<std::ptrdiff_t>(partKept[t]),
                  g.edges.begin() + static_cast<std::ptrdiff_t>(kept));
      kept += partKept[t];
    }
    if (k + 1 < stretches)
      for (std::size_t i = stretchKept; i < kept; ++i) {
        const std::uint64_t bit = PairBit(g.edges[i]);
        met.data()[bit / 64] |= std::uint64_t{1} << (bit % 64);
      }
  }
  g.repeated += static_cast<long long>(g.edges.size() - kept);
  g.edges.resize(kept);
}

// The blocks of a file that two readers share: the first reader takes
// blocks from the file's start forward, the second from its end backward,
// until the two meet. The first reader's blocks thus make one stretch from
// the file's start, and a reader slowed (by the work it has besides, or by
// other programs on its processor) takes fewer blocks than the other.
class TwoWayBlocks {
 public:
  // Blocks of 256 KB; a small file (read by two threads only when asked)
  // is cut into many smaller ones.
  explicit TwoWayBlocks(std::size_t size)
      : block_(std::clamp<std::size_t>(size / 64, 16, 1 << 18)),
        firstEnd_(std::min(block_, size)),
        high_(size) {}

  // The first reader's next block, [from, to); false when none is left.
  bool First(std::size_t& from, std::size_t& to) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (low_ >= high_) return false;
    from = low_;
    to = low_ = std::min(high_, low_ + block_);
    return true;
  }
  // The second reader's next block.
  bool Second(std::size_t& from, std::size_t& to) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The file's first block is the first reader's, whenever it comes.
    const std::size_t low = std::max(low_, firstEnd_);
    if (high_ <= low) return false;
    to = high_;
    from = high_ = high_ - low > block_ ? high_ - block_ : low;
    return true;
  }

 private:
  std::mutex mutex_;
  const std::size_t block_;
  const std::size_t firstEnd_;  // where the file's first block ends
  std::size_t low_ = 0;         // where the first reader's next block starts
  std::size_t high_;            // where the second reader's next block ends
};

// Reads the lines that start within bytes [from, to) of a file of `size`
// bytes, into `buffer` (the reader's own, kept from block to block): a line
// cut at `from` belongs to the block before, and the last line is read on
// past `to`, to its line end (given one at the file's end if it lacks it).
// False when the file cannot be read there, or ends early.
bool ReadBlock(int fd, std::size_t from, std::size_t to, std::size_t size, EdgeListReader& reader,
               std::vector<char>& buffer) {
  constexpr std::size_t kLookAhead = 512;  // past `to`: the end of most lines cut there
  const std::size_t first = from == 0 ? 0 : from - 1;  // the byte before tells whether a line starts
  std::size_t filled = 0;
  auto readMore = [&](std::size_t want) {
    if (buffer.size() < filled + want + kPadding + 1)
      buffer.resize(std::max(2 * buffer.size(), filled + want + kPadding + 1), '\0');
    while (want > 0) {
      const ssize_t got = pread(fd, buffer.data() + filled, want, static_cast<off_t>(first + filled));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      filled += static_cast<std::size_t>(got);
      want -= static_cast<std::size_t>(got);
    }
    return true;
  };
  if (!readMore(std::min(size, to + kLookAhead) - first)) return false;
  std::size_t begin = 0;  // where the first line starting in the block starts
  if (from > 0) {
    const void* feed = std::memchr(buffer.data(), '\n', to - first);
    if (feed == nullptr) return true;  // the block lies within a line begun before it
    begin = static_cast<std::size_t>(static_cast<const char*>(feed) - buffer.data()) + 1;
    if (first + begin == to) return true;
  }
  std::size_t end;  // past the line end of the line holding the block's last byte
  for (std::size_t searched = to - 1 - first;;) {
    if (const void* feed = std::memchr(buffer.data() + searched, '\n', filled - searched)) {
      end = static_cast<std::size_t>(static_cast<const char*>(feed) - buffer.data()) + 1;
      break;
    }
    if (first + filled == size) {
      buffer[filled] = '\n';
      end = filled + 1;
      break;
    }
    searched = filled;
    if (!readMore(std::min(size - (first + filled), std::max(filled, kLookAhead)))) return false;
  }
  reader.ReadLines(buffer.data() + begin, buffer.data() + end);
  return true;
}

// The repeats among the first stretch's lines, dropped as its blocks are
// read, from when one bit per pair of its nodes takes no more memory than
// dealing its lines into buckets would: the first reader then takes fewer
// blocks, rather than leaving this work to be done once both have read.
class FirstStretchPairs {
 public:
  // Judges the lines read since the last call.
  void Judge(EdgeVector& edges, std::uint64_t nodes) {
    lines_ += edges.size() - counted_;
    if (!givenUp_) {
      if (PairBitsFit(nodes, lines_)) {
        if (!bits_) bits_.emplace(nodes);
        bits_->Grow(nodes);
        judged_ += KeepUnmet(edges.data() + judged_, edges.size() - judged_, bits_->data());
        edges.resize(judged_);
      } else {
        // Nodes came faster than lines: the bits are given up, and the
        // repeats left to be sorted out with the rest.
        givenUp_ = bits_.has_value();
        bits_.reset();
      }
    }
    counted_ = edges.size();
  }

  // Whether every line has been judged, and the bits hold the pairs kept.
  bool Done() const { return bits_.has_value(); }
  PairBits& Bits() { return *bits_; }
  std::size_t Lines() const { return lines_; }

 private:
  std::optional<PairBits> bits_;
  std::size_t judged_ = 0;   // lines judged, the kept ones at the front
  std::size_t counted_ = 0;  // the edges as the last call left them, counted among the lines
  std::size_t lines_ = 0;    // edge lines read, repeats included
  bool givenUp_ = false;
};

// Reads a regular file of `size` bytes with two threads, taking blocks from
// both its ends (TwoWayBlocks): the first stretch numbers its nodes
// as the graph does, and drops its own repeats as it goes; the second
// stretch's lines are then renumbered and judged in file order by one
// thread, against the pairs of both stretches, while the other puts in place
// the pages the kept lines are written to. False, as ReadThreaded, when a
// line could not be taken or the file could not be read.
bool ReadTwoWays(int fd, std::size_t size, const EdgeListOptions& options, EdgeListGraph& g,
                 bool& deduped) {
  EdgeListReader firstReader(options, nullptr);
  EdgeListReader secondReader(options, nullptr);
  secondReader.StartPastFirstLine();
  secondReader.KeepSelfLoops();
  firstReader.ExpectBytes(size);  // its edges grow into the graph's edges: room for all
  secondReader.ExpectBytes(size / 2);
  TwoWayBlocks blocks(size);
  FirstStretchPairs firstPairs;
  struct SecondBlock {
    std::size_t from;       // where it starts in the file
    std::size_t firstEdge;  // its lines among the second stretch's
    std::size_t lastEdge;
  };
  std::vector<SecondBlock> secondBlocks;
  bool readOk[2] = {true, true};
  RunThreads(2, [&](unsigned t) {
    EdgeListReader& reader = t == 0 ? firstReader : secondReader;
    std::vector<char> buffer;  // sized by the first block read
    std::size_t from, to;
    while (!reader.failed() && (t == 0 ? blocks.First(from, to) : blocks.Second(from, to))) {
      const std::size_t firstEdge = reader.edges().size();
      if (!ReadBlock(fd, from, to, size, reader, buffer)) {
        readOk[t] = false;
        return;
      }
      if (t == 0)
        firstPairs.Judge(reader.edges(), reader.names().Size());
      else
        secondBlocks.push_back({from, firstEdge, reader.edges().size()});
    }
  });
  if (!readOk[0] || !readOk[1] || firstReader.failed() || secondReader.failed()) return false;

  // The second stretch's nodes known to the first take its numbers; the
  // others are numbered after them as the lines are taken in file order.
  NameTable& names = firstReader.names();
  const NameTable& own = secondReader.names();
  std::vector<std::uint32_t> number(own.Size());
  std::size_t newNodes = 0;
  for (std::size_t i = 0; i < own.Size(); ++i) {
    number[i] = names.Find(own.Key(i));
    newNodes += number[i] == NameTable::kAbsent;
  }
  const std::size_t nodes = names.Size() + newNodes;
  // The second stretch's lines, and among them the edge lines (those
  // joining two nodes).
  const std::size_t secondLines = secondReader.edges().size();
  const std::size_t secondEdgeLines = secondLines - static_cast<std::size_t>(secondReader.selfLoops());
  const std::size_t allLines = firstPairs.Lines() + secondEdgeLines;
  if (nodes > static_cast<std::size_t>(INT_MAX) || allLines >= UINT32_MAX) return false;
  std::vector<std::uint32_t> numbered;  // the second stretch's new nodes, in the order numbered
  auto renumber = [&number, &numbered, next = static_cast<std::uint32_t>(names.Size())](
                      std::uint32_t node) mutable {
    std::uint32_t& graphNode = number[node];
    if (graphNode == NameTable::kAbsent) {
      graphNode = next++;
      numbered.push_back(node);
    }
    return graphNode;
  };

  g.selfLoops = firstReader.selfLoops() + secondReader.selfLoops();
  g.belowScore = firstReader.belowScore() + secondReader.belowScore();
  g.edges = std::move(firstReader.edges());
  const std::size_t firstEdges = g.edges.size();
  g.repeated = static_cast<long long>(firstPairs.Lines() - firstEdges);
  g.edges.resize(firstEdges + secondLines);
  Edge* const out = g.edges.data() + firstEdges;
  std::sort(secondBlocks.begin(), secondBlocks.end(),
            [](const SecondBlock& a, const SecondBlock& b) { return a.from < b.from; });
  const Edge* const lines = secondReader.edges().data();
  deduped = firstPairs.Done() && PairBitsFit(nodes, allLines);
  std::size_t kept = 0;
  if (deduped) {
    PairBits& met = firstPairs.Bits();
    met.Grow(nodes);
    RunThreads(2, [&](unsigned t) {
      if (t == 1) return PutPagesInPlace(out, secondLines * sizeof(Edge));
      // Blocks next to each other in the file, and among the lines, are
      // judged as one run.
      for (std::size_t b = 0, e; b < secondBlocks.size(); b = e) {
        for (e = b + 1; e < secondBlocks.size() && secondBlocks[e].firstEdge == secondBlocks[e - 1].lastEdge; ++e) {
        }
        const std::size_t first = secondBlocks[b].firstEdge;
        kept += KeepUnmet(lines + first, secondBlocks[e - 1].lastEdge - first, out + kept, met.data(), true,
                          [&](std::uint32_t node) { return renumber(node); });
      }
    });
    g.repeated += static_cast<long long>(secondEdgeLines - kept);
  } else {
    for (const SecondBlock& block : secondBlocks)
      for (std::size_t i = block.firstEdge; i < block.lastEdge; ++i) {
        out[kept] = {renumber(lines[i].first), renumber(lines[i].second)};
        kept += out[kept].first != out[kept].second;
      }
  }
  g.edges.resize(firstEdges + kept);
  for (std::uint32_t node : numbered) names.Add(own.Key(node));
  KeepNames(names, g);
  return true;
}

// Reads a regular file of `size` bytes with `threads` threads, each taking
// a stretch of whole lines. False when the file could not be read or a
// line could not be taken: the file is then read again in order, which
// reports the first such line as a reading in order would. `deduped` tells
// whether the lines repeating an earlier pair have been dropped too.
bool ReadThreaded(int fd, std::size_t size, const EdgeListOptions& options, unsigned threads,
                  EdgeListGraph& g, bool& deduped) {
  // Stretches start at line starts; the first holds the file's first line.
  std::vector<std::size_t> start(threads + 1, size);
  start[0] = 0;
  for (unsigned t = 1; t < threads; ++t)
    if (!PastLineEnd(fd, std::max(size / threads * t, start[t - 1]), size, start[t])) return false;
  std::vector<std::unique_ptr<EdgeListReader>> readers;
  for (unsigned t = 0; t < threads; ++t) {
    readers.push_back(std::make_unique<EdgeListReader>(options, nullptr));
    if (t > 0) readers[t]->StartPastFirstLine();
    // The first stretch's edges grow into the graph's edges: room for all.
    readers[t]->ExpectBytes(t == 0 ? size : start[t + 1] - start[t]);
  }
  std::vector<std::size_t> lines(threads, 0);  // edge lines of each stretch
  std::vector<char> ownPairsDropped(threads, 0);
  std::optional<PairBits> firstPairs;  // a bit for each pair of the first stretch
  std::vector<char> readOk(threads, 0);
  RunThreads(threads, [&](unsigned t) {
    EdgeListReader& reader = *readers[t];
    readOk[t] = ReadStretch(fd, start[t], start[t + 1], reader);
    if (!readOk[t]) return;
    // A stretch numbers its nodes by its own lines, so the lines repeating
    // an earlier pair of the same stretch are dropped here, on its thread;
    // those repeating a pair of an earlier stretch go below.
    EdgeVector& edges = reader.edges();
    lines[t] = edges.size();
    const std::size_t n = reader.names().Size();
    if (reader.failed() || !PairBitsFit(n, edges.size())) return;
    PairBits met(n);
    edges.resize(KeepUnmet(edges.data(), edges.size(), met.data()));
    if (t == 0) firstPairs = std::move(met);
    ownPairsDropped[t] = 1;
  });
  for (unsigned t = 0; t < threads; ++t)
    if (!readOk[t] || readers[t]->failed()) return false;

  // The names of each later stretch that are new to the earlier ones are
  // numbered after them, in the order the stretch met them.
  NameTable& names = readers[0]->names();
  std::vector<std::vector<std::uint32_t>> node(threads);
  std::vector<std::size_t> firstEdge(threads + 1, 0);  // where each stretch's edges go
  for (unsigned t = 0; t < threads; ++t) {
    firstEdge[t + 1] = firstEdge[t] + readers[t]->edges().size();
    g.selfLoops += readers[t]->selfLoops();
    g.belowScore += readers[t]->belowScore();
    if (t == 0) continue;
    const NameTable& own = readers[t]->names();
    node[t].resize(own.Size());
    for (std::size_t i = 0; i < own.Size(); ++i) {
      const NameKey key = own.Key(i);
      const std::uint32_t known = names.Find(key);
      node[t][i] = known != NameTable::kAbsent ? known : names.Add(key);
    }
  }
  std::size_t allLines = 0;
  for (std::size_t count : lines) allLines += count;
  if (names.Size() > static_cast<std::size_t>(INT_MAX) || allLines >= UINT32_MAX) return false;
  g.repeated = static_cast<long long>(allLines - firstEdge[threads]);

  // The first stretch numbers its nodes as the graph does: its edges stay
  // where they are, and the later stretches' follow them, renumbered.
  g.edges = std::move(readers[0]->edges());
  g.edges.resize(firstEdge[threads]);
  KeepNames(names, g);
  deduped = std::find(ownPairsDropped.begin(), ownPairsDropped.end(), 0) == ownPairsDropped.end() &&
            PairBitsFit(names.Size(), allLines);
  if (deduped) {
    std::vector<LaterStretch> later;
    for (unsigned k = 1; k < threads; ++k) later.push_back({readers[k]->edges().data(), node[k].data()});
    JoinLaterStretches(g, firstEdge, later, std::move(*firstPairs), threads);
    return true;
  }
  // The later stretches' edges are shared out evenly among the threads.
  const std::size_t laterLines = firstEdge[threads] - firstEdge[1];
  auto share = [&](unsigned t) {
    return firstEdge[1] + laterLines / threads * t + std::min<std::size_t>(t, laterLines % threads);
  };
  RunThreads(threads, [&](unsigned t) {
    for (unsigned k = 1; k < threads; ++k) {
      const std::size_t first = std::max(share(t), firstEdge[k]);
      const std::size_t last = std::min(share(t + 1), firstEdge[k + 1]);
      const Edge* own = readers[k]->edges().data();
      const std::vector<std::uint32_t>& number = node[k];
      for (std::size_t i = first; i < last; ++i) {
        const Edge e = own[i - firstEdge[k]];
        g.edges[i] = {number[e.first], number[e.second]};
      }
    }
  });
  return true;
}

void ReadInOrder(FILE* in, const char* path, const EdgeListOptions& options, EdgeListGraph& g) {
  EdgeListReader reader(options, path);
  reader.ReadAll(in);
  KeepNames(reader.names(), g);
  g.edges = std::move(reader.edges());
  g.selfLoops = reader.selfLoops();
  g.belowScore = reader.belowScore();
}

// Drops the edge lines that the threads found repeating an earlier pair.
void DropLines(EdgeListGraph& g, const std::vector<std::vector<std::size_t>>& repeats) {
  const std::size_t m = g.edges.size();
  std::vector<std::uint8_t> repeated(m, 0);
  for (const std::vector<std::size_t>& found : repeats)
    for (std::size_t i : found) repeated[i] = 1;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < m; ++i)
    if (!repeated[i]) g.edges[kept++] = g.edges[i];
  g.repeated += static_cast<long long>(m - kept);
  g.edges.resize(kept);
}

// Drops the lines that repeat an earlier pair, keeping the first line of
// every pair, with one bit per pair of nodes marking the pairs met so far:
// false, doing nothing, when those bits would take more memory than the
// deal into buckets below. (Threads sharing the bits out gain nothing: the
// bits stay in the cache, and each thread would still pass over every line.)
bool DropRepeatedPairsByMatrix(EdgeListGraph& g) {
  const std::size_t m = g.edges.size();
  if (!PairBitsFit(g.NodeCount(), m)) return false;
  PairBits met(g.NodeCount());
  const std::size_t kept = KeepUnmet(g.edges.data(), m, met.data());
  g.repeated += static_cast<long long>(m - kept);
  g.edges.resize(kept);
  return true;
}

// Drops the lines that repeat an earlier pair, keeping the first line of
// every pair. The lines are dealt into buckets by a hash of their unordered
// pair (a stable deal, so each bucket stays in line order and a pair's lines
// all meet in one bucket); each bucket is small enough for its own table of
// pairs to stay in cache, where the deal into one table for all would miss
// it on nearly every line. The threads deal their own stretches of lines
// and then take the buckets in turn.
void DropRepeatedPairs(EdgeListGraph& g, unsigned threads) {
  const std::size_t m = g.edges.size();
  if (DropRepeatedPairsByMatrix(g)) return;
  struct DealtLine {
    std::uint64_t pair;  // lower end in the high half, higher end in the low half
    std::uint32_t line;
  };
  auto pairOf = [&](std::size_t i) {
    const auto [u, v] = g.edges[i];
    return u < v ? std::uint64_t{u} << 32 | v : std::uint64_t{v} << 32 | u;
  };
  auto mix = [](std::uint64_t pair) { return pair * 0x9E3779B97F4A7C15ULL; };
  int bucketBits = 0;
  while (bucketBits < 8 && (m >> bucketBits) > (1 << 14)) ++bucketBits;
  const int shift = 64 - bucketBits;
  auto bucketOf = [&](std::uint64_t pair) {
    return bucketBits == 0 ? std::size_t{0} : static_cast<std::size_t>(mix(pair) >> shift);
  };
  const std::size_t buckets = std::size_t{1} << bucketBits;
  if (m < (1 << 16)) threads = 1;
  auto firstLine = [&](unsigned t) { return m / threads * t + std::min<std::size_t>(t, m % threads); };

  // place[t][b]: where thread t deals its first line of bucket b.
  std::vector<std::vector<std::size_t>> place(threads, std::vector<std::size_t>(buckets + 1, 0));
  // The bounds are worked out before each loop: the counts and places
  // written in it might change `m` as far as the compiler knows, which would
  // have them worked out (two divisions) again at every line.
  RunThreads(threads, [&](unsigned t) {
    std::size_t* count = place[t].data();
    const std::size_t last = firstLine(t + 1);
    for (std::size_t i = firstLine(t); i < last; ++i) ++count[bucketOf(pairOf(i))];
  });
  std::vector<std::size_t> bucketStart(buckets + 1, 0);
  for (std::size_t b = 0, at = 0; b < buckets; ++b) {
    bucketStart[b] = at;
    for (unsigned t = 0; t < threads; ++t) {
      const std::size_t count = place[t][b];
      place[t][b] = at;
      at += count;
    }
    bucketStart[b + 1] = at;
  }
  std::vector<DealtLine> dealt(m);
  RunThreads(threads, [&](unsigned t) {
    std::size_t* fill = place[t].data();
    const std::size_t last = firstLine(t + 1);
    for (std::size_t i = firstLine(t); i < last; ++i) {
      const std::uint64_t pair = pairOf(i);
      dealt[fill[bucketOf(pair)]++] = {pair, static_cast<std::uint32_t>(i)};
    }
  });

  std::vector<std::vector<std::size_t>> repeats(threads);
  RunThreads(threads, [&](unsigned t) {
    std::vector<std::uint64_t> table;  // pair + 1, 0 for an empty place
    std::vector<std::size_t> found;
    for (std::size_t b = t; b < buckets; b += threads) {
      std::size_t size = 16;
      while (size < 2 * (bucketStart[b + 1] - bucketStart[b])) size *= 2;
      table.assign(size, 0);
      const std::size_t mask = size - 1;
      for (std::size_t k = bucketStart[b]; k < bucketStart[b + 1]; ++k) {
        const std::uint64_t entry = dealt[k].pair + 1;
        std::size_t at = (mix(dealt[k].pair) >> 20) & mask;
        while (table[at] != 0 && table[at] != entry) at = (at + 1) & mask;
        if (table[at] == entry)
          found.push_back(dealt[k].line);
        else
          table[at] = entry;
      }
    }
    repeats[t] = std::move(found);
  });
  dealt = {};
  DropLines(g, repeats);
}

}  // namespace

ScoreParse ParseScore(std::string_view word, double& value) {
  const char* first = word.data();
  const char* last = first + word.size();
  // Formatted input takes a leading plus; from_chars does not.
  if (first != last && *first == '+' && ++first != last && *first == '-')
    return ScoreParse::kNotANumber;
  if (first == last || !(std::isdigit(static_cast<unsigned char>(*first)) || *first == '.' ||
                         (*first == '-' && first + 1 != last)))
    return ScoreParse::kNotANumber;
  auto [end, error] = std::from_chars(first, last, value);
  if (end != last) return ScoreParse::kNotANumber;
  if (error == std::errc::result_out_of_range) return ScoreParse::kOutOfRange;
  if (error != std::errc() || !std::isfinite(value)) return ScoreParse::kNotANumber;
  return ScoreParse::kNumber;
}

EdgeListGraph ReadEdgeList(FILE* in, const char* path, const EdgeListOptions& options,
                           unsigned threads) {
  bool threaded = threads > 1;
  if (threads == 0) threads = std::max(1u, std::min(std::thread::hardware_concurrency(), 8u));
  EdgeListGraph g;
  bool deduped = false;
  struct stat file;
  if (threads > 1 && fstat(fileno(in), &file) == 0 && S_ISREG(file.st_mode) &&
      (threaded || static_cast<std::size_t>(file.st_size) >= kThreadedBytes)) {
    const std::size_t size = static_cast<std::size_t>(file.st_size);
    if (!(threads == 2 ? ReadTwoWays(fileno(in), size, options, g, deduped)
                       : ReadThreaded(fileno(in), size, options, threads, g, deduped))) {
      g = EdgeListGraph{};
      deduped = false;
      std::rewind(in);
      ReadInOrder(in, path, options, g);
    }
  } else {
    ReadInOrder(in, path, options, g);
  }
  if (!deduped) DropRepeatedPairs(g, threads);
  if (g.edges.size() > static_cast<std::size_t>(INT_MAX))
    Fail(stdout, "Error: %s: %zu edges, more than the %d a LEDA graph file can count\n", path,
         g.edges.size(), INT_MAX);
  return g;
}
