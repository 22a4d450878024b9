// Double-edge swaps over a flat edge array, with an open-addressing set of
// the present edges so that the repeated-edge test costs one probe sequence
// rather than a walk along a neighbour list.
#include "census/rewire.h"

#include <algorithm>
#include <bit>

namespace {

uint64_t splitmix64(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// The undirected edges present, keyed by (smaller node, larger node) in one
// 64-bit word. Linear probing at most a quarter full, so that most probe runs
// end at their first slot; removal shifts the rest of the probe run back, so
// no tombstones pile up over millions of swaps.
class edge_set {
 public:
  explicit edge_set(size_t edges) {
    size_t capacity = 16;
    while (capacity < 4 * edges) capacity *= 2;
    slots_.assign(capacity, kEmpty);
    mask_ = capacity - 1;
    shift_ = 64 - std::countr_zero(capacity);
  }

  // The smaller of the two readings of the pair: one comparison, no branch
  // that a random stream of edges would mispredict.
  static uint64_t key(int a, int b) {
    const uint64_t ab = static_cast<uint64_t>(a) << 32 | static_cast<uint32_t>(b);
    const uint64_t ba = static_cast<uint64_t>(b) << 32 | static_cast<uint32_t>(a);
    return ab < ba ? ab : ba;
  }

  // Starts loading the slot where the search for `k` begins.
  void prefetch(uint64_t k) const { __builtin_prefetch(&slots_[home(k)]); }

  // The slot holding `k`, or the empty slot that ends its probe run, where
  // `k` would go.
  size_t find(uint64_t k) const {
    size_t i = home(k);
    while (slots_[i] != k && slots_[i] != kEmpty) i = (i + 1) & mask_;
    return i;
  }
  bool holds(size_t slot, uint64_t k) const { return slots_[slot] == k; }
  // `slot` must be the empty slot find(k) gave, with no insertion since.
  void fill(size_t slot, uint64_t k) { slots_[slot] = k; }

  void insert(uint64_t k) { fill(find(k), k); }

  // `k` must be present.
  void erase(uint64_t k) {
    size_t hole = home(k);
    while (slots_[hole] != k) hole = (hole + 1) & mask_;
    for (size_t j = (hole + 1) & mask_; slots_[j] != kEmpty; j = (j + 1) & mask_) {
      // An entry may fill the hole when its home does not lie cyclically in
      // (hole, j]: it would then be unreachable past the hole.
      const size_t h = home(slots_[j]);
      const bool stays = hole <= j ? (hole < h && h <= j) : (hole < h || h <= j);
      if (!stays) {
        slots_[hole] = slots_[j];
        hole = j;
      }
    }
    slots_[hole] = kEmpty;
  }

 private:
  static constexpr uint64_t kEmpty = ~0ULL;  // no key: node indices fit in 31 bits
  size_t home(uint64_t k) const { return static_cast<size_t>((k * 0x9e3779b97f4a7c15ULL) >> shift_); }

  std::vector<uint64_t> slots_;
  size_t mask_ = 0;
  int shift_ = 0;
};

}  // namespace

shuffle_random::shuffle_random(uint64_t seed) {
  for (uint64_t& word : s_) word = splitmix64(seed);
}

uint64_t shuffle_random::next() {
  const uint64_t result = std::rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = std::rotl(s_[3], 45);
  return result;
}

uint32_t shuffle_random::below(uint32_t bound) {
  uint64_t product = (next() >> 32) * bound;
  uint32_t low = static_cast<uint32_t>(product);
  if (low < bound) {
    // 2^32 mod bound of the low products would favour some results.
    const uint32_t threshold = (0U - bound) % bound;
    while (low < threshold) {
      product = (next() >> 32) * bound;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<uint32_t>(product >> 32);
}

std::vector<graph_edge> simple_edges(const census_graph& g) {
  std::vector<graph_edge> edges;
  edges.reserve(g.nbr_list.size() / 2);
  for (int u = 0; u < g.n; ++u)
    for (const int* v = g.begin(u); v != g.end(u); ++v)
      if (u < *v) edges.push_back({u, *v});
  sort_edges(edges);
  return edges;
}

void sort_edges(std::vector<graph_edge>& edges) {
  for (graph_edge& e : edges)
    if (e.u > e.v) std::swap(e.u, e.v);
  std::sort(edges.begin(), edges.end(),
            [](const graph_edge& x, const graph_edge& y) { return x.u != y.u ? x.u < y.u : x.v < y.v; });
}

swap_counts rewire(std::vector<graph_edge>& edges, uint64_t attempts, shuffle_random& random) {
  swap_counts counts;
  counts.attempted = attempts;
  // With fewer than two edges every attempt picks one edge twice.
  if (edges.size() < 2) return counts;
  const uint32_t m = static_cast<uint32_t>(edges.size());
  edge_set present(edges.size());
  for (const graph_edge& e : edges) present.insert(edge_set::key(e.u, e.v));

  // The draws of each attempt are made in order (first edge, second edge,
  // orientation), but some attempts ahead of the one being made, so that the
  // edges they pick and the edge-set slots they will probe are already on
  // their way from memory: the edges and the set are far larger than the
  // cache, and every attempt touches them at random places.
  struct draw {
    uint32_t i, j;
    bool cross;
  };
  constexpr uint64_t kAhead = 16;
  draw ahead[kAhead];
  const auto make_draw = [&] {
    draw d;
    d.i = random.below(m);
    d.j = random.below(m);
    d.cross = (random.next() >> 63) != 0;
    __builtin_prefetch(&edges[d.i]);
    __builtin_prefetch(&edges[d.j]);
    return d;
  };
  for (uint64_t t = 0; t < std::min(attempts, kAhead); ++t) ahead[t] = make_draw();

  for (uint64_t t = 0; t < attempts; ++t) {
    const draw now = ahead[t % kAhead];
    if (t + kAhead < attempts) ahead[t % kAhead] = make_draw();
    if (t + kAhead / 2 < attempts) {
      const draw& soon = ahead[(t + kAhead / 2) % kAhead];
      const graph_edge first = edges[soon.i], second = edges[soon.j];
      present.prefetch(edge_set::key(first.u, soon.cross ? second.u : second.v));
      present.prefetch(edge_set::key(soon.cross ? second.v : second.u, first.v));
      present.prefetch(edge_set::key(first.u, first.v));
      present.prefetch(edge_set::key(second.u, second.v));
    }
    const uint32_t i = now.i, j = now.j;
    const bool cross = now.cross;
    if (i == j) continue;
    const int a = edges[i].u, b = edges[i].v;
    int c = edges[j].u, d = edges[j].v;
    // a-c and b-d is a-d and c-b with the second edge read the other way.
    if (cross) std::swap(c, d);
    if (a == d || c == b) continue;  // a self-loop
    // One probe run per new edge both tests for a repeated edge and finds
    // the slot it goes into.
    const uint64_t ad = edge_set::key(a, d), cb = edge_set::key(c, b);
    const size_t ad_slot = present.find(ad);
    if (present.holds(ad_slot, ad)) continue;  // a repeated edge
    size_t cb_slot = present.find(cb);
    if (present.holds(cb_slot, cb)) continue;
    present.fill(ad_slot, ad);
    if (cb_slot == ad_slot) cb_slot = present.find(cb);  // both runs ended there
    present.fill(cb_slot, cb);
    present.erase(edge_set::key(a, b));
    present.erase(edge_set::key(c, d));
    edges[i] = {a, d};
    edges[j] = {c, b};
    ++counts.accepted;
  }
  return counts;
}
