// Census graph reader and counter under random input: loads the graph as
// motifscan does, checks the name order and instance labels against each
// other, and on small graphs compares the counter, the walk and the search
// for the first visit of equal names with the test oracles. A disagreement
// aborts, which the fuzzer reports as a finding.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "census/counter.h"
#include "census/graph.h"
#include "census/meetings.h"
#include "census/order.h"
#include "census/walk.h"
#include "fuzz/memory_file.h"
#include "tests/census/census_oracle.h"

namespace {

// Graphs up to this many nodes are also walked and checked by the oracles.
constexpr int kWalkedNodes = 12;

[[noreturn]] void Disagree(const char* what) {
  std::fprintf(stderr, "census fuzzer: %s\n", what);
  std::abort();
}

int Sign(int value) { return (value > 0) - (value < 0); }

// The order by name is a permutation of the nodes, sorted by node_compare,
// equal names by index; and the label get_order writes from the names is the
// one order_label forms from the name keys (NULL and 0 for a repeated name).
// Nodes may be picked twice, so repeated names are always exercised.
void CheckNameOrder(const census_graph& g, const std::vector<int>& by_name) {
  std::vector<char> seen(g.n, 0);
  for (int node : by_name) {
    if (node < 0 || node >= g.n || seen[node]) Disagree("name order is not a permutation");
    seen[node] = 1;
  }
  for (size_t i = 1; i < by_name.size(); ++i) {
    const int a = by_name[i - 1], b = by_name[i];
    const int c = node_compare(g.node_names[a].c_str(), g.node_names[b].c_str());
    if (c > 0 || (c == 0 && a > b)) Disagree("name order is not sorted");
    if (Sign(c) != -Sign(node_compare(g.node_names[b].c_str(), g.node_names[a].c_str())))
      Disagree("node_compare is not antisymmetric");
  }

  const std::vector<int> key = name_keys(g, by_name);
  const int m = std::min(g.n, 5);
  const auto name = [&](int i) { return g.node_names[i].c_str(); };
  char label[8];
  const auto agree = [&](int number) {
    return std::strcmp(label, "NULL") == 0 ? number == 0 : number == std::atoi(label);
  };
  for (int a = 0; a < m; ++a)
    for (int b = 0; b < m; ++b)
      for (int c = 0; c < m; ++c) {
        get_order(name(a), name(b), name(c), label);
        if (!agree(order_label(key[a], key[b], key[c]))) Disagree("3-node labels differ");
        for (int d = 0; d < m; ++d) {
          get_order(name(a), name(b), name(c), name(d), label);
          if (!agree(order_label(key[a], key[b], key[c], key[d])))
            Disagree("4-node labels differ");
        }
      }
}

bool HoldsEqualNames(const invalid_instance& visit, const std::vector<int>& key) {
  for (int i = 0; i < visit.size; ++i)
    for (int j = 0; j < i; ++j)
      if (key[visit.nodes[i]] == key[visit.nodes[j]]) return true;
  return false;
}

std::vector<int> VisitNodes(const invalid_instance& visit) {
  return std::vector<int>(visit.nodes, visit.nodes + visit.size);
}

// The graph as the test oracle takes it: names, and each edge once.
test_network AsNetwork(const census_graph& g) {
  test_network net{g.node_names, {}};
  for (int v = 0; v < g.n; ++v)
    for (const int* p = g.begin(v); p != g.end(v); ++p)
      if (v < *p) net.edge_lines.push_back({v, *p});
  return net;
}

// Small graphs are checked against the test oracles, which go through every
// node set and every visit one by one: the search for the first visit of
// equal names must stop where they do, and the counter and the walk must
// both give their table. Larger graphs take the program's own path only.
void CompareWithOracles(const census_graph& g, const std::vector<int>& by_name) {
  const std::vector<int> key = name_keys(g, by_name);
  invalid_instance found;
  const bool stops = names_repeat(g, by_name) && first_invalid_visit(g, key, found);
  if (stops && !HoldsEqualNames(found, key)) Disagree("search found a visit of distinct names");
  if (g.n > kWalkedNodes) {
    if (!stops) census_count(g, by_name);
    return;
  }
  if ((stops ? VisitNodes(found) : std::vector<int>{}) != first_equal_name_visit(g))
    Disagree("search and oracle stop at different visits");
  if (stops != (names_repeat(g, by_name) && equal_names_can_meet(g, by_name)))
    Disagree("search and equal-name check differ");
  census_table walked;
  invalid_instance invalid;
  if (census_walk(g, walked, invalid) == stops)
    Disagree(stops ? "walk passed a visit the search stops at" : "walk stopped where the search does not");
  if (stops) {
    if (VisitNodes(invalid) != VisitNodes(found)) Disagree("walk and search stop at different visits");
    return;
  }
  const census_table counted = census_count(g, by_name);
  if (counted != walked) Disagree("counter and walk tables differ");
  const census_counts brute = brute_force_census(AsNetwork(g), true);
  if (!std::equal(counted.begin(), counted.end(), brute.begin())) Disagree("counter and oracle tables differ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A failure exit of the reader (or of the walk's allocation) ends the run.
  ReadInput(data, size, [](FILE* file) {
    const census_graph g = load_graph(file);
    const std::vector<int> by_name = nodes_in_name_order(g);
    CheckNameOrder(g, by_name);
    CompareWithOracles(g, by_name);
  });
  return 0;
}
