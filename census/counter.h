// The census counted combinatorially: nodes are replaced by their name ranks,
// each row's labelled graph is counted as a (not necessarily induced)
// subgraph in single passes over rank-sorted neighbour lists, and the induced
// counts are peeled off from the densest row down. Same table as the walk,
// in time about m * arboricity * log(degree) and memory O(n + m).
#pragma once

#include "census/graph.h"
#include "census/rows.h"

#include <vector>

// The count table of `g`, given its nodes in name order
// (nodes_in_name_order). Exact when no two equal names can meet in one
// connected 3- or 4-node set (see equal_names_can_meet), as the walk would
// stop on them otherwise.
census_table census_count(const census_graph& g, const std::vector<int>& by_name);

// The number of threads the counting passes share: MOTIFSCAN_THREADS when it
// is set, else the number of cores. A setting other than a whole number from
// 1 to kMaxCensusThreads is reported ("ERROR: MOTIFSCAN_THREADS must be a
// whole number from 1 to 256" on standard error) and ends the process with
// status 1.
constexpr int kMaxCensusThreads = 256;
int census_threads();

// How one count runs: the number of threads the counting passes share
// (0: the default, see census_threads), a report after each pass, by name,
// for the benchmarks that time them; and for the tests, which take every
// path on small networks with them: the nodes up to which a table of 16
// bytes a node is taken to stay in the processor's cache (0: 2^16; larger
// networks get the tables and batches meant for them), and the number of
// wedges the 4-cycle pass gathers before taking them region by region of
// opposite nodes (0: chosen by the network's size).
struct census_run {
  int threads = 0;
  int cache_nodes = 0;
  long long cycle_batch = 0;
  void (*pass_done)(const char* pass, void* context) = nullptr;
  void* context = nullptr;
};
census_table census_count(const census_graph& g, const std::vector<int>& by_name, const census_run& run);

// Whether two nodes of equal name lie in one connected set of 3 or 4 nodes:
// at distance 2 or 3, or adjacent with a third node next to either.
bool equal_names_can_meet(const census_graph& g, const std::vector<int>& by_name);
