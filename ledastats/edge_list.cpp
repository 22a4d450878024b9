// Reading of interaction edge lists into a numbered simple graph.
#include "ledastats/edge_list.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstring>

#include "common/output.h"

namespace {

constexpr std::size_t kReadBlock = 1 << 22;
// Bytes readable past the end of the text in a block, so that words are
// scanned and hashed eight bytes at a time without a bounds test.
constexpr std::size_t kPadding = 16;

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

// Reads whole words eight bytes at a time; the bytes past the word's end
// are masked off.
std::uint64_t HashName(const char* s, std::size_t size) {
  std::uint64_t h = size * 0x9E3779B97F4A7C15ULL;
  for (; size >= 8; s += 8, size -= 8) {
    h = (h ^ Load8(s)) * 0xFF51AFD7ED558CCDULL;
    h ^= h >> 32;
  }
  if (size > 0) h = (h ^ (Load8(s) & ((1ULL << (8 * size)) - 1))) * 0xC4CEB9FE1A85EC53ULL;
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDULL;
  return h ^ (h >> 33);
}

bool SameName(const char* a, const char* b, std::size_t size) {
  for (; size >= 8; a += 8, b += 8, size -= 8)
    if (Load8(a) != Load8(b)) return false;
  for (; size > 0; ++a, ++b, --size)
    if (*a != *b) return false;
  return true;
}

// The edge-list reader's state: where it is in the file, and the names seen
// so far in an open-addressing table over the graph's name store.
class EdgeListReader {
 public:
  EdgeListReader(FILE* in, const char* path, const EdgeListOptions& options, EdgeListGraph& g)
      : in_(in), path_(path), options_(options), g_(g), slots_(1 << 12, Slot{0, 0}) {}

  void ReadAll();

