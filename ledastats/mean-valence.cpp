// mean-valence: the average degree of a network in a LEDA graph file, the
// edge ends per node that its declared counts give, 2E / N.
#include <cstdio>

#include "common/output.h"
#include "common/program_info.h"
#include "ledastats/leda_reader.h"

int main(int argc, char* argv[]) {
  AnswerHelpOrVersion(argc, argv, "[input-graph-leda]",
                      "Print the average degree of a network in a LEDA graph file.");
  if (argc != 2) Fail(stdout, "Usage: ./component [input-graph-leda]\n");
  LedaInput in = OpenGraph(argv[1], "File <%s> not found\n");
  GraphCounts counts = ReadCounts(in);

  // A network without nodes has no degrees to average: reported as 0.
  double meanDegree = 0;
  if (counts.nodes != 0) meanDegree = 2.0 * counts.edges / counts.nodes;

  std::printf("%lf\n", meanDegree);
  CloseGraph(in);
  FinishStandardOutput();
  return 0;
}
