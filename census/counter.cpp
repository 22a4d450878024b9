// The combinatorial census counter: load -> ranks -> non-induced counts ->
// peel -> table.
#include "census/counter.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <thread>
#include <vector>

#include "census/meetings.h"
#include "census/order.h"
#include "census/tally.h"

namespace {

// ---------------------------------------------------------------------------
// Rows as labelled graphs. A 4-node labelled graph is a 6-bit mask over the
// pairs of rank positions 0..3.

int pair_bit(int a, int b) {
  if (a > b) std::swap(a, b);
  static constexpr int bit[4][4] = {{-1, 0, 1, 2}, {0, -1, 3, 4}, {1, 3, -1, 5}, {2, 4, 5, -1}};
  return 1 << bit[a][b];
}

// Mask of the edges between walk positions, mapped through a label's ranks.
int labelled_mask(int label, const int (*walk_edges)[2], int edge_count) {
  int rank[4];
  for (int i = 3; i >= 0; --i, label /= 10) rank[i] = label % 10 - 1;
  int mask = 0;
  for (int e = 0; e < edge_count; ++e) mask |= pair_bit(rank[walk_edges[e][0]], rank[walk_edges[e][1]]);
  return mask;
}

// The labelled graph of every 4-node row and the row of every mask, from the
// row lists and the walk's roles: the path w1-w2-w3-w4, the star centred on
// w2, the cycle w1-w2-w3-w4-w1, the paw with hub w2 and tail w1, the diamond
// with hubs w1 and w3.
struct row_graphs {
  int mask[kCensusRows + 1] = {};  // by row, rows 5..42
  int row_of_mask[64] = {};        // 0 when the mask is no row
  int rows_densest_first[38];

  row_graphs() {
    static constexpr int path[][2] = {{0, 1}, {1, 2}, {2, 3}};
    static constexpr int star[][2] = {{1, 0}, {1, 2}, {1, 3}};
    static constexpr int cycle[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
    static constexpr int paw[][2] = {{0, 1}, {1, 2}, {2, 3}, {1, 3}};
    static constexpr int diamond[][2] = {{0, 1}, {1, 2}, {2, 3}, {0, 2}, {0, 3}};
    auto add = [&](const auto& labels, int first_row, const int (*edges)[2], int edge_count) {
      int row = first_row;
      for (int label : labels) mask[row++] = labelled_mask(label, edges, edge_count);
    };
    add(kPathLabels, 5, path, 3);
    add(kStarLabels, 17, star, 3);
    add(kCycleLabels, 21, cycle, 4);
    add(kPawLabels, 24, paw, 4);
    add(kDiamondLabels, 36, diamond, 5);
    mask[42] = 63;
    for (int row = 5; row <= 42; ++row) {
      row_of_mask[mask[row]] = row;
      rows_densest_first[row - 5] = row;
    }
    std::stable_sort(rows_densest_first, rows_densest_first + 38,
                     [&](int a, int b) { return std::popcount(unsigned(mask[a])) > std::popcount(unsigned(mask[b])); });
  }

  // Row of the graph on four nodes with the given ranks (any distinct
  // integers) and the given edges between them.
  int row_of(const int* ranks, const int (*edges)[2], int edge_count) const {
    int position[4];
    for (int i = 0; i < 4; ++i) {
      position[i] = 0;
      for (int j = 0; j < 4; ++j) position[i] += ranks[j] < ranks[i];
    }
    int m = 0;
    for (int e = 0; e < edge_count; ++e) m |= pair_bit(position[edges[e][0]], position[edges[e][1]]);
    return row_of_mask[m];
  }
};

const row_graphs& rows() {
  static const row_graphs graphs;
  return graphs;
}

// Where a node lies relative to two ranks lo < hi: below, between, above.
enum { kBelow = 0, kBetween = 1, kAbove = 2 };
// Nodes up to which a worker's table of 16 bytes a node stays in the
// processor's cache.
constexpr int kCacheNodes = 1 << 16;

// A representative rank for each interval around lo = 10 and hi = 20; the
// second member of a pair in the same interval sits one above the first.
constexpr int kSample[3] = {5, 15, 25};

// ---------------------------------------------------------------------------
// Nodes by degree. The passes name a node by its rank; the degree order
// decides which end of an edge does the work.

// Nodes by (degree, rank): order[v] is v's position in ascending order. An
// edge's lower end in this order is its cheap end: its list is the shorter.
std::vector<int> degree_order(const census_graph& g, const std::vector<int>& by_name) {
  int max_degree = 0;
  for (int v = 0; v < g.n; ++v) max_degree = std::max(max_degree, g.degree(v));
  std::vector<int> first(max_degree + 2, 0), order(g.n);
  for (int v = 0; v < g.n; ++v) ++first[g.degree(v) + 1];
  for (int d = 0; d <= max_degree; ++d) first[d + 1] += first[d];
  for (int v = 0; v < g.n; ++v) order[v] = first[g.degree(by_name[v])]++;
  return order;
}

// The neighbour lists with nodes named by rank, every list sorted. A node's
// list start, degree and count of lower-ranked neighbours share one record,
// so that reaching a node's list costs one memory access.
struct ranked_lists {
  struct node_entry {
    std::int64_t start;
    int degree;
    int lower;  // neighbours ranked below the node
  };
  std::vector<node_entry> node;
  std::vector<int> adj;

