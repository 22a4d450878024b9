// The census's view of a LEDA graph file: node names in file order and the
// undirected simple graph they span, as a compact neighbour array.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct census_graph {
  int n = 0;                        // node count; nodes are indexed 0..n-1 in file order
  std::vector<std::string> node_names;
  // Neighbours of node i are nbr_list[nbr_start[i] .. nbr_start[i+1]), the
  // neighbour of the most recently stored edge first. Self-loops and repeated
  // edges (in either orientation) are not stored. Offsets are 64-bit: the
  // list holds two entries per edge.
  std::vector<std::int64_t> nbr_start;
  std::vector<int> nbr_list;

  int degree(int i) const { return static_cast<int>(nbr_start[i + 1] - nbr_start[i]); }
  const int* begin(int i) const { return nbr_list.data() + nbr_start[i]; }
  const int* end(int i) const { return nbr_list.data() + nbr_start[i + 1]; }
};

// Prints "ERROR: <message>" on standard error and exits with status 1.
[[noreturn]] void die(const char* message);

// Reads a LEDA graph file with the census's reading rules and loads it. Every
// failure (an unreadable node line, an invalid count, a bad node number) is
// reported on standard error and ends the process with status 1.
census_graph load_graph(FILE* in);