 private:
  // Reads the lines of [at, end); the last of them ends with a line end.
  void ReadLines(const char* at, const char* end);
  // Names are looked up a batch of lines at a time: the table entries of the
  // whole batch are fetched from memory together rather than one by one.
  void Queue(const char* first, const char* firstEnd, const char* second, const char* secondEnd);
  void Resolve();
  [[noreturn]] void FailParse(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Whether the line with this score passes the score cut.
  bool ScoreKept(const char* word, const char* end);
  std::uint32_t NodeOf(const char* name, std::size_t size, std::uint64_t hash);
  void CheckName(const char* name, std::size_t size) const;
  void Grow();
  [[noreturn]] void FailLine(const char* format, ...) const __attribute__((format(printf, 2, 3)));

  FILE* in_;
  const char* path_;
  const EdgeListOptions& options_;
  EdgeListGraph& g_;
  long long line_ = 0;
  // Per slot, the high half of the name's hash with the node + 1 (0 for an
  // empty slot), and where the name stands in the store with its length, so
  // that a lookup touches the slot and the name only.
  struct Slot {
    std::uint64_t hashAndNode;
    std::uint64_t startAndSize;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint64_t> hashes_;  // per node, its name's hash

  struct PendingName {
    const char* text;
    std::size_t size;
    std::uint64_t hash;
  };
  static constexpr int kBatch = 16;
  PendingName pending_[2 * kBatch];
  long long pendingLine_[kBatch];
  int pendingLines_ = 0;
};

void EdgeListReader::FailLine(const char* format, ...) const {
  va_list args;
  va_start(args, format);
  char message[256];
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  Fail(stdout, "Error: %s line %lld: %s\n", path_, line_, message);
}

void EdgeListReader::FailParse(const char* format, ...) {
  // The lines before this one are judged first: an error there comes first.
  Resolve();
  va_list args;
  va_start(args, format);
  char message[256];
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  FailLine("%s", message);
}

void EdgeListReader::CheckName(const char* name, std::size_t size) const {
  const int shown = Shown(size);
  const char* more = size > kShown ? "..." : "";
  if (std::memchr(name, '\0', size) != nullptr)
    FailLine("name \"%.*s%s\" holds a NUL byte", shown, name, more);
  if (std::memchr(name, '}', size) != nullptr)
    FailLine("name \"%.*s%s\" holds \"}\", which ends a LEDA node label", shown, name, more);
  if (size > kMaxLabelLength)
    FailLine("name \"%.*s%s\" has %zu characters; a LEDA node label holds at most %zu", shown,
             name, more, size, kMaxLabelLength);
}

void EdgeListReader::Grow() {
  std::vector<Slot> slots(slots_.size() * 2, Slot{0, 0});
  const std::size_t mask = slots.size() - 1;
  for (std::size_t node = 0; node < hashes_.size(); ++node) {
    std::size_t at = hashes_[node] & mask;
    while (slots[at].hashAndNode != 0) at = (at + 1) & mask;
    const std::size_t start = g_.nameStart[node];
    slots[at] = {(hashes_[node] & 0xFFFFFFFF00000000ULL) | (node + 1),
                 start << 8 | (g_.nameStart[node + 1] - start)};
  }
  slots_.swap(slots);
}

std::uint32_t EdgeListReader::NodeOf(const char* name, std::size_t size, std::uint64_t hash) {
  const std::uint64_t high = hash & 0xFFFFFFFF00000000ULL;
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = hash & mask;
  for (; slots_[at].hashAndNode != 0; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if ((slot.hashAndNode & 0xFFFFFFFF00000000ULL) == high && (slot.startAndSize & 0xFF) == size &&
        SameName(g_.names.data() + (slot.startAndSize >> 8), name, size))
      return static_cast<std::uint32_t>(slot.hashAndNode) - 1;
  }
  // A new node, numbered next.
  CheckName(name, size);
  const std::size_t node = hashes_.size();
  if (node >= static_cast<std::size_t>(INT_MAX))
    FailLine("more than %d nodes, the most a LEDA graph file can number", INT_MAX);
  slots_[at] = {high | (node + 1), g_.names.size() << 8 | size};
  g_.names.append(name, size);
  g_.nameStart.push_back(g_.names.size());
  hashes_.push_back(hash);
  if (hashes_.size() * 2 > slots_.size()) Grow();
  return static_cast<std::uint32_t>(node);
}

void EdgeListReader::ReadLines(const char* at, const char* end) {
  auto skipBlanks = [](const char* p) {
    while (IsBlank(*p)) ++p;
    return p;
  };
  auto nextLine = [end](const char* p) {
    return static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))) + 1;
  };
  while (at != end) {
    ++line_;
    if ((line_ == 1 && options_.skipHeader) || *at == '#') {
      at = nextLine(at);
      continue;
    }
    const char* first = skipBlanks(at);
    if (*first == '\n') {  // an empty or blank line
      at = first + 1;
      continue;
    }
    const char* firstEnd = WordEnd(first);
    const char* second = skipBlanks(firstEnd);
    if (*second == '\n')
      FailParse("one name \"%.*s\"; an edge needs two", Shown(firstEnd - first), first);
    const char* secondEnd = WordEnd(second);
    at = secondEnd;
    if (options_.scoreCut) {
      const char* score = skipBlanks(secondEnd);
      if (*score == '\n') FailParse("no score (third word) for the -s cut");
      at = WordEnd(score);
      if (!ScoreKept(score, at)) {
        at = nextLine(at);
        continue;
      }
    }
    while (*at != '\n') ++at;  // the rest of the line, usually a short score
    ++at;
    Queue(first, firstEnd, second, secondEnd);
  }
  // The names point into the block, which the next read overwrites.
  Resolve();
}

void EdgeListReader::Queue(const char* first, const char* firstEnd, const char* second,
                           const char* secondEnd) {
  const std::size_t mask = slots_.size() - 1;
  PendingName* names = pending_ + 2 * pendingLines_;
  for (auto [text, end] : {std::pair{first, firstEnd}, std::pair{second, secondEnd}}) {
    const std::size_t size = static_cast<std::size_t>(end - text);
    const std::uint64_t hash = HashName(text, size);
    *names++ = {text, size, hash};
    __builtin_prefetch(&slots_[hash & mask]);
  }
  pendingLine_[pendingLines_++] = line_;
  if (pendingLines_ == kBatch) Resolve();
}

void EdgeListReader::Resolve() {
  // The slots have arrived by now; fetch the names they point to.
  const std::size_t mask = slots_.size() - 1;
  for (int i = 0; i < 2 * pendingLines_; ++i)
    __builtin_prefetch(g_.names.data() + (slots_[pending_[i].hash & mask].startAndSize >> 8));
  const long long line = line_;
  for (int i = 0; i < pendingLines_; ++i) {
    line_ = pendingLine_[i];  // the line a bad name is reported on
    const PendingName& a = pending_[2 * i];
    const PendingName& b = pending_[2 * i + 1];
    const std::uint32_t u = NodeOf(a.text, a.size, a.hash);
    const std::uint32_t v = NodeOf(b.text, b.size, b.hash);
    if (u == v) {
      ++g_.selfLoops;
      continue;
    }
    // Lines are numbered in 32 bits while repeated pairs are sorted out.
    if (g_.edges.size() == UINT32_MAX) FailLine("more than %u edge lines", UINT32_MAX);
    g_.edges.emplace_back(u, v);
  }
  line_ = line;
  pendingLines_ = 0;
}