  int degree(int v) const { return node[v].degree; }
  int lower(int v) const { return node[v].lower; }
  const int* list(int v) const { return adj.data() + node[v].start; }
  const int* end(int v) const { return adj.data() + node[v].start + node[v].degree; }
};

// Appending each node to its neighbours' lists in rank order leaves every
// list sorted, and a list's lower part is filled before the node's own turn.
ranked_lists rank_lists(const census_graph& g, const std::vector<int>& by_name) {
  ranked_lists r;
  r.node.resize(g.n);
  std::int64_t at = 0;
  for (int v = 0; v < g.n; ++v) {
    r.node[v] = {at, g.degree(by_name[v]), 0};
    at += r.node[v].degree;
  }
  r.adj.resize(at);
  // Where the next entry of each node's list goes, by file node: one memory
  // access per entry.
  std::vector<std::int64_t> fill(g.n);
  for (int v = 0; v < g.n; ++v) fill[by_name[v]] = r.node[v].start;
  for (int v = 0; v < g.n; ++v) {
    const int node = by_name[v];
    r.node[v].lower = static_cast<int>(fill[node] - r.node[v].start);
    for (const int* p = g.begin(node); p != g.end(node); ++p) r.adj[fill[*p]++] = v;
  }
  return r;
}

// ---------------------------------------------------------------------------
// Threads.

// Runs work(worker, begin, end) over [0, count) in small chunks handed out in
// ascending order to `threads` workers (the calling thread is worker 0), so
// that the expensive items, put first by the caller, are spread out.
// Each worker ends with finish(worker).
template <class Work, class Finish>
void share_out(int count, int threads, const Work& work, const Finish& finish) {
  constexpr int kChunk = 8;
  std::atomic<int> next{0};
  const auto run = [&](int worker) {
    for (int begin = next.fetch_add(kChunk); begin < count; begin = next.fetch_add(kChunk))
      work(worker, begin, std::min(count, begin + kChunk));
    finish(worker);
  };
  std::vector<std::thread> helpers;
  for (int worker = 1; worker < threads; ++worker) helpers.emplace_back(run, worker);
  run(0);
  for (std::thread& helper : helpers) helper.join();
}

template <class Work>
void share_out(int count, int threads, const Work& work) {
  share_out(count, threads, work, [](int) {});
}

// ---------------------------------------------------------------------------
// Row tables of the patterns the passes recognise.

struct pattern_rows {
  int paw[4][3];        // by tail interval among the triangle's ranks, hub's index in it
  int diamond[3][3];    // by the buckets of the two common neighbours of the chord
  int path[3][3][2];    // bucket of a, bucket of d, whether a ranks above d
  int cycle[3][3];      // by the buckets of the two centres between x and y

  explicit pattern_rows(const row_graphs& shapes) {
    for (int tail = 0; tail < 4; ++tail)
      for (int hub = 0; hub < 3; ++hub) {
        // Triangle nodes 0..2 ranked 1, 3, 5 with the hub moved to node 0,
        // which takes the tail edge; the tail ranks in interval `tail`.
        static constexpr int edges[][2] = {{0, 1}, {0, 2}, {1, 2}, {3, 0}};
        int ranks[4] = {1, 3, 5, 2 * tail};
        std::swap(ranks[0], ranks[hub]);
        paw[tail][hub] = shapes.row_of(ranks, edges, 4);
      }
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        {
          // Chord 0-3, the two common neighbours 1 and 2 joined to both ends.
          static constexpr int edges[][2] = {{0, 3}, {0, 1}, {0, 2}, {3, 1}, {3, 2}};
          const int ranks[4] = {10, kSample[i], kSample[j] + (i == j), 20};
          diamond[i][j] = shapes.row_of(ranks, edges, 5);
        }
        {
          static constexpr int edges[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
          const int ranks[4] = {10, kSample[i], 20, kSample[j] + (i == j)};
          cycle[i][j] = shapes.row_of(ranks, edges, 4);
        }
        for (int above = 0; above < 2; ++above) {
          static constexpr int edges[][2] = {{0, 1}, {1, 2}, {2, 3}};
          const int ranks[4] = {kSample[i], 10, 20, kSample[j] + (i == j ? (above ? -1 : 1) : 0)};
          path[i][j][above] = shapes.row_of(ranks, edges, 3);
        }
      }
  }
};

// Adds the count of pairs of two bucket lists, same bucket or not, to the
// rows of `table` (diamonds on a chord). A bucket holds at most a degree's
// worth of nodes, so products of two stay within 64 bits.
void add_bucket_pairs(census_tally* noninduced, const int (&table)[3][3], const std::int64_t (&count)[3]) {
  for (int i = 0; i < 3; ++i) {
    noninduced[table[i][i]] += count[i] * (count[i] - 1) / 2;
    for (int j = i + 1; j < 3; ++j) noninduced[table[i][j]] += count[i] * count[j];
  }
}

// ---------------------------------------------------------------------------
// The loops that count bits are compiled twice where the compiler can, with
// and without the processor's bit count instruction, and the one the
// processor supports is chosen when the program starts.
#if defined(__x86_64__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define WITH_POPCOUNT __attribute__((target_clones("popcnt", "default")))
#endif
#endif
#ifndef WITH_POPCOUNT
#define WITH_POPCOUNT
#endif

// ---------------------------------------------------------------------------
// Counts of the entries of one rank-sorted list below a given rank, in
// constant time, for queries in ascending rank order. A long list (a
// sixteenth of all nodes or more), or one queried about as many times as
// there are nodes, gets the count below every rank, or where that table would
// outgrow the processor's cache, a bit set over the ranks with the count
// before each word. Another list gets blocks of a power of two ranks, about
// four per entry (a block mostly holds none or one), each with the position
// of its first entry; a cursor then moves forward through a block.

// Entries below `rank`, and in `holds` whether `rank` is one.
struct counts_below_every_rank {
  const int* below;  // n + 1 counts

