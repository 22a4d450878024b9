// Interaction edge lists, as databases export them: per line two node names
// (the first two whitespace-separated words) and often a confidence score as
// the third. Read into a simple undirected graph: nodes numbered in order of
// first appearance, each pair of distinct nodes once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The longest node name the census reader takes whole as a LEDA label.
constexpr std::size_t kMaxLabelLength = 100;

struct EdgeListOptions {
  bool skipHeader = false;  // the first line names the columns
  bool scoreCut = false;    // keep only lines whose third word is at least minScore
  double minScore = 0;
};

// Takes room for plain values without filling it: resize() leaves the new
// values as the memory holds them, each to be written before it is read.
// Room for millions of edges is then first touched by the thread that
// writes them, not zeroed beforehand by one thread alone.
template <typename T>
struct UnfilledAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UnfilledAllocator<U>;
  };
  UnfilledAllocator() = default;
  template <typename U>
  UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}
  template <typename U>
  void construct(U*) noexcept {}
  template <typename U, typename... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};

using EdgeVector =
    std::vector<std::pair<std::uint32_t, std::uint32_t>, UnfilledAllocator<std::pair<std::uint32_t, std::uint32_t>>>;

struct EdgeListGraph {
  // Node i (from 0) is named names[nameStart[i] .. nameStart[i + 1]).
  std::string names;
  std::vector<std::size_t> nameStart{0};
  // Each undirected edge once, as its first line gave it (0-based ends), in
  // the order of those lines.
  EdgeVector edges;
  long long selfLoops = 0;   // lines joining a node to itself
  long long repeated = 0;    // lines repeating an earlier pair, in either orientation
  long long belowScore = 0;  // lines dropped by the score cut

  std::size_t NodeCount() const { return nameStart.size() - 1; }
  std::string_view Name(std::size_t i) const {
    return std::string_view(names).substr(nameStart[i], nameStart[i + 1] - nameStart[i]);
  }
};

enum class ScoreParse { kNumber, kNotANumber, kOutOfRange };

// A decimal number in the whole word ("700", "0.4", "-1e3", "+5"); infinities
// and not-a-number are not numbers here, and a value beyond a double is out
// of range rather than taken as infinite.
ScoreParse ParseScore(std::string_view word, double& value);

// Reads the whole edge list. Empty and blank lines and lines beginning with
// "#" are skipped. A line with one name, a name that a LEDA graph file cannot
// carry (holding "}" or a NUL byte, or longer than kMaxLabelLength), a line
// the score cut cannot judge, or more nodes or edges than a graph file can
// count, is reported as "Error: <path> line <n>: ..." and exits 1.
// A large regular file is read by as many threads as the machine has cores
// (`threads` 0), or by `threads` threads whatever its size; the graph, the
// counts and any message are the same for every number of threads.
EdgeListGraph ReadEdgeList(FILE* in, const char* path, const EdgeListOptions& options,
                           unsigned threads = 0);
