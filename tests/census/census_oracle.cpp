// Brute-force census oracle and random test networks.
#include "tests/census/census_oracle.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "census/order.h"

namespace {

// The network as a plain undirected graph: adj is an n by n matrix of 0 and 1, nbrs lists each
// neighbour once, and members are numbered as in the test network's names.
struct simple_graph {
  int n;
  std::vector<std::vector<char>> adj;
  std::vector<std::vector<int>> nbrs;
  std::vector<int> name_key;  // equal for equal names, ordered as the names
};

simple_graph simple_of(const test_network& net) {
  simple_graph g{static_cast<int>(net.names.size()), {}, {}, {}};
  for (const auto& x : net.names) {
    int key = 0;
    // A name's key counts the names node_compare puts before it, so equal names share a key and
    // keys keep the names' order; names "b", "a", "a" get keys 2, 0, 0.
    for (const auto& y : net.names) key += node_compare(y.c_str(), x.c_str()) < 0;
    g.name_key.push_back(key);
  }
  g.adj.assign(g.n, std::vector<char>(g.n, 0));
  g.nbrs.assign(g.n, {});
  // Self-loops and repeated or reversed edge lines are dropped, so each pair of members is joined
  // at most once.
  for (auto [u, v] : net.edge_lines)
    if (u != v && !g.adj[u][v]) {
      g.adj[u][v] = g.adj[v][u] = 1;
      g.nbrs[u].push_back(v);
      g.nbrs[v].push_back(u);
    }
  return g;
}

// Rank (1 = first in name order) of each member's name within the set.
template <size_t k>
std::array<int, k> ranks(const simple_graph& g, const std::array<int, k>& set) {
  // Members with equal names tie; keys 5, 2, 5 give ranks 2, 1, 2.
  std::array<int, k> r{};
  for (size_t i = 0; i < k; ++i) {
    r[i] = 1;
    for (size_t j = 0; j < k; ++j)
      if (g.name_key[set[j]] < g.name_key[set[i]]) ++r[i];
  }
  return r;
}

template <size_t k>
bool connected(const simple_graph& g, const std::array<int, k>& set) {
  // Spreads from member 0 until a pass adds no one; the set is connected when every member's bit
  // is set.
  int reached = 1;  // bit i: member i reached from member 0
  for (bool grew = true; grew;) {
    grew = false;
    for (size_t i = 0; i < k; ++i)
      for (size_t j = 0; j < k; ++j)
        if ((reached >> i & 1) && !(reached >> j & 1) && g.adj[set[i]][set[j]]) reached |= 1 << j, grew = true;
  }
  return reached == (1 << k) - 1;
}

template <size_t k>
bool has_equal_names(const simple_graph& g, const std::array<int, k>& set) {
  for (size_t i = 0; i < k; ++i)
    for (size_t j = i + 1; j < k; ++j)
      if (g.name_key[set[i]] == g.name_key[set[j]]) return true;
  return false;
}

// The census row of three members, 0 with fewer than two edges: a triangle is row 4, and a path is
// row 1, 2 or 3 as its middle member has rank 2, 3 or 1.
int row_of_triple(const simple_graph& g, std::array<int, 3> s) {
  int deg[3] = {0, 0, 0}, edges = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      if (g.adj[s[i]][s[j]]) ++deg[i], ++deg[j], ++edges;
  if (edges < 2) return 0;
  if (edges == 3) return 4;
  auto r = ranks(g, s);
  for (int i = 0; i < 3; ++i)
    if (deg[i] == 2) return r[i] == 2 ? 1 : r[i] == 3 ? 2 : 3;
  return 0;
}

// The census row of four members, from 5 to 42 by the shape of their edges and the ranks of their
// names, or 0 for a set that is not connected.
int row_of_quad(const simple_graph& g, std::array<int, 4> s) {
  int deg[4] = {0, 0, 0, 0}, edges = 0;
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      if (g.adj[s[i]][s[j]]) ++deg[i], ++deg[j], ++edges;
  for (int d : deg)
    if (d == 0) return 0;  // disconnected (also covers fewer than 3 edges)
  // With no member left without an edge, two edges can only be two separate pairs.
  if (edges < 3) return 0;
  auto r = ranks(g, s);
  auto with_degree = [&](int d) {
    for (int i = 0; i < 4; ++i)
      if (deg[i] == d) return i;
    return -1;
  };
  if (edges == 3) {
    int centre = with_degree(3);
    if (centre >= 0) return 16 + r[centre];  // star: centre rank 1..4 -> rows 17..20
    // Path: order the members along it from one end.
    int path[4], prev = -1, at = with_degree(1);
    for (int step = 0; step < 4; ++step) {
      path[step] = at;
      int next = -1;
      for (int j = 0; j < 4; ++j)
        if (j != at && j != prev && g.adj[s[at]][s[j]]) next = j;
      prev = at;
      at = next;
    }
    // Each path shape is listed once, in one of its two directions, so both readings of the ranks
    // along the path are looked up: ranks 2, 1, 3, 4 read 2134, index 6, row 11.
    static const int listed[] = {1234, 1243, 1324, 1342, 1423, 1432, 2134, 2143, 2314, 3124, 3142, 3214};
    int forward = 0, backward = 0;
    for (int step = 0; step < 4; ++step) {
      forward = forward * 10 + r[path[step]];
      backward = backward * 10 + r[path[3 - step]];
    }
    for (int i = 0; i < 12; ++i)
      if (listed[i] == forward || listed[i] == backward) return 5 + i;
    // Tied ranks can make neither reading appear; -1 is then not counted by brute_force_census.
    return -1;
  }
  if (edges == 4) {
    int hub = with_degree(3);
    // Four edges with no degree-3 member form a cycle; the rank of the member not joined to rank 1
    // picks the row: 3 gives 21, 2 gives 22, 4 gives 23.
    if (hub < 0) {  // cycle: the node opposite rank 1
      int first = 0;
      for (int i = 0; i < 4; ++i)
        if (r[i] == 1) first = i;
      for (int j = 0; j < 4; ++j)
        if (j != first && !g.adj[s[first]][s[j]]) return r[j] == 3 ? 21 : r[j] == 2 ? 22 : 23;
      return -1;
    }
    int tail = with_degree(1);
    int t = r[tail], h = r[hub];
    // A triangle with a tail: tail rank t and hub rank h, e.g. t = 2 and h = 4, give 24 + 3 + 2 =
    // 29.
    return 24 + (t - 1) * 3 + (h < t ? h - 1 : h - 2);  // (t,h) in lexicographic order, h != t
  }
  if (edges == 5) {
    int a = 5, b = 0;
    for (int i = 0; i < 4; ++i)
      if (deg[i] == 3) a = std::min(a, r[i]), b = std::max(b, r[i]);
    // Five edges leave two degree-3 members; their ranks a < b pick rows 36 to 41, ranks 2 and 4
    // giving 40, and tied ranks give row 0.
    static const int row_of_hubs[5][5] = {{0}, {0, 0, 36, 37, 38}, {0, 0, 0, 39, 40}, {0, 0, 0, 0, 41}};
    return row_of_hubs[a][b];
  }
  // Six edges join every pair of the four.
  return 42;
}

}  // namespace