  void restart() {}
  int operator()(int rank, int& holds) const {
    const int t = below[rank];
    holds = below[rank + 1] - t;
    return t;
  }
};

struct rank_word {
  std::uint64_t bits;
  std::int64_t before;  // entries in the words before
};

struct counts_by_word {
  const rank_word* words;

  void restart() {}
  int operator()(int rank, int& holds) const {
    const rank_word& word = words[rank >> 6];
    holds = static_cast<int>(word.bits >> (rank & 63) & 1);
    return static_cast<int>(word.before) + std::popcount(word.bits & ((std::uint64_t{1} << (rank & 63)) - 1));
  }
};

struct counts_by_block {
  const int* list;
  const int* first;  // by block: position of its first entry; one past the last block too
  int shift;
  int cursor = 0;

  void restart() { cursor = 0; }
  int operator()(int rank, int& holds) {
    const int block = rank >> shift;
    const int end = first[block + 1];
    int at = std::max(cursor, first[block]);
    while (at < end && list[at] < rank) ++at;
    holds = at < end && list[at] == rank;
    cursor = at;
    return at;
  }
};

class rank_index {
 public:
  enum kind { kEveryRank, kByWord, kByBlock };

  // Indexes the `size` entries of `list`, ranks below n, for about `queries`
  // queries; a table for every rank is used up to `ranks_in_cache` ranks.
  kind build(const int* list, int size, int n, std::int64_t queries, int ranks_in_cache) {
    if (static_cast<std::int64_t>(size) * 16 >= n || queries * 4 >= n) {
      if (n <= ranks_in_cache) {
        counts_.resize(static_cast<size_t>(n) + 1);
        int* below = counts_.data();
        for (int i = 0, r = 0; i <= size; ++i) {
          const int next = i < size ? list[i] : n;
          for (; r <= next; ++r) below[r] = i;
        }
        return kEveryRank;
      }
      words_.assign(static_cast<size_t>(n / 64) + 1, {0, 0});
      for (int i = 0; i < size; ++i) words_[list[i] >> 6].bits |= std::uint64_t{1} << (list[i] & 63);
      std::int64_t before = 0;
      for (rank_word& word : words_) {
        word.before = before;
        before += std::popcount(word.bits);
      }
      return kByWord;
    }
    blocks_.list = list;
    blocks_.shift = 0;
    while ((static_cast<std::int64_t>(n) >> blocks_.shift) > 4 * static_cast<std::int64_t>(size)) ++blocks_.shift;
    const int blocks = static_cast<int>((static_cast<std::int64_t>(n) >> blocks_.shift) + 1);
    counts_.assign(static_cast<size_t>(blocks) + 1, 0);
    for (int i = 0; i < size; ++i) ++counts_[(list[i] >> blocks_.shift) + 1];
    for (int b = 0; b < blocks; ++b) counts_[b + 1] += counts_[b];
    blocks_.first = counts_.data();
    return kByBlock;
  }

  counts_below_every_rank every_rank() const { return {counts_.data()}; }
  counts_by_word by_word() const { return {words_.data()}; }
  counts_by_block by_block() const { return blocks_; }

 private:
  std::vector<int> counts_;
  std::vector<rank_word> words_;
  counts_by_block blocks_{};
};

// ---------------------------------------------------------------------------
// Non-induced counts.

// What one worker adds up; the workers' sums are added in worker order
// (exact integers, so the order does not change the result).
struct tallies {
  census_tally noninduced[kCensusRows + 1] = {};  // by row, 5..42
  census_tally triangle_edges = 0;                // triangles, once per edge: three times each

