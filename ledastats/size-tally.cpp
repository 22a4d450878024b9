// size-tally: the node and edge counts a LEDA graph file declares, on one
// line. The edge records themselves are never read.
#include <cstdio>

#include "common/output.h"
#include "common/program_info.h"
#include "ledastats/leda_reader.h"

int main(int argc, char* argv[]) {
  AnswerHelpOrVersion(argc, argv, "[input-graph-leda]",
                      "Print the node and edge counts a LEDA graph file declares.");
  if (argc != 2)
    Fail(stdout, "Usage: %s [input-graph-leda]\n", argc > 0 ? argv[0] : "size-tally");
  LedaInput in = OpenGraph(argv[1], "File <%s> not found\n");
  GraphCounts counts = ReadCounts(in);

  std::printf("%d\t%d\n", counts.nodes, counts.edges);
  CloseGraph(in);
  FinishStandardOutput();
  return 0;
}
