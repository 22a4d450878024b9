// The census walk. Every instance is reached by several walks; for each shape
// only the labels listed below select a row, and exactly one walk of every
// instance carries a listed label.
#include "census/walk.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "census/order.h"
#include "common/output.h"

namespace {

// Adjacency bit rows: bit j of row i is set when i and j are joined or i == j.
class adjacency_bits {
 public:
  explicit adjacency_bits(const census_graph& g) : row_bytes_(g.n / 8 + 1) {
    bits_ = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(g.n) * row_bytes_ + 1, 1));
    if (bits_ == nullptr) {
      std::perror("calloc");
      ExitWith(1);
    }
    for (int i = 0; i < g.n; ++i) {
      set(i, i);
      for (const int* p = g.begin(i); p != g.end(i); ++p) set(i, *p);
    }
  }
  ~adjacency_bits() { std::free(bits_); }
  adjacency_bits(const adjacency_bits&) = delete;
  adjacency_bits& operator=(const adjacency_bits&) = delete;

  bool test(int i, int j) const { return bits_[static_cast<size_t>(i) * row_bytes_ + j / 8] >> (j % 8) & 1; }

 private:
  void set(int i, int j) { bits_[static_cast<size_t>(i) * row_bytes_ + j / 8] |= 1 << (j % 8); }
  size_t row_bytes_;
  unsigned char* bits_;
};

}  // namespace

bool census_walk(const census_graph& g, census_table& table, invalid_instance& invalid) {
  table.fill(0);
  const std::vector<int> key = name_keys(g);
  const adjacency_bits adj(g);
  auto fail = [&](int size, int w1, int w2, int w3, int w4) {
    invalid.size = size;
    invalid.nodes[0] = w1;
    invalid.nodes[1] = w2;
    invalid.nodes[2] = w3;
    invalid.nodes[3] = w4;
    return false;
  };
  auto add = [&](int row) {
    if (row != 0) ++table[row - 1];
  };

  for (int w1 = 0; w1 < g.n; ++w1)
    for (const int* p2 = g.begin(w1); p2 != g.end(w1); ++p2) {
      const int w2 = *p2;
      for (const int* p3 = g.begin(w2); p3 != g.end(w2); ++p3) {
        const int w3 = *p3;
        if (w3 == w1) continue;
        const int label3 = order_label(key[w1], key[w2], key[w3]);
        if (label3 == 0) return fail(3, w1, w2, w3, 0);
        const bool closed = adj.test(w1, w3);
        if (!closed) {
          add(listed_row(kPath3Labels, 1, label3));
          // Stars with w2 as centre: w4 must be joined to neither leaf.
          if (g.degree(w2) >= 3)
            for (const int* p4 = g.begin(w2); p4 != g.end(w2); ++p4) {
              const int w4 = *p4;
              if (adj.test(w4, w1) || adj.test(w4, w3)) continue;
              const int label = order_label(key[w1], key[w2], key[w3], key[w4]);
              if (label == 0) return fail(4, w1, w2, w3, w4);
              add(listed_row(kStarLabels, 17, label));
            }
        } else {
          add(label3 == kTriangleLabel ? 4 : 0);
        }
        for (const int* p4 = g.begin(w3); p4 != g.end(w3); ++p4) {
          const int w4 = *p4;
          if (w4 == w1 || w4 == w2) continue;
          const int label = order_label(key[w1], key[w2], key[w3], key[w4]);
          if (label == 0) return fail(4, w1, w2, w3, w4);
          const bool a13 = closed, a14 = adj.test(w1, w4), a24 = adj.test(w2, w4);
          const int edges = 3 + a13 + a14 + a24;
          if (edges == 3) {
            add(listed_row(kPathLabels, 5, label));
          } else if (edges == 4) {
            // One extra edge: w2-w4 makes a paw with hub w2 (tail w1), the
            // only paw visit that counts; w1-w3 makes a paw with hub w3,
            // counted from its other visits; w1-w4 closes a cycle.
            if (a24) add(listed_row(kPawLabels, 24, label));
            else if (a14) add(listed_row(kCycleLabels, 21, label));
          } else if (edges == 5) {
            if (a13 && !a24) add(listed_row(kDiamondLabels, 36, label));
          } else {
            add(label == kCliqueLabel ? 42 : 0);
          }
        }
      }
    }
  return true;
}