  void add(const tallies& other) {
    for (int r = 0; r <= kCensusRows; ++r) noninduced[r] += other.noninduced[r];
    triangle_edges += other.triangle_edges;
  }
};

struct census_counter {
  const census_run& run;
  const census_graph& file;
  const std::vector<int>& by_name;
  const int n;
  const int threads;
  const int cache_nodes;  // nodes up to which a table of 16 bytes a node stays in the cache
  const pattern_rows rows_of{rows()};
  tallies total;
  // 3-node paths by the centre's rank, triangles included: centre between
  // its ends, above both, below both.
  census_tally wedges_between = 0, wedges_above = 0, wedges_below = 0;
  const std::vector<int> order;  // by rank: position in ascending (degree, rank) order
  std::vector<int> by_degree;    // ranks in descending (degree, rank) order
  ranked_lists g;                // nodes named by rank, lists sorted by rank

  census_counter(const census_run& how, const census_graph& graph, const std::vector<int>& names_in_order,
                 int thread_count)
      : run(how),
        file(graph),
        by_name(names_in_order),
        n(graph.n),
        threads(thread_count),
        cache_nodes(how.cache_nodes > 0 ? how.cache_nodes : kCacheNodes),
        order(degree_order(graph, names_in_order)),
        by_degree(graph.n) {
    for (int v = 0; v < n; ++v) by_degree[n - 1 - order[v]] = v;
  }

  void rank_lists() { g = ::rank_lists(file, by_name); }

  // Reports the end of a pass to the benchmarks that time them.
  void done(const char* pass) const {
    if (run.pass_done != nullptr) run.pass_done(pass, run.context);
  }

  // Per centre, from its numbers of lower and higher neighbours.
  void count_wedges_and_stars() {
    census_tally* noninduced = total.noninduced;
    for (int v = 0; v < n; ++v) {
      const census_tally below = g.lower(v), above = g.degree(v) - g.lower(v);
      wedges_between += below * above;
      wedges_above += choose2(below);
      wedges_below += choose2(above);
      noninduced[17] += choose3(above);
      noninduced[18] += below * choose2(above);
      noninduced[19] += choose2(below) * above;
      noninduced[20] += choose3(below);
    }
  }

  // Every edge once, from its higher end x in (degree, rank) order: the lower
  // end's list is run through against a rank index of x's list. That gives,
  // per edge, the triangles on it (with each corner's position in the
  // others' lists, for the paws), its common neighbours by rank bucket
  // (diamonds), and the 3-edge paths it is the middle of (paths).
  struct edge_worker {
    tallies sums;
    rank_index index;
  };

  void count_edges() {
    std::vector<edge_worker> workers(threads);
    share_out(n, threads, [&](int worker, int begin, int end) {
      for (int k = begin; k < end; ++k) count_edges_of(workers[worker], by_degree[k]);
    });
    for (const edge_worker& w : workers) total.add(w.sums);
  }

  // The edges of x to its lower ends.
  WITH_POPCOUNT void count_edges_of(edge_worker& w, int x) const {
    const int* xs = g.list(x);
    const int dx = g.degree(x);
    // The lower ends' records and lists are fetched from memory some edges
    // ahead of their turn.
    constexpr int kAhead = 8;
    const auto lower_end = [&](int y) {
      const int dy = g.degree(y);
      return dy < dx || (dy == dx && y < x);
    };
    const auto each_lower_end = [&](auto counts) {
      for (int q = 0; q < dx; ++q) {
        if (q + kAhead < dx) {
          // The first few cache lines of the list: most lists end there.
          const int* ahead = g.list(xs[q + kAhead]);
          const int entries = std::min(g.degree(xs[q + kAhead]), 64);
          for (int at = 0; at < entries; at += 16) __builtin_prefetch(ahead + at);
        }
        if (lower_end(xs[q])) count_edge(w.sums, counts, x, xs[q], q);
      }
    };
    std::int64_t queries = 0;
    for (int q = 0; q < dx; ++q) {
      if (q + kAhead < dx) __builtin_prefetch(&g.node[xs[q + kAhead]]);
      if (lower_end(xs[q])) queries += g.degree(xs[q]);
    }
    switch (w.index.build(xs, dx, n, queries, 4 * cache_nodes)) {
      case rank_index::kEveryRank: each_lower_end(w.index.every_rank()); break;
      case rank_index::kByWord: each_lower_end(w.index.by_word()); break;
      case rank_index::kByBlock: each_lower_end(w.index.by_block()); break;
    }
  }

