// The combinatorial census counter: load -> ranks -> non-induced counts ->
// peel -> table.
#include "census/counter.h"

#include <algorithm>
#include <array>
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
// A representative rank for each interval around lo = 10 and hi = 20; the
// second member of a pair in the same interval sits one above the first.
constexpr int kSample[3] = {5, 15, 25};

// ---------------------------------------------------------------------------
// The graph with nodes renamed by rank and neighbour lists sorted by rank.

struct ranked_graph {
  int n = 0;
  std::vector<std::int64_t> start;  // n + 1
  std::vector<int> adj;             // neighbour ranks, ascending within each list
  std::vector<int> lower;           // number of neighbours of lower rank

  int degree(int v) const { return static_cast<int>(start[v + 1] - start[v]); }
  const int* list(int v) const { return adj.data() + start[v]; }
};

ranked_graph rank_graph(const census_graph& g, const std::vector<int>& by_name) {
  ranked_graph r;
  r.n = g.n;
  std::vector<int> rank(g.n);
  for (int pos = 0; pos < g.n; ++pos) rank[by_name[pos]] = pos;
  r.start.assign(g.n + 1, 0);
  for (int v = 0; v < g.n; ++v) r.start[v + 1] = r.start[v] + g.degree(by_name[v]);
  // Appending each node to its neighbours' lists in rank order leaves every
  // list sorted, and a list's lower part is filled before the node's own turn.
  r.adj.resize(r.start[g.n]);
  std::vector<std::int64_t> fill(r.start.begin(), r.start.end() - 1);
  r.lower.assign(g.n, 0);
  for (int u = 0; u < g.n; ++u) {
    const int node = by_name[u];
    r.lower[u] = static_cast<int>(fill[u] - r.start[u]);
    for (const int* p = g.begin(node); p != g.end(node); ++p) r.adj[fill[rank[*p]]++] = u;
  }
  return r;
}

// Nodes by (degree, rank): order[v] is v's position in ascending order. An
// edge's lower end in this order is its cheap end: its list is the shorter.
std::vector<int> degree_order(const ranked_graph& g) {
  int max_degree = 0;
  for (int v = 0; v < g.n; ++v) max_degree = std::max(max_degree, g.degree(v));
  std::vector<int> first(max_degree + 2, 0), order(g.n);
  for (int v = 0; v < g.n; ++v) ++first[g.degree(v) + 1];
  for (int d = 0; d <= max_degree; ++d) first[d + 1] += first[d];
  for (int v = 0; v < g.n; ++v) order[v] = first[g.degree(v)]++;
  return order;
}

// ---------------------------------------------------------------------------
// Threads.

