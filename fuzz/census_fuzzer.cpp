// Census graph reader and counter under random input: loads the graph as
// motifscan does, checks the name order and instance labels against each
// other, and on small graphs compares the counter's table with the walk's.
// A disagreement aborts, which the fuzzer reports as a finding.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "census/counter.h"
#include "census/graph.h"
#include "census/order.h"
#include "census/walk.h"
#include "fuzz/memory_file.h"

namespace {

// Graphs up to this many nodes are also walked, whatever their names.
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

// The walk stops exactly when equal names can meet, at a visit holding two
// of them; otherwise its table is the counter's.
void CompareCounterWithWalk(const census_graph& g, const std::vector<int>& by_name) {
  const bool meet = names_repeat(g, by_name) && equal_names_can_meet(g, by_name);
  if (g.n > kWalkedNodes) {
    // Larger graphs take the program's own path: one of the two, not both.
    census_table table;
    invalid_instance invalid;
    if (!meet) census_count(g, by_name);
    else if (census_walk(g, table, invalid)) Disagree("walk found no equal names that can meet");
    return;
  }
  census_table walked;
  invalid_instance invalid;
  const bool complete = census_walk(g, walked, invalid);
  if (complete == meet) Disagree(meet ? "walk found no equal names that can meet"
                                      : "walk stopped where no equal names can meet");
  if (!complete) {
    const std::vector<int> key = name_keys(g, by_name);
    bool repeated = false;
    for (int i = 0; i < invalid.size; ++i)
      for (int j = 0; j < i; ++j) repeated |= key[invalid.nodes[i]] == key[invalid.nodes[j]];
    if (!repeated) Disagree("walk stopped at a visit of distinct names");
    return;
  }
  if (census_count(g, by_name) != walked) Disagree("counter and walk tables differ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A failure exit of the reader (or of the walk's allocation) ends the run.
  ReadInput(data, size, [](FILE* file) {
    const census_graph g = load_graph(file);
    const std::vector<int> by_name = nodes_in_name_order(g);
    CheckNameOrder(g, by_name);
    CompareCounterWithWalk(g, by_name);
  });
  return 0;
}