  // The edge x-y, y the lower end in (degree, rank) order, at position qx of
  // x's list; `below` counts the entries of x's list below a rank.
  template <class Counts>
  [[gnu::always_inline]] inline void count_edge(tallies& sums, Counts& below, int x, int y, int qx) const {
    const int* ys = g.list(y);
    const int dx = g.degree(x), dy = g.degree(y);
    const bool x_lower = x < y;
    // The rank intervals below both ends, between them, above both, as
    // position ranges of x's list (y left out).
    const int xb[3] = {0, x_lower ? g.lower(x) : qx + 1, x_lower ? qx + 1 : g.lower(x)};
    const int xe[3] = {x_lower ? g.lower(x) : qx, x_lower ? qx : g.lower(x), dx};

    // Per interval, y's list run through once (x left out): its entries, the
    // common neighbours, the sums of their positions in x's and y's lists,
    // and the pairs of outer ends of the path through this edge with the end
    // on the lower-ranked middle node ranked below the other.
    int in_y[3];
    std::int64_t common[3], at_x[3], at_y[3], ordered[3];
    below.restart();
    int j = 0;
    const auto interval = [&](int i, int end, int stop_rank) {
      const int from = j;
      std::int64_t sum_below = 0, sum_x = 0, sum_y = 0;
      int found = 0;
      for (; j < end && ys[j] < stop_rank; ++j) {
        int shared;
        const int t = below(ys[j], shared);
        sum_below += t;
        found += shared;
        sum_x += t & -shared;
        sum_y += j & -shared;
      }
      const std::int64_t count = j - from;
      in_y[i] = static_cast<int>(count);
      common[i] = found;
      at_x[i] = sum_x;
      at_y[i] = sum_y;
      ordered[i] = x_lower ? sum_below - count * xb[i] : count * xe[i] - sum_below - found;
    };
    // x's place in y's list ends the interval below it.
    constexpr int kNoStop = std::numeric_limits<int>::max();
    int qy;
    if (x_lower) {
      interval(kBelow, dy, x);
      qy = j++;
      interval(kBetween, g.lower(y), kNoStop);
    } else {
      interval(kBelow, g.lower(y), kNoStop);
      interval(kBetween, dy, x);
      qy = j++;
    }
    interval(kAbove, dy, kNoStop);

    census_tally* noninduced = sums.noninduced;
    sums.triangle_edges += common[0] + common[1] + common[2];
    add_bucket_pairs(noninduced, rows_of.diamond, common);

    // Paws: each (triangle, hub) once, on the hub's edge to the lower-ranked
    // of the other two. Here the third node z is the other: above the
    // lower-ranked end when it lies between the ends (hub: the higher end,
    // last of the three by rank) or above both (either end; the lower one
    // first of the three, the higher one second).
    const int lo = x_lower ? x : y, hi = x_lower ? y : x;
    const auto add_paws = [&](int h, int place, int i) {
      const bool is_x = h == x;
      paws(noninduced, h, place, is_x ? qx : qy, common[i], is_x ? at_x[i] : at_y[i]);
    };
    add_paws(hi, 2, kBetween);
    add_paws(lo, 0, kAbove);
    add_paws(hi, 1, kAbove);

    // 3-edge paths a-b-c-d, b-c this edge with b the lower-ranked end.
    int on_x[3];
    for (int i = 0; i < 3; ++i) on_x[i] = xe[i] - xb[i];
    const int* on_a = x_lower ? on_x : in_y;
    const int* on_d = x_lower ? in_y : on_x;
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < 3; ++k) {
        const std::int64_t pairs = static_cast<std::int64_t>(on_a[i]) * on_d[k];
        if (i != k) {
          noninduced[rows_of.path[i][k][0]] += pairs;
        } else {
          noninduced[rows_of.path[i][i][0]] += ordered[i];
          noninduced[rows_of.path[i][i][1]] += pairs - ordered[i] - common[i];
        }
      }
  }

  // The paws on `count` triangles h, p, q (p ranked below q) on the edge h-p
  // whose tail hangs on the hub h, when the hub has the same place among the
  // three ranks in all of them (0: first): h's other neighbours, by where they
  // rank among the three. at_p is p's position in h's list; q's positions
  // there add up to `q_positions`.
  void paws(census_tally* noninduced, int h, int place, int at_p, std::int64_t count,
            std::int64_t q_positions) const {
    if (count == 0) return;
    // Neighbours of h below each triangle node in rank order, as a multiple
    // of q's position plus a constant.
    std::int64_t times_q[3], constant[3];
    for (int k = 0, others = 0; k < 3; ++k) {
      const bool is_q = k != place && others++ == 1;
      times_q[k] = is_q;
      constant[k] = k == place ? g.lower(h) : is_q ? 0 : at_p;
    }
    // Tails in each rank interval cut by the three, the triangle left out.
    const std::int64_t tail_q[4] = {times_q[0], times_q[1] - times_q[0], times_q[2] - times_q[1], -times_q[2]};
    const std::int64_t tail_c[4] = {constant[0], constant[1] - constant[0] - (place != 0),
                                    constant[2] - constant[1] - (place != 1),
                                    g.degree(h) - constant[2] - (place != 2)};
    for (int k = 0; k < 4; ++k)
      noninduced[rows_of.paw[k][place]] += census_tally{tail_q[k] * q_positions} + tail_c[k] * count;
  }