// Runs work(worker, begin, end) over [0, count) in small chunks handed out in
// ascending order to `threads` workers (the calling thread is worker 0), so
// that the expensive items, put first by the caller, are spread out.
template <class Work>
void share_out(int count, int threads, const Work& work) {
  constexpr int kChunk = 8;
  std::atomic<int> next{0};
  const auto run = [&](int worker) {
    for (int begin = next.fetch_add(kChunk); begin < count; begin = next.fetch_add(kChunk))
      work(worker, begin, std::min(count, begin + kChunk));
  };
  std::vector<std::thread> helpers;
  for (int worker = 1; worker < threads; ++worker) helpers.emplace_back(run, worker);
  run(0);
  for (std::thread& helper : helpers) helper.join();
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
// rows of `table` (diamonds on a chord, cycles on a diagonal).
void add_bucket_pairs(census_tally* noninduced, const int (&table)[3][3], const std::int64_t (&count)[3]) {
  for (int i = 0; i < 3; ++i) {
    noninduced[table[i][i]] += choose2(count[i]);
    for (int j = i + 1; j < 3; ++j) noninduced[table[i][j]] += static_cast<census_tally>(count[i]) * count[j];
  }
}

// ---------------------------------------------------------------------------
// Counts of neighbours below a given rank in one list, in constant time.
// A long list (a sixteenth of all nodes or more) is held as a bit set over the
// ranks with the count of set bits before each word. A shorter one gets
// blocks of a power of two ranks, about as many blocks as the list has
// entries, each with the position of its first entry; queries in ascending
// rank order then move a cursor forward.

class rank_index {
 public:
  void build(const int* list, int size, int n) {
    list_ = list;
    size_ = size;
    dense_ = n > 0 && size >= n / 64;
    if (dense_) {
      const int words = n / 64 + 1;
      bits_.assign(words, 0);
      before_.resize(words);
      for (int i = 0; i < size; ++i) bits_[list[i] >> 6] |= std::uint64_t{1} << (list[i] & 63);
      int count = 0;
      for (int w = 0; w < words; ++w) {
        before_[w] = count;
        count += std::popcount(bits_[w]);
      }
      return;
    }
    shift_ = 0;
    while ((static_cast<std::int64_t>(n) >> shift_) > std::max(size, 1)) ++shift_;
    const int blocks = static_cast<int>((static_cast<std::int64_t>(n) >> shift_) + 1);
    first_.assign(blocks + 1, 0);
    for (int i = 0; i < size; ++i) ++first_[(list[i] >> shift_) + 1];
    for (int b = 0; b < blocks; ++b) first_[b + 1] += first_[b];
    cursor_ = 0;
  }

  void restart() { cursor_ = 0; }

  // Entries of the list ranked below `rank`; `rank` must not fall below the
  // previous query's since the last restart.
  int below(int rank) {
    if (dense_) {
      const std::uint64_t word = bits_[rank >> 6];
      return before_[rank >> 6] + std::popcount(word & ((std::uint64_t{1} << (rank & 63)) - 1));
    }
    const int block = rank >> shift_;
    int at = std::max(cursor_, first_[block]);
    const int end = first_[block + 1];
    while (at < end && list_[at] < rank) ++at;
    return cursor_ = at;
  }

  // Whether `rank` is in the list, `position` being below(rank).
  bool holds(int position, int rank) const {
    if (dense_) return (bits_[rank >> 6] >> (rank & 63)) & 1;
    return position < size_ && list_[position] == rank;
  }

 private:
  const int* list_ = nullptr;
  int size_ = 0, shift_ = 0, cursor_ = 0;
  bool dense_ = false;
  std::vector<int> first_;
  std::vector<std::uint64_t> bits_;
  std::vector<int> before_;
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
  const ranked_graph& g;
  const int threads;
  const pattern_rows rows_of{rows()};
  tallies total;
  // 3-node paths by the centre's rank, triangles included: centre between
  // its ends, above both, below both.
  census_tally wedges_between = 0, wedges_above = 0, wedges_below = 0;
  std::vector<int> order;      // position in ascending (degree, rank) order
  std::vector<int> by_degree;  // nodes in descending (degree, rank) order

  census_counter(const ranked_graph& ranked, int thread_count)
      : g(ranked), threads(thread_count), order(degree_order(ranked)), by_degree(ranked.n) {
    for (int v = 0; v < g.n; ++v) by_degree[g.n - 1 - order[v]] = v;
  }

  // Per centre, from its numbers of lower and higher neighbours.
  void count_wedges_and_stars() {
    census_tally* noninduced = total.noninduced;
    for (int v = 0; v < g.n; ++v) {
      const census_tally below = g.lower[v], above = g.degree(v) - g.lower[v];
      wedges_between += below * above;
      wedges_above += choose2(below);
      wedges_below += choose2(above);
      noninduced[17] += choose3(above);
      noninduced[18] += below * choose2(above);
      noninduced[19] += choose2(below) * above;
      noninduced[20] += choose3(below);
    }
  }

  // One worker's state in the edge pass.
  struct edge_worker {
    tallies sums;
    rank_index index;
    std::vector<char> in_clique_set;  // by node: a common neighbour taken for 4-cliques
    std::vector<int> clique_set;
    std::vector<int> shared;  // common neighbours, by position in the lower end's list
  };

  // Every edge once, from its higher end in (degree, rank) order: the lower
  // end's list is run through against a rank index of the higher end's list.
  // That gives, per edge, the triangles on it (with each corner's position in
  // the others' lists, for the paws), its common neighbours by rank bucket
  // (diamonds), and the 3-edge paths it is the middle of (paths); the
  // triangles' common neighbours further up the order give the 4-cliques.
  void count_edges() {
    // Neighbours above in (degree, rank) order, for the 4-cliques.
    std::vector<std::int64_t> up_start(g.n + 1, 0);
    for (int v = 0; v < g.n; ++v) {
      int up = 0;
      for (const int* p = g.list(v); p != g.list(v + 1); ++p) up += order[*p] > order[v];
      up_start[v + 1] = up_start[v] + up;
    }
    std::vector<int> up_adj(up_start[g.n]);
    for (int v = 0; v < g.n; ++v) {
      std::int64_t at = up_start[v];
      for (const int* p = g.list(v); p != g.list(v + 1); ++p)
        if (order[*p] > order[v]) up_adj[at++] = *p;
    }
    std::vector<edge_worker> workers(threads);
    share_out(g.n, threads, [&](int worker, int begin, int end) {
      edge_worker& w = workers[worker];
      if (w.in_clique_set.empty()) {
        w.in_clique_set.assign(g.n, 0);
        w.shared.resize(g.n);
      }
      for (int k = begin; k < end; ++k) {
        const int x = by_degree[k];
        const int* xs = g.list(x);
        w.index.build(xs, g.degree(x), g.n);
        for (int q = 0; q < g.degree(x); ++q)
          if (order[xs[q]] < order[x]) count_edge(w, x, xs[q], q, up_start, up_adj);
      }
    });
    for (const edge_worker& w : workers) total.add(w.sums);
  }

  // The edge x-y, y the lower end in (degree, rank) order, at position qx of
  // x's list; w.index indexes x's list.
  void count_edge(edge_worker& w, int x, int y, int qx, const std::vector<std::int64_t>& up_start,
                  const std::vector<int>& up_adj) {
    const int* ys = g.list(y);
    const int dx = g.degree(x), dy = g.degree(y);
    const int qy = static_cast<int>(std::lower_bound(ys, ys + dy, x) - ys);
    // The rank intervals below both ends, between them, above both, as
    // position ranges of each list (the other end left out).
    int xb[3], xe[3], yb[3], ye[3];
    const auto intervals = [](int* b, int* e, int lower, int other, int degree, bool own_is_lower) {
      if (own_is_lower) {
        b[0] = 0, e[0] = lower, b[1] = lower, e[1] = other, b[2] = other + 1, e[2] = degree;
      } else {
        b[0] = 0, e[0] = other, b[1] = other + 1, e[1] = lower, b[2] = lower, e[2] = degree;
      }
    };
    const bool x_lower = x < y;
    intervals(xb, xe, g.lower[x], qx, dx, x_lower);
    intervals(yb, ye, g.lower[y], qy, dy, !x_lower);

    census_tally* noninduced = w.sums.noninduced;
    // Per interval: the common neighbours, the sums of their positions in
    // x's and y's lists, and the ordered pairs of outer ends (below).
    std::int64_t common[3] = {}, at_x[3] = {}, at_y[3] = {}, ordered[3] = {};
    w.index.restart();
    int found = 0;
    for (int i = 0; i < 3; ++i) {
      const int found_before = found;
      std::int64_t sum_x = 0, sum_y = 0, pairs = 0;
      for (int j = yb[i]; j < ye[i]; ++j) {
        const int s = ys[j];
        const int t = w.index.below(s);
        const int shared = w.index.holds(t, s);
        // Pairs of the middle edge's outer ends in one interval with the
        // end on the lower-ranked middle node ranked below the other.
        pairs += x_lower ? t - xb[i] : xe[i] - t - shared;
        sum_x += t & -shared;
        sum_y += j & -shared;
        w.shared[found] = j;
        found += shared;
      }
      common[i] = found - found_before;
      at_x[i] = sum_x;
      at_y[i] = sum_y;
      ordered[i] = pairs;
    }
    w.sums.triangle_edges += common[0] + common[1] + common[2];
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
    const int* ab = x_lower ? xb : yb;
    const int* ae = x_lower ? xe : ye;
    const int* db = x_lower ? yb : xb;
    const int* de = x_lower ? ye : xe;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        const census_tally pairs = static_cast<census_tally>(ae[i] - ab[i]) * (de[j] - db[j]);
        if (i != j) {
          noninduced[rows_of.path[i][j][0]] += pairs;
        } else {
          noninduced[rows_of.path[i][i][0]] += ordered[i];
          noninduced[rows_of.path[i][i][1]] += pairs - ordered[i] - common[i];
        }
      }

    // 4-cliques whose two lowest nodes in (degree, rank) order are y and x:
    // the joined pairs among the common neighbours above x, each pair seen
    // from its lower member.
    w.clique_set.clear();
    for (int k = 0; k < found; ++k) {
      const int z = ys[w.shared[k]];
      if (order[z] > order[x]) {
        w.clique_set.push_back(z);
        w.in_clique_set[z] = 1;
      }
    }
    std::int64_t cliques = 0;
    for (int z : w.clique_set)
      for (std::int64_t k = up_start[z]; k < up_start[z + 1]; ++k) cliques += w.in_clique_set[up_adj[k]];
    for (int z : w.clique_set) w.in_clique_set[z] = 0;
    noninduced[42] += cliques;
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
      constant[k] = k == place ? g.lower[h] : is_q ? 0 : at_p;
    }
    // Tails in each rank interval cut by the three, the triangle left out.
    const std::int64_t tail_q[4] = {times_q[0], times_q[1] - times_q[0], times_q[2] - times_q[1], -times_q[2]};
    const std::int64_t tail_c[4] = {constant[0], constant[1] - constant[0] - (place != 0),
                                    constant[2] - constant[1] - (place != 1),
                                    g.degree(h) - constant[2] - (place != 2)};
    for (int k = 0; k < 4; ++k)
      noninduced[rows_of.paw[k][place]] += static_cast<census_tally>(tail_q[k]) * q_positions + static_cast<census_tally>(tail_c[k]) * count;
  }

  // 4-cycles, once each: from the cycle's first node x in (degree
  // descending, rank) order, wedges x-a-y with a and y later in that order;
  // per opposite node y, the centres a are bucketed by rank against x and y.
  void count_cycles() {
    // Lists in (degree descending, rank) order, nodes named by their
    // position in it. Appending each node to its neighbours' lists in that
    // order leaves every list sorted.
    std::vector<int> position(g.n);
    for (int p = 0; p < g.n; ++p) position[by_degree[p]] = p;
    std::vector<std::int64_t> ostart(g.n + 1, 0);
    for (int p = 0; p < g.n; ++p) ostart[p + 1] = ostart[p] + g.degree(by_degree[p]);
    std::vector<int> oadj(ostart[g.n]);
    {
      std::vector<std::int64_t> fill(ostart.begin(), ostart.end() - 1);
      for (int p = 0; p < g.n; ++p) {
        const int v = by_degree[p];
        for (const int* a = g.list(v); a != g.list(v + 1); ++a) oadj[fill[position[*a]]++] = p;
      }
    }
    struct cycle_worker {
      tallies sums;
      std::vector<std::array<int, 3>> centres;
      std::vector<int> touched;
    };
    std::vector<cycle_worker> workers(threads);
    share_out(g.n, threads, [&](int worker, int begin, int end) {
      cycle_worker& w = workers[worker];
      if (w.centres.empty()) w.centres.assign(g.n, {0, 0, 0});
      for (int x = begin; x < end; ++x) {
        const int rx = by_degree[x];
        const int* first = std::upper_bound(oadj.data() + ostart[x], oadj.data() + ostart[x + 1], x);
        for (const int* pa = first; pa != oadj.data() + ostart[x + 1]; ++pa) {
          const int a = *pa, ra = by_degree[a];
          for (const int* py = oadj.data() + ostart[a + 1]; py != oadj.data() + ostart[a] && *(py - 1) > x;) {
            const int y = *--py, ry = by_degree[y];
            auto& c = w.centres[y];
            if (c[0] + c[1] + c[2] == 0) w.touched.push_back(y);
            const int lo = std::min(rx, ry), hi = std::max(rx, ry);
            ++c[ra < lo ? kBelow : ra < hi ? kBetween : kAbove];
          }
        }
        for (int y : w.touched) {
          auto& c = w.centres[y];
          const std::int64_t counts[3] = {c[0], c[1], c[2]};
          add_bucket_pairs(w.sums.noninduced, rows_of.cycle, counts);
          c = {0, 0, 0};
        }
        w.touched.clear();
      }
    });
    for (const cycle_worker& w : workers) total.add(w.sums);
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
  const auto done = [&](const char* pass) {
    if (run.pass_done != nullptr) run.pass_done(pass, run.context);
  };
  const int threads = run.threads > 0 ? run.threads : census_threads();
  const ranked_graph ranked = rank_graph(g, by_name);
  census_counter counter(ranked, threads);
  done("ranks");
  counter.count_wedges_and_stars();
  done("wedges and stars");
  counter.count_edges();
  done("edges: triangles, paws, diamonds, paths, 4-cliques");
  counter.count_cycles();
  done("4-cycles");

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
