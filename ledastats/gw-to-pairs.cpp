// gw-to-pairs: converts a LEDA graph file into an edge list of node-name
// pairs, one per edge record, and lists on standard output the nodes that no
// edge record names.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/output.h"
#include "common/program_info.h"
#include "common/stream_append.h"
#include "ledastats/leda_reader.h"

int main(int argc, char* argv[]) {
  AnswerHelpOrVersion(argc, argv, "[input.gw] [output.edge]",
                      "Convert a LEDA graph file into an edge list of node names.");
  if (argc != 3) Fail(stdout, "Usage: ./gw-to-pairs [input.gw] [output.edge]\n");
  LedaInput in = OpenGraph(argv[1], "Input file <%s> not found\n");
  const char* outPath = argv[2];
  RefuseSameFile(stdout, argv[1], outPath);
  FILE* out = CreateOutput(outPath);
  // The buffer is given, not just its size: without one the C library keeps
  // its page-sized buffer, and a write call goes out every 4 KB.
  static char buffer[1 << 20];
  std::setvbuf(out, buffer, _IOFBF, sizeof buffer);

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

  // The names side by side in one block: records name nodes in any order,
  // and a compact block stays in cache. The spare bytes at its end let a
  // name be copied as one fixed-size block.
  std::string block;
  std::vector<std::size_t> start(names.size() + 1, 0);
  for (std::size_t i = 0; i < names.size(); ++i) {
    block += names[i];
    start[i + 1] = block.size();
  }
  block.append(kAppendBlock, '\0');
  auto name = [&](int node) {
    return std::string_view(block.data() + start[node - 1], start[node] - start[node - 1]);
  };

  // Each record is written as soon as it is read, in its own orientation,
  // through the stream's own buffer, enlarged, so that a run that ends on a
  // bad record still leaves the records before it in the file.
  int edgeCount = ReadEdgeCount(in);
  int source = 0, target = 0;
  for (int record = 1; record <= edgeCount && ReadEdgeRecord(in, source, target); ++record) {
    CheckEdgeEnds(record, source, target, totalNode);
    used[source - 1] = used[target - 1] = 1;
    AppendPair(out, name(source), name(target));
  }

  // The edge list is complete, or its failure reported, before the list of
  // unused nodes begins.
  CloseGraph(in);
  CloseOutput(out, outPath);
  for (int i = 0; i < totalNode; ++i)
    if (!used[i]) AppendLine(stdout, name(i + 1));
  FinishStandardOutput();
  return 0;
}