  struct clique_worker {
    tallies sums;
    std::vector<int> member;               // by node: 1 + its place among u's later neighbours, else 0
    std::vector<std::uint64_t> is_member;  // the same as bits: small enough to stay in the cache
    std::vector<std::uint64_t> rows;       // by place: the later places joined to it, as bits
    std::vector<int> later;                // the same, as a list
    std::vector<int> first;                // by place: where its list starts
  };

  // 4-cliques, once each, from their first node u in (degree, rank) order:
  // among u's later neighbours, the joined pairs form a small graph (held as
  // one bit row per member) whose triangles are the 4-cliques on u. Nodes are
  // named by their place in that order, so the lists looked up most, the
  // hubs', name few nodes, close together.
  void count_cliques() {
    // Counted, then filled, node by node among the threads.
    std::vector<std::int64_t> up_start(n + 1, 0);
    share_out(n, threads, [&](int, int begin, int end) {
      for (int p = begin; p < end; ++p) {
        const int v = by_degree[n - 1 - p];
        int up = 0;
        for (const int* a = g.list(v); a != g.end(v); ++a) up += order[*a] > p;
        up_start[p + 1] = up;
      }
    });
    for (int p = 0; p < n; ++p) up_start[p + 1] += up_start[p];
    std::vector<int> up_adj(up_start[n]);
    share_out(n, threads, [&](int, int begin, int end) {
      for (int p = begin; p < end; ++p) {
        const int v = by_degree[n - 1 - p];
        std::int64_t at = up_start[p];
        for (const int* a = g.list(v); a != g.end(v); ++a)
          if (order[*a] > p) up_adj[at++] = order[*a];
      }
    });
    done("4-cliques: lists of later neighbours");
    std::vector<clique_worker> workers(threads);
    share_out(n, threads, [&](int worker, int begin, int end) {
      clique_worker& w = workers[worker];
      if (w.member.empty()) {
        w.member.assign(n, 0);
        w.is_member.assign(n / 64 + 1, 0);
      }
      for (int k = begin; k < end; ++k) w.sums.noninduced[42] += cliques_on(w, n - 1 - k, up_start, up_adj);  // hubs first
    });
    for (const clique_worker& w : workers) total.add(w.sums);
  }

  // The 4-cliques whose first node in (degree, rank) order is u, from the
  // lists of later neighbours by place in that order.
  WITH_POPCOUNT std::int64_t cliques_on(clique_worker& w, int u, const std::vector<std::int64_t>& up_start,
                                        const std::vector<int>& up_adj) const {
    const int* up = up_adj.data() + up_start[u];
    const int du = static_cast<int>(up_start[u + 1] - up_start[u]);
    if (du < 3) return 0;
    const int words = (du + 63) / 64;
    for (int i = 0; i < du; ++i) {
      w.member[up[i]] = i + 1;
      w.is_member[up[i] >> 6] |= std::uint64_t{1} << (up[i] & 63);
    }
    w.rows.assign(static_cast<size_t>(du) * words, 0);
    w.first.resize(du + 1);
    w.later.clear();
    constexpr int kAhead = 8;  // lists fetched from memory some members ahead of their turn
    for (int i = 0; i < du; ++i) {
      if (i + kAhead < du) __builtin_prefetch(&up_start[up[i + kAhead]]);
      if (i + kAhead / 2 < du) __builtin_prefetch(up_adj.data() + up_start[up[i + kAhead / 2]]);
      w.first[i] = static_cast<int>(w.later.size());
      std::uint64_t* row = w.rows.data() + static_cast<size_t>(i) * words;
      for (std::int64_t e = up_start[up[i]]; e < up_start[up[i] + 1]; ++e) {
        const int v = up_adj[e];
        if ((w.is_member[v >> 6] >> (v & 63) & 1) == 0) continue;
        const int place = w.member[v] - 1;
        row[place >> 6] |= std::uint64_t{1} << (place & 63);
        w.later.push_back(place);
      }
    }
    w.first[du] = static_cast<int>(w.later.size());
    for (int i = 0; i < du; ++i) {
      w.member[up[i]] = 0;
      w.is_member[up[i] >> 6] = 0;
    }
    std::int64_t cliques = 0;
    for (int i = 0; i < du; ++i) {
      const std::uint64_t* row_i = w.rows.data() + static_cast<size_t>(i) * words;
      for (int e = w.first[i]; e < w.first[i + 1]; ++e) {
        const std::uint64_t* row_j = w.rows.data() + static_cast<size_t>(w.later[e]) * words;
        for (int word = 0; word < words; ++word) cliques += std::popcount(row_i[word] & row_j[word]);
      }
    }
    return cliques;
  }

  // One worker's state in the 4-cycle pass.
  struct cycle_worker {
    tallies sums;
    // Per opposite node, the centres met since x began (the counts of a
    // former x are void): below both ranks, between them, above both.
    struct opposite {
      int x;
      int centres[3];
    };
    std::vector<opposite> opposites;
    census_tally pairs[3][3] = {};  // by the bucket of the later centre, then of the earlier
    std::vector<std::uint64_t> steps, sorted;
    std::int64_t used = 0;
    std::vector<std::int64_t> in_region;  // steps gathered, by region of the opposite node