// Counts each row in counts[row - 1]; all_subsets tries every set of three and four members,
// otherwise only connected ones are gathered, which give the same counts as the row functions
// return 0 for sets not connected.
census_counts brute_force_census(const test_network& net, bool all_subsets) {
  census_counts counts{};
  simple_graph g = simple_of(net);
  auto add = [&](int row) {
    if (row > 0) ++counts[row - 1];
  };
  if (all_subsets) {
    for (int a = 0; a < g.n; ++a)
      for (int b = a + 1; b < g.n; ++b)
        for (int c = b + 1; c < g.n; ++c) {
          add(row_of_triple(g, {a, b, c}));
          for (int d = c + 1; d < g.n; ++d) add(row_of_quad(g, {a, b, c, d}));
        }
    return counts;
  }
  // A connected triple is an edge plus a neighbour of one of its ends, and a connected quad a
  // connected triple plus a neighbour of one member, so growing from every edge reaches all;
  // sorted members keep each set once in the sets.
  std::set<std::array<int, 3>> triples;
  std::set<std::array<int, 4>> quads;
  for (int a = 0; a < g.n; ++a)
    for (int b : g.nbrs[a]) {
      std::array<int, 2> pair = {a, b};
      for (int x : pair)
        for (int c : g.nbrs[x]) {
          if (c == a || c == b) continue;
          std::array<int, 3> t = {a, b, c};
          std::sort(t.begin(), t.end());
          triples.insert(t);
          for (int y : t)
            for (int d : g.nbrs[y]) {
              if (d == a || d == b || d == c) continue;
              std::array<int, 4> q = {a, b, c, d};
              std::sort(q.begin(), q.end());
              quads.insert(q);
            }
        }
    }
  for (const auto& t : triples) add(row_of_triple(g, t));
  for (const auto& q : quads) add(row_of_quad(g, q));
  return counts;
}

// True when some connected set of three or four members holds two equal names, every such set
// being tried.
bool equal_names_meet(const test_network& net) {
  simple_graph g = simple_of(net);
  for (int a = 0; a < g.n; ++a)
    for (int b = a + 1; b < g.n; ++b)
      for (int c = b + 1; c < g.n; ++c) {
        std::array<int, 3> t = {a, b, c};
        if (has_equal_names(g, t) && connected(g, t)) return true;
        for (int d = c + 1; d < g.n; ++d) {
          std::array<int, 4> q = {a, b, c, d};
          if (has_equal_names(g, q) && connected(g, q)) return true;
        }
      }
  return false;
}

