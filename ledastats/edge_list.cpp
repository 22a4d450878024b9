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

// Words quoted in a message are cut to this many characters.
constexpr int kShown = 40;

int Shown(std::size_t size) { return size > kShown ? kShown : static_cast<int>(size); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::uint64_t HashName(const char* s, std::size_t size) {
  std::uint64_t h = size * 0x9E3779B97F4A7C15ULL;
  for (; size >= 8; s += 8, size -= 8) {
    std::uint64_t word;
    std::memcpy(&word, s, 8);
    h = (h ^ word) * 0xFF51AFD7ED558CCDULL;
    h ^= h >> 32;
  }
  if (size > 0) {
    std::uint64_t word = 0;
    std::memcpy(&word, s, size);
    h = (h ^ word) * 0xC4CEB9FE1A85EC53ULL;
  }
  return h ^ (h >> 29);
}

// The edge-list reader's state: where it is in the file, and the names seen
// so far in an open-addressing table over the graph's name store.
class EdgeListReader {
 public:
  EdgeListReader(FILE* in, const char* path, const EdgeListOptions& options, EdgeListGraph& g)
      : in_(in), path_(path), options_(options), g_(g), slots_(1 << 12, 0) {}

  void ReadAll();

 private:
  void ReadLine(const char* at, const char* end);
  std::uint32_t NodeOf(const char* name, std::size_t size);
  void CheckName(const char* name, std::size_t size) const;
  void Grow();
  [[noreturn]] void FailLine(const char* format, ...) const __attribute__((format(printf, 2, 3)));

  FILE* in_;
  const char* path_;
  const EdgeListOptions& options_;
  EdgeListGraph& g_;
  long long line_ = 0;
  std::vector<std::uint32_t> slots_;   // node + 1, 0 for an empty slot
  std::vector<std::uint32_t> hashes_;  // per node, the low bits of its name's hash
};

void EdgeListReader::FailLine(const char* format, ...) const {
  va_list args;
  va_start(args, format);
  char message[256];
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  Fail(stdout, "Error: %s line %lld: %s\n", path_, line_, message);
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
  std::vector<std::uint32_t> slots(slots_.size() * 2, 0);
  const std::size_t mask = slots.size() - 1;
  for (std::uint32_t node = 0; node < hashes_.size(); ++node) {
    std::size_t at = hashes_[node] & mask;
    while (slots[at] != 0) at = (at + 1) & mask;
    slots[at] = node + 1;
  }
  slots_.swap(slots);
}

std::uint32_t EdgeListReader::NodeOf(const char* name, std::size_t size) {
  const std::uint64_t hash = HashName(name, size);
  const std::uint32_t low = static_cast<std::uint32_t>(hash);
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = low & mask;
  for (std::uint32_t slot; (slot = slots_[at]) != 0; at = (at + 1) & mask) {
    const std::uint32_t node = slot - 1;
    if (hashes_[node] == low && g_.nameStart[node + 1] - g_.nameStart[node] == size &&
        std::memcmp(g_.names.data() + g_.nameStart[node], name, size) == 0)
      return node;
  }
  // A new node, numbered next.
  CheckName(name, size);
  const std::size_t node = hashes_.size();
  if (node >= static_cast<std::size_t>(INT_MAX))
    FailLine("more than %d nodes, the most a LEDA graph file can number", INT_MAX);
  g_.names.append(name, size);
  g_.nameStart.push_back(g_.names.size());
  hashes_.push_back(low);
  slots_[at] = static_cast<std::uint32_t>(node + 1);
  if (hashes_.size() * 2 > slots_.size()) Grow();
  return static_cast<std::uint32_t>(node);
}

void EdgeListReader::ReadLine(const char* at, const char* end) {
  ++line_;
  if (line_ == 1 && options_.skipHeader) return;
  if (at == end || *at == '#') return;
  const char* words[3] = {};
  const char* wordEnds[3] = {};
  int count = 0;
  while (count < (options_.scoreCut ? 3 : 2)) {
    while (at != end && IsBlank(*at)) ++at;
    if (at == end) break;
    words[count] = at;
    while (at != end && !IsBlank(*at)) ++at;
    wordEnds[count++] = at;
  }
  if (count == 0) return;  // a blank line
  if (count == 1)
    FailLine("one name \"%.*s\"; an edge needs two", Shown(wordEnds[0] - words[0]), words[0]);
  if (options_.scoreCut) {
    if (count == 2) FailLine("no score (third word) for the -s cut");
    const std::string_view word(words[2], static_cast<std::size_t>(wordEnds[2] - words[2]));
    double score = 0;
    switch (ParseScore(word, score)) {
      case ScoreParse::kNotANumber:
        FailLine("score \"%.*s\" is not a number", Shown(word.size()), word.data());
      case ScoreParse::kOutOfRange:
        FailLine("score \"%.*s\" is out of range", Shown(word.size()), word.data());
      case ScoreParse::kNumber:
        break;
    }
    if (score < options_.minScore) {
      ++g_.belowScore;
      return;
    }
  }
  const std::uint32_t u = NodeOf(words[0], static_cast<std::size_t>(wordEnds[0] - words[0]));
  const std::uint32_t v = NodeOf(words[1], static_cast<std::size_t>(wordEnds[1] - words[1]));
  if (u == v) {
    ++g_.selfLoops;
    return;
  }
  // Lines are numbered in 32 bits while repeated pairs are sorted out.
  if (g_.edges.size() == UINT32_MAX) FailLine("more than %u edge lines", UINT32_MAX);
  g_.edges.emplace_back(u, v);
}

void EdgeListReader::ReadAll() {
  std::vector<char> block(kReadBlock);
  std::size_t filled = 0;  // bytes of `block` holding unread text
  bool ended = false;
  while (!ended) {
    errno = 0;
    const std::size_t got = std::fread(block.data() + filled, 1, block.size() - filled, in_);
    if (got == 0 && std::ferror(in_)) FailRead(path_, errno);
    ended = got == 0;
    filled += got;
    const char* at = block.data();
    const char* end = at + filled;
    for (const char* nl; (nl = static_cast<const char*>(std::memchr(at, '\n', end - at))) != nullptr;
         at = nl + 1)
      ReadLine(at, nl);
    if (ended) {
      if (at != end) ReadLine(at, end);  // a last line without its line end
      break;
    }
    // Keep the unfinished line for the next read; a line longer than the
    // block gets a larger one.
    filled = static_cast<std::size_t>(end - at);
    std::memmove(block.data(), at, filled);
    if (filled == block.size()) block.resize(block.size() * 2);
  }
}

// Drops the lines that repeat an earlier pair. Lines are grouped by their
// lower end (a stable counting sort, so each group stays in line order); in
// each group a mark per higher end finds the repeats, and the first line of
// every pair is the one kept.
void DropRepeatedPairs(EdgeListGraph& g) {
  const std::size_t n = g.NodeCount();
  const std::size_t m = g.edges.size();
  auto lower = [&](std::size_t i) { return std::min(g.edges[i].first, g.edges[i].second); };
  auto higher = [&](std::size_t i) { return std::max(g.edges[i].first, g.edges[i].second); };
  std::vector<std::size_t> start(n + 1, 0);
  for (std::size_t i = 0; i < m; ++i) ++start[lower(i) + 1];
  for (std::size_t u = 0; u < n; ++u) start[u + 1] += start[u];
  std::vector<std::uint32_t> byLower(m);
  {
    std::vector<std::size_t> fill(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < m; ++i) byLower[fill[lower(i)]++] = static_cast<std::uint32_t>(i);
  }
  std::vector<char> keep(m, 0);
  std::vector<std::uint32_t> markedBy(n, UINT32_MAX);
  for (std::size_t u = 0; u < n; ++u)
    for (std::size_t k = start[u]; k < start[u + 1]; ++k) {
      const std::uint32_t line = byLower[k];
      std::uint32_t& mark = markedBy[higher(line)];
      if (mark == u) continue;
      mark = static_cast<std::uint32_t>(u);
      keep[line] = 1;
    }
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
