// gw-to-pairs: converts a LEDA graph file into an edge list of node-name
// pairs, one per edge record, and lists on standard output the nodes that no
// edge record names.
#include <cstdio>
#include <string>
#include <vector>

#include "common/output.h"
#include "ledastats/leda_reader.h"

namespace {

void WriteName(const std::string& name, char end, FILE* out) {
  std::fwrite(name.data(), 1, name.size(), out);
  std::fputc(end, out);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) Fail(stdout, "Usage: ./gw-to-pairs [input.gw] [output.edge]\n");
  LedaInput in = OpenGraph(argv[1], "Input file <%s> not found\n");
  const char* outPath = argv[2];
  RefuseSameFile(stdout, argv[1], outPath);
  FILE* out = CreateOutput(outPath);

  // Names by node position; a file that ends inside the node section has
  // only the nodes it holds.
  int totalNode = ReadNodeCountFixed(in);
  std::vector<std::string> names;
  std::string token;
  for (int i = 0; i < totalNode && ReadToken(in, token); ++i) {
    names.emplace_back();
    GetNodeName(names.back(), token);
  }
  totalNode = static_cast<int>(names.size());
  std::vector<char> used(names.size(), 0);

  // Each record is written as soon as it is read, in its own orientation.
  int edgeCount = ReadEdgeCount(in);
  int source = 0, target = 0;
  for (int record = 1; record <= edgeCount && ReadEdgeRecord(in, source, target); ++record) {
    CheckEdgeEnds(record, source, target, totalNode);
    used[source - 1] = used[target - 1] = 1;
    WriteName(names[source - 1], '\t', out);
    WriteName(names[target - 1], '\n', out);
  }

  // The edge list is complete, or its failure reported, before the list of
  // unused nodes begins.
  CloseGraph(in);
  CloseOutput(out, outPath);
  for (int i = 0; i < totalNode; ++i)
    if (!used[i]) WriteName(names[i], '\n', stdout);
  FinishStandardOutput();
  return 0;
}
