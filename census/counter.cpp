// The combinatorial census counter: load -> ranks -> non-induced counts ->
// peel -> table.
#include "census/counter.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>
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
  std::vector<int> start;  // n + 1
  std::vector<int> adj;    // neighbour ranks, ascending within each list
  std::vector<int> twin;   // index of the same edge in the other end's list
  std::vector<int> lower;  // number of neighbours of lower rank

  int degree(int v) const { return start[v + 1] - start[v]; }
};

ranked_graph rank_graph(const census_graph& g, const std::vector<int>& by_name) {
  ranked_graph r;
  r.n = g.n;
  std::vector<int> rank(g.n);
  for (int pos = 0; pos < g.n; ++pos) rank[by_name[pos]] = pos;
  r.start.assign(g.n + 1, 0);
  for (int v = 0; v < g.n; ++v) r.start[v + 1] = r.start[v] + g.degree(by_name[v]);
  // Appending each node to its neighbours' lists in rank order leaves every
  // list sorted.
  r.adj.resize(r.start[g.n]);
  std::vector<int> fill(r.start.begin(), r.start.end() - 1);
  for (int u = 0; u < g.n; ++u) {
    const int node = by_name[u];
    for (const int* p = g.begin(node); p != g.end(node); ++p) r.adj[fill[rank[*p]]++] = u;
  }
  // Lower neighbours of v appear in ascending order of their own rank, so
  // walking the sources in ascending order fills v's lower part in order.
  r.twin.resize(r.adj.size());
  std::vector<int> seen(g.n, 0);
  for (int u = 0; u < g.n; ++u)
    for (int e = r.start[u]; e < r.start[u + 1]; ++e) {
      const int v = r.adj[e];
      if (v < u) continue;
      const int back = r.start[v] + seen[v]++;
      r.twin[e] = back;
      r.twin[back] = e;
    }
  r.lower = seen;
  return r;
}

// ---------------------------------------------------------------------------
// Non-induced counts.

struct census_counter {
  const ranked_graph& g;
  const row_graphs& shapes = rows();
  census_tally noninduced[kCensusRows + 1] = {};  // by row, 5..42
  census_tally triangles = 0;
  // 3-node paths by the centre's rank, triangles included: centre between
  // its ends, above both, below both.
  census_tally wedges_between = 0, wedges_above = 0, wedges_below = 0;
  // Per edge, by the entry in its lower end's list: the third nodes of the
  // triangles on it, below both ends, between them, above both.
  std::vector<std::array<int, 3>> common;
  // Orientation towards higher degree: each node's neighbours that come
  // earlier in (degree descending, rank) order, as entries of `g.adj`.
  std::vector<int> out_start, out_entry, out_node;
  std::vector<int> order_pos;  // position in (degree descending, rank) order

  explicit census_counter(const ranked_graph& ranked) : g(ranked), common(ranked.adj.size()) {
    std::vector<int> by_degree(g.n);
    std::iota(by_degree.begin(), by_degree.end(), 0);
    std::sort(by_degree.begin(), by_degree.end(), [&](int a, int b) {
      return g.degree(a) != g.degree(b) ? g.degree(a) > g.degree(b) : a < b;
    });
    order_pos.resize(g.n);
    for (int i = 0; i < g.n; ++i) order_pos[by_degree[i]] = i;
    out_start.assign(g.n + 1, 0);
    for (int v = 0; v < g.n; ++v) {
      out_start[v + 1] = out_start[v];
      for (int e = g.start[v]; e < g.start[v + 1]; ++e)
        if (order_pos[g.adj[e]] < order_pos[v]) {
          out_entry.push_back(e);
          out_node.push_back(g.adj[e]);
          ++out_start[v + 1];
        }
    }
  }

