// Reading a LEDA graph file the way the census does, and loading the simple
// undirected graph it describes.
#include "census/graph.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "common/output.h"

void die(const char* message) {
  std::fprintf(stderr, "ERROR: %s\n", message);
  ExitWith(1);
}

namespace {

// Formatted-input matching over a stream: a blank skips any whitespace, a
// literal must match character by character and stops at the first
// difference, which stays unread. Reads through its own buffer, so looking
// one character ahead costs nothing.
class census_scanner {
 public:
  explicit census_scanner(FILE* in) : in_(in) {}

  int peek() { return at_ < end_ || refill() ? static_cast<unsigned char>(buffer_[at_]) : EOF; }
  int get() {
    int c = peek();
    if (c != EOF) ++at_;
    return c;
  }

  void skip_blank() {
    while (is_space(peek())) ++at_;
  }

  bool match(const char* literal) {
    for (; *literal; ++literal) {
      if (peek() != static_cast<unsigned char>(*literal)) return false;
      ++at_;
    }
    return true;
  }

  void skip_token() {
    for (int c = peek(); c != EOF && !is_space(c); c = peek()) ++at_;
  }

  // A decimal number with optional sign after optional whitespace. A
  // magnitude beyond kNumberCap reads as kNumberCap, whatever the number of
  // digits: far outside every count and node number, so the callers reject it.
  static constexpr long long kNumberCap = 100'000'000'000'000'000;  // 10^17
  bool number(long long& value) {
    skip_blank();
    bool negative = false;
    if (peek() == '+' || peek() == '-') negative = get() == '-';
    if (!is_digit(peek())) return false;
    long long magnitude = 0;
    for (int c = peek(); is_digit(c); c = peek()) {
      // Below the cap, ten times the magnitude plus a digit stays below
      // 10^18 + 9, inside the 64-bit range; at the cap it stays there.
      if (magnitude < kNumberCap) magnitude = std::min(kNumberCap, magnitude * 10 + (c - '0'));
      ++at_;
    }
    value = negative ? -magnitude : magnitude;
    return true;
  }

  // Up to `limit` characters other than '}', blanks and line ends included.
  std::string label(int limit) {
    std::string text;
    for (int c = peek(); c != EOF && c != '}' && static_cast<int>(text.size()) < limit; c = peek()) {
      text.push_back(static_cast<char>(c));
      ++at_;
    }
    return text;
  }

 private:
  static bool is_space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
  static bool is_digit(int c) { return c >= '0' && c <= '9'; }
  bool refill() {
    at_ = 0;
    end_ = std::fread(buffer_, 1, sizeof buffer_, in_);
    return end_ > 0;
  }

  FILE* in_;
  char buffer_[1 << 16];
  size_t at_ = 0, end_ = 0;
};

constexpr int kLabelLimit = 100;

struct file_edge {
  int u, v;  // 0-based, u != v
};

// Builds the neighbour array from the edge lines in file order and releases
// the lines: the first line of each undirected pair is stored, and each
// node's neighbours stand in reverse order of storing, most recent first.
void build_neighbours(census_graph& g, std::vector<file_edge>&& lines) {
  // Every line in both ends' lists, last line first.
  std::vector<std::int64_t> fill(g.n + 1, 0);
  for (const file_edge& e : lines) {
    ++fill[e.u + 1];
    ++fill[e.v + 1];
  }
  for (int i = 0; i < g.n; ++i) fill[i + 1] += fill[i];
  g.nbr_start = fill;
  g.nbr_list.resize(fill[g.n]);
  for (size_t i = lines.size(); i-- > 0;) {
    g.nbr_list[fill[lines[i].u]++] = lines[i].v;
    g.nbr_list[fill[lines[i].v]++] = lines[i].u;
  }
  lines = {};
  fill = {};

  // A repeated pair stands in both lists once per line, the first line last:
  // keep the last entry of each neighbour, in place, and close the gaps.
  std::vector<int> seen_by(g.n, -1);
  std::int64_t kept_end = 0;
  for (int u = 0; u < g.n; ++u) {
    const std::int64_t begin = g.nbr_start[u], end = g.nbr_start[u + 1];
    std::int64_t keep = end;  // kept entries gather at the list's end
    for (std::int64_t at = end; at-- > begin;) {
      const int v = g.nbr_list[at];
      if (seen_by[v] == u) continue;
      seen_by[v] = u;
      g.nbr_list[--keep] = v;
    }
    g.nbr_start[u] = kept_end;
    std::copy(g.nbr_list.begin() + keep, g.nbr_list.begin() + end, g.nbr_list.begin() + kept_end);
    kept_end += end - keep;
  }
  g.nbr_start[g.n] = kept_end;
  if (kept_end < static_cast<std::int64_t>(g.nbr_list.size())) {
    g.nbr_list.resize(kept_end);
    g.nbr_list.shrink_to_fit();
  }
}

}  // namespace

census_graph load_graph(FILE* in) {
  census_scanner scan(in);
  census_graph g;

  // The header is not verified: a mismatch just leaves the rest unread.
  scan.match("LEDA.GRAPH");
  scan.skip_blank();
  for (int i = 0; i < 2; ++i) {  // node type and edge type
    scan.skip_blank();
    scan.skip_token();
    scan.skip_blank();
  }

  // Any number of negative direction lines may stand before the node count.
  long long count = -1;
  do {
    if (!scan.number(count)) die("Invalid node count");
  } while (count < 0);
  if (count > INT_MAX) die("Invalid node count");
  g.n = static_cast<int>(count);
  scan.skip_blank();

  // Names are stored as they are read, so a header that promises more nodes
  // than the file holds fails on the first missing line, not on allocation.
  for (int i = 0; i < g.n; ++i) {
    if (!scan.match("|{")) die("Invalid input file");
    scan.skip_blank();
    std::string name = scan.label(kLabelLimit);
    if (name.empty()) die("Invalid input file");
    // Names are ordered and printed as C strings: a NUL would cut the name
    // there and make different names compare equal.
    if (name.find('\0') != std::string::npos) {
      std::fprintf(stderr, "Error: the name of node %d holds a NUL character.\n", i + 1);
      ExitWith(1);
    }
    g.node_names.push_back(std::move(name));
    // A name cut at the length limit leaves its rest unread: the closing
    // "}|" then fails to match and the next read stumbles on the leftover.
    scan.skip_blank();
    if (scan.match("}|")) scan.skip_blank();
  }

  long long edge_count = -1;
  if (!scan.number(edge_count) || edge_count < 0 || edge_count > INT_MAX)
    die("Invalid edge count");

  // Reserving for the announced lines spares the copies of a growing array;
  // pages are touched only as lines arrive, so an announcement larger than
  // the file costs address space, not memory.
  std::vector<file_edge> lines;
  lines.reserve(static_cast<size_t>(std::min(edge_count, 1LL << 24)));
  for (long long i = 0; i < edge_count; ++i) {
    long long source = -1, target = -1, reversal;
    if (scan.number(source) && scan.number(target) && scan.number(reversal)) {
      scan.skip_blank();
      scan.skip_token();  // the edge label
    }
    if (source < 1 || target < 1) {
      std::fprintf(stderr, "Error: node numbers must be greater than zero.\n");
      ExitWith(1);
    }
    if (source > g.n || target > g.n) {
      std::fprintf(stderr, "Error: node numbers must not exceed the node count.\n");
      ExitWith(1);
    }
    if (source != target) lines.push_back({static_cast<int>(source - 1), static_cast<int>(target - 1)});
  }
  build_neighbours(g, std::move(lines));
  return g;
}
