// The start shared by the producers that read a LEDA graph file and write a
// file of per-node or per-pair results: the command line, and the graph
// loaded with the census's rules, the simple undirected graph (self-loops and
// repeated edges dropped) with its node names, before any output exists.
#pragma once

#include "census/graph.h"

struct ProducerPaths {
  const char* input;
  const char* output;  // "-" for standard output
};

// Takes the two paths (after options, which these producers have none of;
// "--" ends them). Anything else prints "Usage: <program> <usageArgs>" on
// standard output and exits 1.
ProducerPaths ReadProducerPaths(int argc, char* argv[], const char* usageArgs);

// Opens and loads the input graph. A missing input gives "File <path> not
// found", an unreadable one (a directory) "Error: cannot read <path>: ...",
// an output naming the input "Error: <output> is the same file as the input
// <input>", all with exit status 1; a malformed graph is reported as the
// census reports it.
census_graph LoadProducerGraph(const ProducerPaths& paths);

// A node name that cannot stand as one word of the output (holding
// whitespace or one of the characters of `forbidden`; the graph reader has
// already refused a NUL) is
// reported with its node number (from 1, as the file's edge records number
// nodes) and `rule`, and exits 1.
void CheckNamesAreWords(const census_graph& g, const char* forbidden, const char* rule);
