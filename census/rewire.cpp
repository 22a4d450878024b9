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
// 64-bit word. Linear probing at most half full; removal shifts the rest of
// the probe run back, so no tombstones pile up over millions of swaps.
class edge_set {
 public:
  explicit edge_set(size_t edges) {
    size_t capacity = 16;
    while (capacity < 2 * edges) capacity *= 2;
    slots_.assign(capacity, kEmpty);
    mask_ = capacity - 1;
    shift_ = 64 - std::countr_zero(capacity);
  }

  static uint64_t key(int a, int b) {
    const uint64_t lo = static_cast<uint32_t>(std::min(a, b)), hi = static_cast<uint32_t>(std::max(a, b));
    return lo << 32 | hi;
  }

  bool contains(uint64_t k) const {
    for (size_t i = home(k);; i = (i + 1) & mask_) {
      if (slots_[i] == k) return true;
      if (slots_[i] == kEmpty) return false;
    }
  }

  void insert(uint64_t k) {
    size_t i = home(k);
    while (slots_[i] != kEmpty) i = (i + 1) & mask_;
    slots_[i] = k;
  }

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

  for (uint64_t t = 0; t < attempts; ++t) {
    const uint32_t i = random.below(m);
    const uint32_t j = random.below(m);
    const bool cross = (random.next() >> 63) != 0;
    if (i == j) continue;
    const int a = edges[i].u, b = edges[i].v;
    int c = edges[j].u, d = edges[j].v;
    // a-c and b-d is a-d and c-b with the second edge read the other way.
    if (cross) std::swap(c, d);
    if (a == d || c == b) continue;  // a self-loop
    const uint64_t ad = edge_set::key(a, d), cb = edge_set::key(c, b);
    if (present.contains(ad) || present.contains(cb)) continue;  // a repeated edge
    present.erase(edge_set::key(a, b));
    present.erase(edge_set::key(c, d));
    present.insert(ad);
    present.insert(cb);
    edges[i] = {a, d};
    edges[j] = {c, b};
    ++counts.accepted;
  }
  return counts;
}
