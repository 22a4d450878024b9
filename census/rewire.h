// Degree-keeping randomisation of a simple undirected graph by double-edge
// swaps, driven by a random generator whose every output the project defines,
// so that a seed gives the same network on every platform and library.
#pragma once

#include <cstdint>
#include <vector>

#include "census/graph.h"

// xoshiro256** seeded through splitmix64: the same 64-bit seed gives the same
// sequence everywhere.
class shuffle_random {
 public:
  explicit shuffle_random(uint64_t seed);

  uint64_t next();
  // A number from 0 to bound-1, each equally likely (bound at least 1):
  // Lemire's multiply-and-shift with rejection of the biased low products.
  uint32_t below(uint32_t bound);

 private:
  uint64_t s_[4];
};

struct graph_edge {
  int u, v;
};

// The edges of a loaded graph, each once with its smaller node first, ordered
// by that node and then by the other.
std::vector<graph_edge> simple_edges(const census_graph& g);

struct swap_counts {
  uint64_t attempted = 0;
  uint64_t accepted = 0;
};

// Makes `attempts` double-edge swap attempts on `edges`, a simple graph's
// edges: pick two edges a-b and c-d uniformly (with replacement) and rewire
// them to a-d and c-b or to a-c and b-d, each with probability 1/2; a swap
// that would make a self-loop or an edge already present is rejected. Every
// node keeps its degree and the graph stays simple. The edges keep their
// positions in the vector; their orientation is not kept.
swap_counts rewire(std::vector<graph_edge>& edges, uint64_t attempts, shuffle_random& random);

// Puts every edge smaller node first and orders them as simple_edges does,
// so that one graph is always written the same way.
void sort_edges(std::vector<graph_edge>& edges);
