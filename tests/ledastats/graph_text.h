// Builds the text of small LEDA graph files for the statistics program tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

using EdgeRecords = std::vector<std::pair<int, int>>;

// A LEDA graph file: header, type tokens, `direction` (the direction line(s),
// possibly empty), the node count, one |{name}| line per name, the edge count
// and one "source target 0 |{}|" record per edge.
inline std::string GraphFile(const std::vector<std::string>& names, const EdgeRecords& edges,
                             const std::string& direction = "-2\n") {
  std::string text = "LEDA.GRAPH\nstring\nshort\n" + direction;
  text += std::to_string(names.size()) + "\n";
  for (const std::string& name : names) text += "|{" + name + "}|\n";
  text += std::to_string(edges.size()) + "\n";
  for (auto [source, target] : edges)
    text += std::to_string(source) + " " + std::to_string(target) + " 0 |{}|\n";
  return text;
}

// A LEDA graph file that declares `nodeCount` nodes and `edgeCount` edges,
// with nodes named 1, 2, ... and the records listed in `records` verbatim.
inline std::string DeclaredGraph(int nodeCount, int edgeCount, const std::string& records = "",
                                 const std::string& direction = "-2\n") {
  std::string text = "LEDA.GRAPH\nstring\nshort\n" + direction + std::to_string(nodeCount) + "\n";
  for (int i = 1; i <= nodeCount; ++i) text += "|{" + std::to_string(i) + "}|\n";
  return text + std::to_string(edgeCount) + "\n" + records;
}
