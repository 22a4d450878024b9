// The census walk: visits every 3- and 4-node walk along edges, labels each
// visit by the order of its names, and counts each connected induced subgraph
// once, in the row its shape and label select. It is the reference for the
// row definitions and finds the first visit whose names are not all distinct.
#pragma once

#include "census/graph.h"
#include "census/rows.h"

// The first visit, in walk order, that met two equal names.
struct invalid_instance {
  int size = 0;  // 3 or 4
  int nodes[4] = {0, 0, 0, 0};  // in visiting order

  void set(int visit_size, int w1, int w2, int w3, int w4) {
    size = visit_size;
    nodes[0] = w1;
    nodes[1] = w2;
    nodes[2] = w3;
    nodes[3] = w4;
  }
};

// Runs the walk over `g`. Returns false, with `invalid` set, at the first
// visit whose label cannot be formed because two names are equal; that visit
// is found first (first_invalid_visit), without walking the visits before
// it, and then no table is formed. Adjacency is tested through marks on the
// neighbours of the walk's nodes: memory linear in the graph.
bool census_walk(const census_graph& g, census_table& table, invalid_instance& invalid);