bool EdgeListReader::ScoreKept(const char* word, const char* end) {
  const std::string_view text(word, static_cast<std::size_t>(end - word));
  double score = 0;
  switch (ParseScore(text, score)) {
    case ScoreParse::kNotANumber:
      FailParse("score \"%.*s\" is not a number", Shown(text.size()), word);
    case ScoreParse::kOutOfRange:
      FailParse("score \"%.*s\" is out of range", Shown(text.size()), word);
    case ScoreParse::kNumber:
      break;
  }
  if (score >= options_.minScore) return true;
  ++g_.belowScore;
  return false;
}

void EdgeListReader::ReadAll() {
  std::vector<char> block(kReadBlock + kPadding);
  std::size_t filled = 0;  // bytes of `block` holding unread text
  for (;;) {
    errno = 0;
    const std::size_t room = block.size() - kPadding - filled;
    const std::size_t got = std::fread(block.data() + filled, 1, room, in_);
    if (got == 0 && std::ferror(in_)) FailRead(path_, errno);
    filled += got;
    char* text = block.data();
    if (got == 0) {
      // A last line without its line end is given one.
      if (filled > 0) {
        text[filled++] = '\n';
        ReadLines(text, text + filled);
      }
      return;
    }
    // The whole lines now read; the unfinished last one waits for the next
    // read, and a line longer than the block gets a larger one.
    const char* last = static_cast<const char*>(memrchr(text, '\n', filled));
    const std::size_t whole = last == nullptr ? 0 : static_cast<std::size_t>(last + 1 - text);
    ReadLines(text, text + whole);
    filled -= whole;
    std::memmove(text, text + whole, filled);
    if (filled == block.size() - kPadding) block.resize(2 * block.size());
  }
}

// Drops the lines that repeat an earlier pair, keeping the first line of
// every pair. The lines are dealt into buckets by a hash of their unordered
// pair (a stable deal, so each bucket stays in line order and a pair's lines
// all meet in one bucket); each bucket is small enough for its own table of
// pairs to stay in cache, where the deal into one table for all would miss
// it on nearly every line.
void DropRepeatedPairs(EdgeListGraph& g) {
  const std::size_t m = g.edges.size();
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
  std::vector<std::size_t> start(buckets + 1, 0);
  for (std::size_t i = 0; i < m; ++i) ++start[bucketOf(pairOf(i)) + 1];
  for (std::size_t b = 0; b < buckets; ++b) start[b + 1] += start[b];
  std::vector<DealtLine> dealt(m);
  {
    std::vector<std::size_t> fill(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < m; ++i) {
      const std::uint64_t pair = pairOf(i);
      dealt[fill[bucketOf(pair)]++] = {pair, static_cast<std::uint32_t>(i)};
    }
  }

  std::vector<bool> keep(m, false);
  std::vector<std::uint64_t> table;  // pair + 1, 0 for an empty place
  for (std::size_t b = 0; b < buckets; ++b) {
    std::size_t size = 16;
    while (size < 2 * (start[b + 1] - start[b])) size *= 2;
    table.assign(size, 0);
    const std::size_t mask = size - 1;
    for (std::size_t k = start[b]; k < start[b + 1]; ++k) {
      const std::uint64_t entry = dealt[k].pair + 1;
      std::size_t at = (mix(dealt[k].pair) >> 20) & mask;
      while (table[at] != 0 && table[at] != entry) at = (at + 1) & mask;
      if (table[at] == entry) continue;
      table[at] = entry;
      keep[dealt[k].line] = true;
    }
  }
  dealt = {};

  std::size_t kept = 0;
  for (std::size_t i = 0; i < m; ++i)
    if (keep[i]) g.edges[kept++] = g.edges[i];
  g.repeated = static_cast<long long>(m - kept);
  g.edges.resize(kept);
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

EdgeListGraph ReadEdgeList(FILE* in, const char* path, const EdgeListOptions& options) {
  EdgeListGraph g;
  EdgeListReader(in, path, options, g).ReadAll();
  DropRepeatedPairs(g);
  if (g.edges.size() > static_cast<std::size_t>(INT_MAX))
    Fail(stdout, "Error: %s: %zu edges, more than the %d a LEDA graph file can count\n", path,
         g.edges.size(), INT_MAX);
  return g;
}