// The first visit whose names repeat, as walks w1, w2, w3 are met: the walk itself, the walk with
// a fourth neighbour of w2 joined to neither end, or the walk with a neighbour of w3; empty when
// there is none.
std::vector<int> first_equal_name_visit(const census_graph& g) {
  // A member counts as joined to itself, so the fourth member of a star differs from w1 and w3.
  const auto joined = [&](int a, int b) { return a == b || std::find(g.begin(a), g.end(a), b) != g.end(a); };
  const auto repeats = [&](std::vector<int> visit) {
    for (size_t i = 0; i < visit.size(); ++i)
      for (size_t j = 0; j < i; ++j)
        if (g.node_names[visit[i]] == g.node_names[visit[j]]) return true;
    return false;
  };
  for (int w1 = 0; w1 < g.n; ++w1)
    for (const int* p2 = g.begin(w1); p2 != g.end(w1); ++p2)
      for (const int* p3 = g.begin(*p2); p3 != g.end(*p2); ++p3) {
        const int w2 = *p2, w3 = *p3;
        if (w3 == w1) continue;
        if (repeats({w1, w2, w3})) return {w1, w2, w3};
        if (!joined(w1, w3) && g.degree(w2) >= 3)
          for (const int* p4 = g.begin(w2); p4 != g.end(w2); ++p4)
            if (!joined(*p4, w1) && !joined(*p4, w3) && repeats({w1, w2, w3, *p4})) return {w1, w2, w3, *p4};
        for (const int* p4 = g.begin(w3); p4 != g.end(w3); ++p4)
          if (*p4 != w1 && *p4 != w2 && repeats({w1, w2, w3, *p4})) return {w1, w2, w3, *p4};
      }
  return {};
}

// n names, each a distinct text: a fixed word, a number with leading zeros or a plus sign, a
// number followed by a word, or a plain number.
test_network random_network(std::mt19937& rng, int n, double density) {
  static const char* words[] = {"abc", "abd", "Abc", "x1", "P53", "ENSP0001", "9606.ENSP00000472749",
                                "_", "a-b", "z", "-", "+", "12abc", "3x"};
  std::set<std::string> used;
  test_network net;
  std::uniform_int_distribution<int> kind(0, 5), small(-60, 60), pad(1, 3);
  while (static_cast<int>(net.names.size()) < n) {
    std::string name;
    int value = small(rng);
    switch (kind(rng)) {
      case 0: name = words[rng() % (sizeof words / sizeof *words)]; break;
      case 1: name = std::string(pad(rng), '0') + std::to_string(std::abs(value)); break;
      case 2: name = (value >= 0 ? "+" : "") + std::to_string(value); break;
      case 3: name = std::to_string(value) + words[rng() % 4]; break;
      default: name = std::to_string(value); break;
    }
    if (used.insert(name).second) net.names.push_back(name);
  }
  // Each pair is joined with probability density, in a random direction; then, for each first
  // line, a reversed copy and a self-loop at a random place are each added with chance 0.1, both
  // dropped again by simple_of.
  std::bernoulli_distribution joined(density), extra(0.1);
  for (int u = 0; u < n; ++u)
    for (int v = u + 1; v < n; ++v)
      if (joined(rng)) net.edge_lines.push_back(rng() % 2 ? std::make_pair(u, v) : std::make_pair(v, u));
  std::shuffle(net.edge_lines.begin(), net.edge_lines.end(), rng);
  size_t lines = net.edge_lines.size();
  // n > 0 keeps rng() % n from dividing by zero.
  for (size_t i = 0; i < lines && n > 0; ++i) {
    if (extra(rng)) net.edge_lines.push_back({net.edge_lines[i].second, net.edge_lines[i].first});
    if (extra(rng)) {
      int u = static_cast<int>(rng() % n);
      net.edge_lines.insert(net.edge_lines.begin() + rng() % net.edge_lines.size(), {u, u});
    }
  }
  return net;
}

std::string leda_text(const test_network& net) {
  std::ostringstream out;
  // The header lines, the node count, each name as |{name}|, then each edge line with 1-based
  // ends, a 0 and an empty label.
  out << "LEDA.GRAPH\nstring\nint\n-2\n" << net.names.size() << "\n";
  for (const auto& name : net.names) out << "|{" << name << "}|\n";
  out << net.edge_lines.size() << "\n";
  for (auto [u, v] : net.edge_lines) out << u + 1 << " " << v + 1 << " 0 |{}|\n";
  return out.str();
}

std::string table_text(const census_counts& counts) {
  std::string text;
  // One line per census row, the row number and its count joined by a tab.
  for (int row = 1; row <= 42; ++row) text += std::to_string(row) + "\t" + std::to_string(counts[row - 1]) + "\n";
  return text;
}

test_network parse_leda(const std::string& text) {
  std::istringstream in(text);
  std::string word;
  test_network net;
  long long n = -1;
  in >> word >> word >> word;
  while (in >> n && n < 0) {
  }
  for (long long i = 0; i < n; ++i) {
    in >> word;
    // Cuts the |{ and }| from each name.
    net.names.push_back(word.substr(2, word.size() - 4));
  }
  long long m = 0;
  in >> m;
  for (long long i = 0; i < m; ++i) {
    int u, v;
    in >> u >> v >> word >> word;
    net.edge_lines.push_back({u - 1, v - 1});
  }
  return net;
}