    // The wedge from x through a centre (ranked above x or not) to the node
    // of a's list entry: the centre pairs with those already met.
    void meet(int x, int above_x, std::uint32_t entry, std::int64_t (&counts)[3][3]) {
      opposite& y = opposites[entry >> 1];
      if (y.x != x) y = {x, {0, 0, 0}};
      const int bucket = above_x + static_cast<int>(entry & 1);
      for (int i = 0; i < 3; ++i) counts[bucket][i] += y.centres[i];
      ++y.centres[bucket];
    }
    void add(const std::int64_t (&counts)[3][3]) {
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) pairs[i][j] += counts[i][j];
    }
  };

  // 4-cycles, once each: from the cycle's first node x in (degree
  // descending, rank) order, wedges x-a-y with a and y later in that order;
  // per opposite node y, the centres a are bucketed by rank against x and y,
  // and each centre, as it comes, pairs with those already there.
  void count_cycles(std::int64_t batch) {
    // Lists in (degree descending, rank) order, nodes named by their place in
    // it, so that the nodes met most often, the hubs, are few and close
    // together. An entry is twice the neighbour's place, plus one when the
    // list's own node ranks above it. Appending each node to its neighbours'
    // lists in that order leaves every list sorted.
    std::vector<std::int64_t> start(n + 1, 0);
    std::vector<std::uint32_t> adj;
    {
      for (int p = 0; p < n; ++p) start[p + 1] = start[p] + file.degree(by_name[by_degree[p]]);
      adj.resize(start[n]);
      // By file node: where the next entry of its list goes, and its rank;
      // one memory access per entry.
      struct list_fill {
        std::int64_t at;
        std::int64_t rank;
      };
      std::vector<list_fill> fill(n);
      for (int p = 0; p < n; ++p) fill[by_name[by_degree[p]]] = {start[p], by_degree[p]};
      for (int p = 0; p < n; ++p) {
        const int node = by_name[by_degree[p]];
        for (const int* v = file.begin(node); v != file.end(node); ++v) {
          list_fill& q = fill[*v];
          adj[q.at++] = 2 * static_cast<std::uint32_t>(p) + (q.rank > by_degree[p]);
        }
      }
    }
    done("4-cycles: lists by degree");
    int max_degree = 0;
    for (int p = 0; p < n; ++p) max_degree = std::max(max_degree, static_cast<int>(start[p + 1] - start[p]));

    // Each wedge x-a-y is a step: x with whether a ranks above it, and a's
    // entry for y. Where one worker's table of opposite nodes outgrows the
    // processor's cache, the steps are gathered in batches and taken region
    // by region of opposite nodes (at most 64 regions, or 2^14 nodes each),
    // so that the part of the table in use stays in the cache.
    const bool batched = batch > 0 || n > cache_nodes;
    // The opposite nodes met most often, the first in the order, stay in the
    // cache and are met at once.
    const int hubs = batched ? std::min(n, cache_nodes / 2) : n;
    int shift = 0;
    while (shift < 14 && (static_cast<std::int64_t>(n) >> shift) > 64) ++shift;
    const int regions = n > 0 ? ((n - 1) >> shift) + 1 : 1;
    const std::int64_t capacity =
        std::max<std::int64_t>(batch > 0 ? batch : std::clamp<std::int64_t>(2 * static_cast<std::int64_t>(n), 1 << 16, 1 << 22),
                               max_degree);

    std::vector<cycle_worker> workers(threads);
    const auto take_batch = [&](cycle_worker& w) {
      std::vector<std::int64_t>& at = w.in_region;
      for (int r = regions; r > 0; --r) at[r] = at[r - 1];
      at[0] = 0;
      for (int r = 0; r < regions; ++r) at[r + 1] += at[r];
      for (std::int64_t k = 0; k < w.used; ++k) w.sorted[at[static_cast<std::uint32_t>(w.steps[k]) >> 1 >> shift]++] = w.steps[k];
      std::int64_t pairs[3][3] = {};
      for (std::int64_t k = 0; k < w.used; ++k) {
        const std::uint64_t step = w.sorted[k];
        w.meet(static_cast<int>(step >> 33), static_cast<int>((step >> 32) & 1), static_cast<std::uint32_t>(step), pairs);
      }
      w.add(pairs);
      w.used = 0;
      std::fill(at.begin(), at.end(), 0);
    };
    share_out(
        n, threads,
        [&](int worker, int begin, int end) {
          cycle_worker& w = workers[worker];
          if (w.opposites.empty()) {
            w.opposites.assign(n, {-1, {0, 0, 0}});
            if (batched) {
              w.steps.resize(capacity);
              w.sorted.resize(capacity);
              w.in_region.assign(regions + 1, 0);
            }
          }
          for (int x = begin; x < end; ++x) {
            const std::uint32_t after_x = 2 * static_cast<std::uint32_t>(x) + 1;
            const std::uint32_t after_hubs =
                static_cast<std::uint32_t>(std::max<std::int64_t>(after_x, 2 * static_cast<std::int64_t>(hubs) - 1));
            const std::uint32_t* list_begin = adj.data() + start[x];
            const std::uint32_t* list_end = adj.data() + start[x + 1];
            // The centres' list ends are fetched from memory some centres
            // ahead of their turn.
            constexpr int kAhead = 8;
            for (const std::uint32_t* pa = std::upper_bound(list_begin, list_end, after_x); pa != list_end; ++pa) {
              if (list_end - pa > kAhead) __builtin_prefetch(&start[(pa[kAhead] >> 1) + 1]);
              if (list_end - pa > kAhead / 2) __builtin_prefetch(adj.data() + start[(pa[kAhead / 2] >> 1) + 1] - 1);
              const int a = static_cast<int>(*pa >> 1);
              const int above_x = 1 - static_cast<int>(*pa & 1);  // x's entry tells whether x ranks above a
              // x itself, in a's list, ends the run of later nodes.
              const std::uint32_t* py = adj.data() + start[a + 1];
              if (batched) {
                // Opposite nodes after the hubs are gathered; the hubs,
                // first in a's list, are met at once.
                if (w.used + (start[a + 1] - start[a]) > capacity) take_batch(w);
                const std::uint64_t from = static_cast<std::uint64_t>(2 * x + above_x) << 32;
                for (std::int64_t* in_region = w.in_region.data(); *--py > after_hubs;) {
                  w.steps[w.used++] = from | *py;
                  ++in_region[*py >> 1 >> shift];
                }
                ++py;
              }
              std::int64_t pairs[3][3] = {};
              while (*--py > after_x) w.meet(x, above_x, *py, pairs);
              w.add(pairs);
            }
          }
        },
        [&](int worker) {
          if (batched && workers[worker].used > 0) take_batch(workers[worker]);
        });
    for (cycle_worker& w : workers) {
      for (int i = 0; i < 3; ++i)
        for (int j = i; j < 3; ++j)
          w.sums.noninduced[rows_of.cycle[i][j]] += i == j ? w.pairs[i][i] : w.pairs[i][j] + w.pairs[j][i];
      total.add(w.sums);
    }
  }
};

}  // namespace

