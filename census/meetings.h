// Where equal names meet: the first visit of the census walk that holds two
// nodes of one name, found without walking the visits that cannot hold them.
// Only names that repeat are looked at, through each node's neighbours of
// repeating name grouped by name; the cost is about m log m plus, per edge,
// the smaller of its two ends' groups.
#pragma once

#include <vector>

#include "census/graph.h"
#include "census/walk.h"

// The first node, in index order, from which some walk visit (a 3- or 4-node
// walk, or a star with that node as a leaf) holds two equal names; -1 when no
// two equal names can meet. `key` is name_keys(g).
int first_invalid_start(const census_graph& g, const std::vector<int>& key);

// The first visit, in the walk's order, that holds two equal names: the
// visit at which the walk stops. False when there is none.
bool first_invalid_visit(const census_graph& g, const std::vector<int>& key, invalid_instance& invalid);
