// Reading a LEDA graph file the way the census does, and loading the simple
// undirected graph it describes.
#include "census/graph.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

void die(const char* message) {
  std::fprintf(stderr, "ERROR: %s\n", message);
  std::exit(1);
}

namespace {

// Formatted-input matching over a stream: a blank skips any whitespace, a
// literal must match character by character and stops at the first
// difference, which stays unread.
class census_scanner {
 public:
  explicit census_scanner(FILE* in) : in_(in) {}

  int peek() {
    int c = getc_unlocked(in_);
    if (c != EOF) ungetc(c, in_);
    return c;
  }
  int get() { return getc_unlocked(in_); }

  void skip_blank() {
    int c;
    while ((c = getc_unlocked(in_)) != EOF && is_space(c)) {
    }
    if (c != EOF) ungetc(c, in_);
  }

  bool match(const char* literal) {
    for (; *literal; ++literal) {
      int c = getc_unlocked(in_);
      if (c != static_cast<unsigned char>(*literal)) {
        if (c != EOF) ungetc(c, in_);
        return false;
      }
    }
    return true;
  }

  void skip_token() {
    int c;
    while ((c = getc_unlocked(in_)) != EOF && !is_space(c)) {
    }
    if (c != EOF) ungetc(c, in_);
  }

  // A decimal number with optional sign after optional whitespace. Values
  // beyond the 64-bit range saturate; they are rejected by the callers.
  bool number(long long& value) {
    skip_blank();
    int c = get();
    bool negative = false;
    if (c == '+' || c == '-') {
      negative = c == '-';
      c = get();
    }
    if (c == EOF || c < '0' || c > '9') {
      if (c != EOF) ungetc(c, in_);
      return false;
    }
    unsigned long long magnitude = 0;
    for (; c >= '0' && c <= '9'; c = get())
      magnitude = magnitude > (1ULL << 62) ? (1ULL << 62) : magnitude * 10 + (c - '0');
    if (c != EOF) ungetc(c, in_);
    value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    return true;
  }

  // Up to `limit` characters other than '}', blanks and line ends included.
  std::string label(int limit) {
    std::string text;
    int c;
    while (static_cast<int>(text.size()) < limit && (c = get()) != EOF) {
      if (c == '}') {
        ungetc(c, in_);
        break;
      }
      text.push_back(static_cast<char>(c));
    }
    return text;
  }

 private:
  static bool is_space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
  FILE* in_;
};

constexpr int kLabelLimit = 100;

struct file_edge {
  int u, v;  // 0-based, u != v
};

// Builds the neighbour array from the edge lines in file order: the first
// line of each undirected pair is stored, and each node's neighbours stand in
// reverse order of storing, most recent first.
void build_neighbours(census_graph& g, const std::vector<file_edge>& lines) {
  std::vector<char> stored(lines.size(), 0);
  // Sort line numbers by their unordered pair, then by line; the first of
  // each run is the stored edge.
  std::vector<uint32_t> order(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) order[i] = static_cast<uint32_t>(i);
  auto pair_of = [&](uint32_t i) {
    const file_edge& e = lines[i];
    return std::make_pair(std::min(e.u, e.v), std::max(e.u, e.v));
  };
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    auto pa = pair_of(a), pb = pair_of(b);
    return pa != pb ? pa < pb : a < b;
  });
  for (size_t k = 0; k < order.size(); ++k)
    if (k == 0 || pair_of(order[k]) != pair_of(order[k - 1])) stored[order[k]] = 1;

  std::vector<int> fill(g.n + 1, 0);
  for (size_t i = 0; i < lines.size(); ++i)
    if (stored[i]) {
      ++fill[lines[i].u + 1];
      ++fill[lines[i].v + 1];
    }
  for (int i = 0; i < g.n; ++i) fill[i + 1] += fill[i];
  g.nbr_start = fill;
  g.nbr_list.assign(fill[g.n], 0);
  for (size_t i = lines.size(); i-- > 0;)
    if (stored[i]) {
      g.nbr_list[fill[lines[i].u]++] = lines[i].v;
      g.nbr_list[fill[lines[i].v]++] = lines[i].u;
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
    g.node_names.push_back(std::move(name));
    // A name cut at the length limit leaves its rest unread: the closing
    // "}|" then fails to match and the next read stumbles on the leftover.
    scan.skip_blank();
    if (scan.match("}|")) scan.skip_blank();
  }

  long long edge_count = -1;
  if (!scan.number(edge_count) || edge_count < 0 || edge_count > INT_MAX)
    die("Invalid edge count");

  std::vector<file_edge> lines;
  for (long long i = 0; i < edge_count; ++i) {
    long long source = -1, target = -1, reversal;
    if (scan.number(source) && scan.number(target) && scan.number(reversal)) {
      scan.skip_blank();
      scan.skip_token();  // the edge label
    }
    if (source < 1 || target < 1) {
      std::fprintf(stderr, "Error: node numbers must be greater than zero.\n");
      std::exit(1);
    }
    if (source > g.n || target > g.n) {
      std::fprintf(stderr, "Error: node numbers must not exceed the node count.\n");
      std::exit(1);
    }
    if (source != target) lines.push_back({static_cast<int>(source - 1), static_cast<int>(target - 1)});
  }
  build_neighbours(g, lines);
  return g;
}
