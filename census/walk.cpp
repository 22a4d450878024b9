// The census walk. Every instance is reached by several walks; for each shape
// only the labels listed below select a row, and exactly one walk of every
// instance carries a listed label.
#include "census/walk.h"

#include <vector>

#include "census/meetings.h"
#include "census/order.h"

namespace {

// Adjacency to a node, by marks: after mark(u), test(v) tells whether v is
// joined to u, until the next mark. Marking costs u's degree, which the walk
// spends anyway going through u's neighbours; memory stays linear in n.
class neighbour_marks {
 public:
  explicit neighbour_marks(const census_graph& g) : g_(g), owner_(g.n, -1) {}
  void mark(int u) {
    for (const int* p = g_.begin(u); p != g_.end(u); ++p) owner_[*p] = u;
    marked_ = u;
  }
  bool test(int v) const { return owner_[v] == marked_; }

 private:
  const census_graph& g_;
  std::vector<int> owner_;
  int marked_ = -1;
};

}  // namespace

bool census_walk(const census_graph& g, census_table& table, invalid_instance& invalid) {
  table.fill(0);
  const std::vector<int> key = name_keys(g);
  // Equal names that meet stop the walk; the visit where it stops is found
  // without walking all the visits before it.
  if (first_invalid_visit(g, key, invalid)) return false;
  neighbour_marks near1(g), near2(g), near3(g);  // joined to w1, w2, w3
  auto fail = [&](int size, int w1, int w2, int w3, int w4) {
    invalid.set(size, w1, w2, w3, w4);
    return false;
  };
  auto add = [&](int row) {
    if (row != 0) ++table[row - 1];
  };

  for (int w1 = 0; w1 < g.n; ++w1) {
    near1.mark(w1);
    for (const int* p2 = g.begin(w1); p2 != g.end(w1); ++p2) {
      const int w2 = *p2;
      near2.mark(w2);
      for (const int* p3 = g.begin(w2); p3 != g.end(w2); ++p3) {
        const int w3 = *p3;
        if (w3 == w1) continue;
        const int label3 = order_label(key[w1], key[w2], key[w3]);
        if (label3 == 0) return fail(3, w1, w2, w3, 0);
        const bool closed = near1.test(w3);
        if (!closed) {
          add(listed_row(kPath3Labels, 1, label3));
          // Stars with w2 as centre: w4 must be joined to neither leaf.
          if (g.degree(w2) >= 3) {
            near3.mark(w3);
            for (const int* p4 = g.begin(w2); p4 != g.end(w2); ++p4) {
              const int w4 = *p4;
              if (w4 == w1 || w4 == w3 || near1.test(w4) || near3.test(w4)) continue;
              const int label = order_label(key[w1], key[w2], key[w3], key[w4]);
              if (label == 0) return fail(4, w1, w2, w3, w4);
              add(listed_row(kStarLabels, 17, label));
            }
          }
        } else {
          add(label3 == kTriangleLabel ? 4 : 0);
        }
        for (const int* p4 = g.begin(w3); p4 != g.end(w3); ++p4) {
          const int w4 = *p4;
          if (w4 == w1 || w4 == w2) continue;
          const int label = order_label(key[w1], key[w2], key[w3], key[w4]);
          if (label == 0) return fail(4, w1, w2, w3, w4);
          const bool a13 = closed, a14 = near1.test(w4), a24 = near2.test(w4);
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
  }
  return true;
}
