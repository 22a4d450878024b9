// The order of node names and the order label of an instance: for each node
// of a visited instance, the rank of its name among the instance's names.
#pragma once

#include <vector>

#include "census/graph.h"

// Negative when name x sorts before y, positive when after, 0 when equal:
// by leading number (as atoi reads it) first, then byte by byte.
int node_compare(const char* x, const char* y);

// Writes the label of three or four names in the order given: their ranks as
// digits ("312"), or "NULL" when two of the names are equal. `label` holds at
// least 5 characters.
void get_order(const char* s1, const char* s2, const char* s3, char* label);
void get_order(const char* s1, const char* s2, const char* s3, const char* s4, char* label);

// Node indices sorted by name, equal names by index. A node's position in
// this order is its rank.
std::vector<int> nodes_in_name_order(const census_graph& g);

// Whether two nodes share a name (neighbours in `sorted`, which is
// nodes_in_name_order(g)).
bool names_repeat(const census_graph& g, const std::vector<int>& sorted);

// Name keys: key[a] < key[b] exactly when node_compare(name a, name b) < 0,
// and equal keys for equal names. Lets the census compare names as integers.
std::vector<int> name_keys(const census_graph& g);
std::vector<int> name_keys(const census_graph& g, const std::vector<int>& by_name);

// The label of an instance given by its nodes' name keys, as a number whose
// decimal digits are the label (312), or 0 where get_order writes "NULL".
int order_label(int k1, int k2, int k3);
int order_label(int k1, int k2, int k3, int k4);