long long table_entry(census_tally count) {
  if (count > std::numeric_limits<long long>::max()) die("Count beyond the 64-bit range");
  return static_cast<long long>(count);
}

int census_threads() {
  const char* setting = std::getenv("MOTIFSCAN_THREADS");
  if (setting == nullptr) return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  // A whole number from 1 to kMaxCensusThreads, digits only.
  int threads = 0;
  for (const char* c = setting; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9' || threads > kMaxCensusThreads) {
      threads = 0;
      break;
    }
    threads = threads * 10 + (*c - '0');
  }
  if (threads < 1 || threads > kMaxCensusThreads) die("MOTIFSCAN_THREADS must be a whole number from 1 to 256");
  return threads;
}

census_table census_count(const census_graph& g, const std::vector<int>& by_name) {
  return census_count(g, by_name, census_run{});
}

census_table census_count(const census_graph& g, const std::vector<int>& by_name, const census_run& run) {
  const int threads = run.threads > 0 ? run.threads : census_threads();
  census_counter counter(run, g, by_name, threads);
  const auto done = [&](const char* pass) { counter.done(pass); };
  done("degree order");
  // The 4-cycles work on lists of their own, released before the rank-named
  // ones are built.
  counter.count_cycles(run.cycle_batch);
  done("4-cycles: wedges");
  counter.rank_lists();
  done("rank-sorted lists");
  counter.count_wedges_and_stars();
  done("wedges and stars");
  counter.count_edges();
  done("edges: triangles, paws, diamonds, paths");
  counter.count_cliques();
  done("4-cliques: out-neighbourhoods");

  // Every triangle holds one 3-node path of each centre rank.
  census_table table{};
  const census_tally t = counter.total.triangle_edges / 3;
  table[0] = table_entry(counter.wedges_between - t);
  table[1] = table_entry(counter.wedges_above - t);
  table[2] = table_entry(counter.wedges_below - t);
  table[3] = table_entry(t);

  // An induced instance of a denser row holds one copy of every row whose
  // labelled graph its own contains.
  const row_graphs& shapes = rows();
  census_tally induced[kCensusRows + 1] = {};
  for (int r : shapes.rows_densest_first) {
    induced[r] = counter.total.noninduced[r];
    for (int d = 5; d <= 42; ++d)
      if (d != r && (shapes.mask[d] & shapes.mask[r]) == shapes.mask[r]) induced[r] -= induced[d];
  }
  for (int r = 5; r <= 42; ++r) table[r - 1] = table_entry(induced[r]);
  done("peeling");
  return table;
}

bool equal_names_can_meet(const census_graph& g, const std::vector<int>& by_name) {
  return first_invalid_start(g, name_keys(g, by_name)) >= 0;
}
