// Where equal names meet. A visit of the walk starts at w1 and goes to a
// neighbour w2; everything it holds lies within three steps of w1. Which
// starts lead to a visit with two equal names follows from the neighbours of
// w2 and of their neighbours, looked up by name, so the first such start is
// found in one pass over the nodes and the edges. From that start the walk's
// own order is then followed, each of its loops over a fourth node replaced
// by look-ups of the few names that could repeat.
#include "census/meetings.h"

#include <algorithm>
#include <climits>

namespace {

// For every node, its neighbours whose name repeats somewhere in the graph,
// by name key and then by position in the node's list.
class named_neighbours {
 public:
  struct entry {
    int key, position, node;
  };

  named_neighbours(const census_graph& g, const std::vector<int>& key) : key_(key), repeats_(g.n, 0) {
    std::vector<int> count(g.n, 0);
    for (int v = 0; v < g.n; ++v) ++count[key[v]];
    for (int v = 0; v < g.n; ++v) repeats_[v] = count[key[v]] > 1;
    start_.assign(g.n + 1, 0);
    for (int v = 0; v < g.n; ++v) {
      for (const int* p = g.begin(v); p != g.end(v); ++p)
        if (repeats_[*p]) entries_.push_back({key[*p], static_cast<int>(p - g.begin(v)), *p});
      start_[v + 1] = static_cast<int>(entries_.size());
      std::sort(entries_.begin() + start_[v], entries_.end(),
                [](const entry& a, const entry& b) { return a.key != b.key ? a.key < b.key : a.position < b.position; });
    }
  }

  bool repeats(int v) const { return repeats_[v]; }
  const entry* begin(int v) const { return entries_.data() + start_[v]; }
  const entry* end(int v) const { return entries_.data() + start_[v + 1]; }
  int size(int v) const { return start_[v + 1] - start_[v]; }

  // The neighbours of v named by `name_key`, in list order.
  std::pair<const entry*, const entry*> named(int v, int name_key) const {
    if (size(v) == 0) return {nullptr, nullptr};
    const entry* first = std::partition_point(begin(v), end(v), [&](const entry& e) { return e.key < name_key; });
    const entry* last = std::partition_point(first, end(v), [&](const entry& e) { return e.key == name_key; });
    return {first, last};
  }

  // Whether a neighbour of v named like `node` is some other node than `node`.
  bool names_other(int v, int node) const {
    if (!repeats_[node]) return false;
    auto [first, last] = named(v, key_[node]);
    return last - first > 1 || (last != first && first->node != node);
  }

  // Whether two neighbours of v share a name.
  bool names_twice(int v) const {
    const entry *first = begin(v), *last = end(v);
    if (first == last) return false;  // no named neighbour, maybe no list at all
    for (const entry* e = first; e + 1 != last; ++e)
      if (e[0].key == e[1].key) return true;
    return false;
  }

 private:
  const std::vector<int>& key_;
  std::vector<char> repeats_;
  std::vector<int> start_;
  std::vector<entry> entries_;
};

// The smallest start found so far.
struct first_start {
  int node = INT_MAX;
  void offer(int v) { node = std::min(node, v); }
};

}  // namespace

int first_invalid_start(const census_graph& g, const std::vector<int>& key) {
  const named_neighbours named(g, key);
  // Whether a node has a neighbour of its own name.
  std::vector<char> meets_neighbour(g.n, 0);
  for (int v = 0; v < g.n; ++v) meets_neighbour[v] = named.names_other(v, v);

  // A start w1 leads to a visit with equal names exactly when one of its
  // neighbours w2 has a second neighbour and one of these holds:
  //  - two neighbours of w2 share a name, or one is named like w2 (the visit
  //    w1, w2, x, or the star or path through both);
  //  - a neighbour w3 other than w1 has a neighbour of its own name, or a
  //    neighbour other than w2 named like w2 (the path w1, w2, w3, x);
  //  - a neighbour w3 other than w1 has a neighbour other than w1 named like
  //    w1 (the path w1, w2, w3, x).
  // For a given w2 the first two hold for every neighbour w1 or for all but
  // one, which the smallest two neighbours settle.
  std::vector<char> open(g.n, 0);  // w2 whose neighbours may not all be starts
  first_start first;
  for (int w2 = 0; w2 < g.n; ++w2) {
    if (g.degree(w2) < 2) continue;
    int least = INT_MAX, second = INT_MAX;
    for (const int* p = g.begin(w2); p != g.end(w2); ++p) {
      if (*p < least) second = least, least = *p;
      else if (*p < second) second = *p;
    }
    if (named.names_twice(w2) || named.names_other(w2, w2)) {
      first.offer(least);
      continue;
    }
    // Neighbours w3 through which a path reaches a second name of its own or
    // of w2: one of them is excluded when it is w1.
    int through = 0, one = -1;
    for (const int* p = g.begin(w2); p != g.end(w2) && through < 2; ++p)
      if (meets_neighbour[*p] || named.names_other(*p, w2)) ++through, one = *p;
    if (through > 1) {
      first.offer(least);
      continue;
    }
    if (through == 1) first.offer(one == least ? second : least);
    open[w2] = 1;
  }
  // The last case, per edge w2-w3 and per name that both ends' neighbours
  // carry: the one neighbour of w2 so named (two would have settled w2
  // above) starts a path to a neighbour of w3 of that name other than it.
  // Each edge is taken once, from the end with more named neighbours, whose
  // names are marked; the other end's are looked up in the marks.
  std::vector<int> marked_by(g.n, -1), marked_count(g.n, 0), marked_node(g.n, -1);  // by name key
  for (int u = 0; u < g.n; ++u) {
    if (named.size(u) == 0) continue;
    for (const auto* e = named.begin(u); e != named.end(u); ++e) {
      if (marked_by[e->key] != u) marked_by[e->key] = u, marked_count[e->key] = 0, marked_node[e->key] = e->node;
      ++marked_count[e->key];
    }
    for (const int* p = g.begin(u); p != g.end(u); ++p) {
      const int v = *p;
      if ((!open[u] && !open[v]) || named.size(v) > named.size(u) || (named.size(v) == named.size(u) && v > u))
        continue;
      for (const auto* e = named.begin(v); e != named.end(v);) {
        const auto* group_end = e;
        while (group_end != named.end(v) && group_end->key == e->key) ++group_end;
        if (marked_by[e->key] == u) {
          const int at_u = marked_node[e->key], count_u = marked_count[e->key];
          const int at_v = e->node, count_v = static_cast<int>(group_end - e);
          if (open[u] && at_u != v && (count_v > 1 || at_v != at_u)) first.offer(at_u);
          if (open[v] && at_v != u && (count_u > 1 || at_u != at_v)) first.offer(at_v);
        }
        e = group_end;
      }
    }
  }
  return first.node == INT_MAX ? -1 : first.node;
}