  // Per centre, from its numbers of lower and higher neighbours.
  void count_wedges_and_stars() {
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

  // Lists every triangle once, along the orientation towards higher degree,
  // records it on its three edges, and counts the paws built on it (a tail
  // joined to one of its nodes, the hub) and the 4-cliques.
  void count_triangles_paws_and_cliques() {
    int paw_rows[4][3];  // by tail interval among the triangle's ranks, hub's index in it
    for (int tail = 0; tail < 4; ++tail)
      for (int hub = 0; hub < 3; ++hub) {
        // Triangle nodes 0..2 ranked 1, 3, 5 with the hub moved to node 0,
        // which takes the tail edge; the tail ranks in interval `tail`.
        static constexpr int edges[][2] = {{0, 1}, {0, 2}, {1, 2}, {3, 0}};
        int ranks[4] = {1, 3, 5, 2 * tail};
        std::swap(ranks[0], ranks[hub]);
        paw_rows[tail][hub] = shapes.row_of(ranks, edges, 4);
      }
    // mark[w]: the entry u -> w while u's out-list is marked; third[w]: the
    // stamp of the edge u-v whose triangles have w as third node.
    std::vector<int> mark(g.n, -1), third(g.n, 0), thirds;
    int stamp = 0;
    for (int u = 0; u < g.n; ++u) {
      for (int i = out_start[u]; i < out_start[u + 1]; ++i) mark[out_node[i]] = out_entry[i];
      for (int i = out_start[u]; i < out_start[u + 1]; ++i) {
        const int v = out_node[i];
        ++stamp;
        thirds.clear();
        for (int j = out_start[v]; j < out_start[v + 1]; ++j) {
          const int w = out_node[j];
          if (mark[w] < 0) continue;
          on_triangle(u, v, w, out_entry[i], mark[w], out_entry[j], paw_rows);
          third[w] = stamp;
          thirds.push_back(w);
        }
        // A 4-clique u, v, w, x: x closes two triangles on u-v, with w and
        // x joined along the orientation. Each clique is found once.
        for (int w : thirds)
          for (int k = out_start[w]; k < out_start[w + 1]; ++k) noninduced[42] += third[out_node[k]] == stamp;
      }
      for (int i = out_start[u]; i < out_start[u + 1]; ++i) mark[out_node[i]] = -1;
    }
  }

  void on_triangle(int u, int v, int w, int uv, int uw, int vw, const int (*paw_rows)[3]) {
    ++triangles;
    // entry[i][j]: the entry of node t[i] -> t[j], nodes sorted by rank.
    int t[3] = {u, v, w};
    int entry[3][3] = {};
    entry[0][1] = uv, entry[1][0] = g.twin[uv];
    entry[0][2] = uw, entry[2][0] = g.twin[uw];
    entry[1][2] = vw, entry[2][1] = g.twin[vw];
    for (int a = 0; a < 3; ++a)  // sort the three by rank, carrying the entries along
      for (int b = a + 1; b < 3; ++b)
        if (t[b] < t[a]) {
          std::swap(t[a], t[b]);
          for (int k = 0; k < 3; ++k) std::swap(entry[a][k], entry[b][k]);
          for (int k = 0; k < 3; ++k) std::swap(entry[k][a], entry[k][b]);
        }
    ++common[entry[0][1]][kAbove];
    ++common[entry[0][2]][kBetween];
    ++common[entry[1][2]][kBelow];
    for (int hub = 0; hub < 3; ++hub) {
      const int h = t[hub];
      int below[3];  // neighbours of h ranked below each triangle node
      for (int k = 0; k < 3; ++k) below[k] = k == hub ? g.lower[h] : entry[hub][k] - g.start[h];
      const int tails[4] = {below[0], below[1] - below[0] - (hub != 0), below[2] - below[1] - (hub != 1),
                                  g.degree(h) - below[2] - (hub != 2)};
      for (int k = 0; k < 4; ++k) noninduced[paw_rows[k][hub]] += tails[k];
    }
  }

  // Diamonds: two common neighbours of a chord edge, placed by the buckets.
  void count_diamonds() {
    int diamond_rows[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = i; j < 3; ++j) {
        // Chord 0-3, the two common neighbours 1 and 2 joined to both ends.
        static constexpr int edges[][2] = {{0, 3}, {0, 1}, {0, 2}, {3, 1}, {3, 2}};
        const int ranks[4] = {10, kSample[i], kSample[j] + (i == j), 20};
        diamond_rows[i][j] = shapes.row_of(ranks, edges, 5);
      }
    for (int b = 0; b < g.n; ++b)
      for (int e = g.start[b] + g.lower[b]; e < g.start[b + 1]; ++e) {
        const auto& c = common[e];
        for (int i = 0; i < 3; ++i) {
          noninduced[diamond_rows[i][i]] += choose2(c[i]);
          for (int j = i + 1; j < 3; ++j) noninduced[diamond_rows[i][j]] += static_cast<census_tally>(c[i]) * c[j];
        }
      }
  }

  // 3-edge paths a-b-c-d, once per middle edge b-c with b below c.
  void count_paths() {
    int path_rows[3][3][2];  // bucket of a, bucket of d, whether a ranks above d
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        for (int above = 0; above < 2; ++above) {
          static constexpr int edges[][2] = {{0, 1}, {1, 2}, {2, 3}};
          const int ranks[4] = {kSample[i], 10, 20, kSample[j] + (i == j ? (above ? -1 : 1) : 0)};
          path_rows[i][j][above] = shapes.row_of(ranks, edges, 3);
        }
    for (int b = 0; b < g.n; ++b)
      for (int e = g.start[b] + g.lower[b]; e < g.start[b + 1]; ++e) {
        const int c = g.adj[e], back = g.twin[e];
        // The three rank intervals of b's list (a) and c's list (d), b and c left out.
        const int a_begin[3] = {g.start[b], g.start[b] + g.lower[b], e + 1};
        const int a_end[3] = {g.start[b] + g.lower[b], e, g.start[b + 1]};
        const int d_begin[3] = {g.start[c], back + 1, g.start[c] + g.lower[c]};
        const int d_end[3] = {back, g.start[c] + g.lower[c], g.start[c + 1]};
        for (int i = 0; i < 3; ++i)
          for (int j = 0; j < 3; ++j) {
            const census_tally pairs = static_cast<census_tally>(a_end[i] - a_begin[i]) * (d_end[j] - d_begin[j]);
            if (pairs == 0) continue;
            if (i != j) {
              noninduced[path_rows[i][j][0]] += pairs;
              continue;
            }
            const census_tally a_below_d = pairs_in_order(a_begin[i], a_end[i], d_begin[j], d_end[j]);
            noninduced[path_rows[i][i][0]] += a_below_d;
            noninduced[path_rows[i][i][1]] += pairs - a_below_d - common[e][i];
          }
      }
  }

  // Pairs (a, d) from two sorted runs of g.adj with a < d. Each member of
  // the shorter run is placed in the longer by galloping forward from the
  // previous place, so a hub next to a small node costs little.
  long long pairs_in_order(int a_begin, int a_end, int d_begin, int d_end) const {
    const int* a0 = g.adj.data() + a_begin;
    const int* a1 = g.adj.data() + a_end;
    const int* d0 = g.adj.data() + d_begin;
    const int* d1 = g.adj.data() + d_end;
    long long below = 0;
    if (a1 - a0 <= d1 - d0) {
      const int* at = d0;  // first d above the current a
      for (const int* a = a0; a != a1; ++a) {
        at = gallop(at, d1, [&](int d) { return d <= *a; });
        below += d1 - at;
      }
    } else {
      const int* at = a0;  // first a not below the current d
      for (const int* d = d0; d != d1; ++d) {
        at = gallop(at, a1, [&](int a) { return a < *d; });
        below += at - a0;
      }
    }
    return below;
  }

  // First position in [from, to) where `before` turns false, given that it
  // is true on a prefix: steps of doubling size, then a binary search.
  template <class Before>
  static const int* gallop(const int* from, const int* to, const Before& before) {
    std::ptrdiff_t step = 1;
    const int* lo = from;
    while (step <= to - lo && before(lo[step - 1])) {
      lo += step;
      step *= 2;
    }
    const int* hi = step <= to - lo ? lo + step : to;
    return std::partition_point(lo, hi, before);
  }

  // 4-cycles, once each: from the cycle's first node x in (degree
  // descending, rank) order, wedges x-a-y with a and y later in that order;
  // per opposite node y, the centres a are bucketed by rank against x and y.
  void count_cycles() {
    int cycle_rows[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = i; j < 3; ++j) {
        static constexpr int edges[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
        const int ranks[4] = {10, kSample[i], 20, kSample[j] + (i == j)};
        cycle_rows[i][j] = shapes.row_of(ranks, edges, 4);
      }
    // Lists in (degree descending, rank) order, nodes named by that order.
    std::vector<int> by_order(g.n);
    for (int v = 0; v < g.n; ++v) by_order[order_pos[v]] = v;
    // Appending each node to its neighbours' lists in that order leaves
    // every list sorted.
    std::vector<int> ostart(g.n + 1, 0), oadj(g.adj.size());
    for (int p = 0; p < g.n; ++p) ostart[p + 1] = ostart[p] + g.degree(by_order[p]);
    std::vector<int> fill(ostart.begin(), ostart.end() - 1);
    for (int p = 0; p < g.n; ++p) {
      const int v = by_order[p];
      for (int e = g.start[v]; e < g.start[v + 1]; ++e) oadj[fill[order_pos[g.adj[e]]]++] = p;
    }
    std::vector<std::array<int, 3>> centres(g.n, {0, 0, 0});
    std::vector<int> touched;
    for (int x = 0; x < g.n; ++x) {
      const int rx = by_order[x];
      const int* first = std::upper_bound(oadj.data() + ostart[x], oadj.data() + ostart[x + 1], x);
      for (const int* pa = first; pa != oadj.data() + ostart[x + 1]; ++pa) {
        const int a = *pa, ra = by_order[a];
        for (const int* py = oadj.data() + ostart[a + 1]; py != oadj.data() + ostart[a] && *(py - 1) > x;) {
          const int y = *--py, ry = by_order[y];
          auto& c = centres[y];
          if (c[0] + c[1] + c[2] == 0) touched.push_back(y);
          const int lo = std::min(rx, ry), hi = std::max(rx, ry);
          ++c[ra < lo ? kBelow : ra < hi ? kBetween : kAbove];
        }
      }
      for (int y : touched) {
        auto& c = centres[y];
        for (int i = 0; i < 3; ++i) {
          noninduced[cycle_rows[i][i]] += choose2(c[i]);
          for (int j = i + 1; j < 3; ++j) noninduced[cycle_rows[i][j]] += static_cast<census_tally>(c[i]) * c[j];
        }
        c = {0, 0, 0};
      }
      touched.clear();
    }
  }
};

}  // namespace

long long table_entry(census_tally count) {
  if (count > std::numeric_limits<long long>::max()) die("Count beyond the 64-bit range");
  return static_cast<long long>(count);
}

census_table census_count(const census_graph& g, const std::vector<int>& by_name) {
  return census_count(g, by_name, census_run{});
}

census_table census_count(const census_graph& g, const std::vector<int>& by_name, const census_run& run) {
  const auto done = [&](const char* pass) {
    if (run.pass_done != nullptr) run.pass_done(pass, run.context);
  };
  const ranked_graph ranked = rank_graph(g, by_name);
  census_counter counter(ranked);
  done("ranks");
  counter.count_wedges_and_stars();
  done("wedges and stars");
  counter.count_triangles_paws_and_cliques();
  done("triangles, paws, 4-cliques");
  counter.count_diamonds();
  done("diamonds");
  counter.count_paths();
  done("3-edge paths");
  counter.count_cycles();
  done("4-cycles");

  // Every triangle holds one 3-node path of each centre rank.
  census_table table{};
  const census_tally t = counter.triangles;
  table[0] = table_entry(counter.wedges_between - t);
  table[1] = table_entry(counter.wedges_above - t);
  table[2] = table_entry(counter.wedges_below - t);
  table[3] = table_entry(t);

  // An induced instance of a denser row holds one copy of every row whose
  // labelled graph its own contains.
  const row_graphs& shapes = rows();
  census_tally induced[kCensusRows + 1] = {};
  for (int r : shapes.rows_densest_first) {
    induced[r] = counter.noninduced[r];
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
