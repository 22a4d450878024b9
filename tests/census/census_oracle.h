// Test oracles for the census: a brute-force classifier written from the row
// table's "instance counted in this row" column, random networks with tricky
// names, and a LEDA writer for them.
#pragma once

#include <array>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "census/graph.h"

using census_counts = std::array<long long, 42>;

struct test_network {
  std::vector<std::string> names;
  std::vector<std::pair<int, int>> edge_lines;  // 0-based, as written, repeats and self-loops allowed
};

// Counts by classifying node sets. With `all_subsets`, every 3- and 4-node
// subset is examined; otherwise the connected sets are gathered by growing
// edges, which reaches each connected set at least once.
census_counts brute_force_census(const test_network& net, bool all_subsets);

// Whether two nodes of equal name lie together in a connected set of 3 or 4
// nodes, by examining every such subset.
bool equal_names_meet(const test_network& net);

// The first visit of the census walk, in its order, that holds two equal
// names: its nodes in visiting order, or nothing when no visit does. Goes
// through the visits one by one: from each node in index order, along the
// neighbour lists, each 3-node walk, then its stars, then its 4-node walks.
std::vector<int> first_equal_name_visit(const census_graph& g);

// A random network: `n` nodes, each pair joined with probability `density`,
// plus some repeated edge lines (either orientation) and self-loops. Names are
// drawn distinct from a pool of numbers, zero-padded numbers, signed numbers
// and words.
test_network random_network(std::mt19937& rng, int n, double density);

// The network as a LEDA graph file.
std::string leda_text(const test_network& net);

// The census table as motifscan writes it.
std::string table_text(const census_counts& counts);

// Parses a LEDA file of the plain shape leda_text writes (names without blanks).
test_network parse_leda(const std::string& text);