namespace {

// The walk from one start, each loop over a fourth node replaced by the
// look-up of the names that would repeat. Visits w1, w2, w3 hold distinct
// names when a fourth node is looked for, so only those three names matter.
class start_walk {
 public:
  start_walk(const census_graph& g, const std::vector<int>& key)
      : g_(g), key_(key), named_(g, key), sorted_start_(g.nbr_start), sorted_(g.nbr_list), mark_(g.n, -1) {
    for (int v = 0; v < g.n; ++v) std::sort(sorted_.begin() + sorted_start_[v], sorted_.begin() + sorted_start_[v + 1]);
  }

  bool from(int w1, invalid_instance& invalid) {
    for (const int* p = g_.begin(w1); p != g_.end(w1); ++p) mark_[*p] = w1;
    const int k1 = key_[w1];
    for (const int* p2 = g_.begin(w1); p2 != g_.end(w1); ++p2) {
      const int w2 = *p2, k2 = key_[w2];
      const bool stars = g_.degree(w2) >= 3;
      // Neighbours of w2 named like w1 or w2 that may end a star: neither w1
      // nor joined to it. Fixed for all w3.
      if (stars) {
        leaves_[0] = star_leaves(w1, w2, k1);
        leaves_[1] = star_leaves(w1, w2, k2);
      }
      for (const int* p3 = g_.begin(w2); p3 != g_.end(w2); ++p3) {
        const int w3 = *p3, k3 = key_[w3];
        if (w3 == w1) continue;
        if (k1 == k2 || k1 == k3 || k2 == k3) return fail(invalid, 3, w1, w2, w3, 0);
        if (stars && mark_[w3] != w1) {
          // The first neighbour of w2, in list order, that is joined to
          // neither w1 nor w3 and carries one of the three names.
          int best = INT_MAX, w4 = -1;
          for (const auto& leaves : leaves_)
            for (const auto& e : leaves)
              if (!adjacent(e.node, w3)) {
                if (e.position < best) best = e.position, w4 = e.node;
                break;
              }
          auto [first, last] = named_.named(w2, k3);
          for (const auto* e = first; e != last; ++e)
            if (e->node != w3 && mark_[e->node] != w1 && !adjacent(e->node, w3)) {
              if (e->position < best) best = e->position, w4 = e->node;
              break;
            }
          if (w4 >= 0) return fail(invalid, 4, w1, w2, w3, w4);
        }
        // The first neighbour of w3, in list order, other than w1 and w2 and
        // carrying one of the three names.
        int best = INT_MAX, w4 = -1;
        for (int k : {k1, k2, k3}) {
          auto [first, last] = named_.named(w3, k);
          for (const auto* e = first; e != last; ++e)
            if (e->node != w1 && e->node != w2) {
              if (e->position < best) best = e->position, w4 = e->node;
              break;
            }
        }
        if (w4 >= 0) return fail(invalid, 4, w1, w2, w3, w4);
      }
    }
    return false;
  }

 private:
  std::vector<named_neighbours::entry> star_leaves(int w1, int w2, int name_key) const {
    std::vector<named_neighbours::entry> leaves;
    auto [first, last] = named_.named(w2, name_key);
    for (const auto* e = first; e != last; ++e)
      if (e->node != w1 && mark_[e->node] != w1) leaves.push_back(*e);
    return leaves;
  }

  bool adjacent(int u, int v) const {
    if (g_.degree(u) > g_.degree(v)) std::swap(u, v);
    return std::binary_search(sorted_.begin() + sorted_start_[u], sorted_.begin() + sorted_start_[u + 1], v);
  }

  static bool fail(invalid_instance& invalid, int size, int w1, int w2, int w3, int w4) {
    invalid.set(size, w1, w2, w3, w4);
    return true;
  }

  const census_graph& g_;
  const std::vector<int>& key_;
  const named_neighbours named_;
  const std::vector<std::int64_t>& sorted_start_;
  std::vector<int> sorted_;  // each node's neighbours in ascending order
  std::vector<int> mark_;    // mark_[v] == w1 exactly when v is joined to w1
  std::vector<named_neighbours::entry> leaves_[2];
};

}  // namespace

bool first_invalid_visit(const census_graph& g, const std::vector<int>& key, invalid_instance& invalid) {
  const int start = first_invalid_start(g, key);
  if (start < 0) return false;
  return start_walk(g, key).from(start, invalid);
}
