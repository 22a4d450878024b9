// link-ratio: the density of a network in a LEDA graph file, the share of all
// node pairs that its declared edges would join, 2E / (N (N - 1)).
#include <cstdio>

#include "common/output.h"
#include "common/program_info.h"
#include "ledastats/leda_reader.h"

int main(int argc, char* argv[]) {
  AnswerHelpOrVersion(argc, argv, "[input-graph-leda]",
                      "Print the density of a network in a LEDA graph file.");
  if (argc != 2) Fail(stdout, "Usage: ./component [input-graph-leda]\n");
  LedaInput in = OpenGraph(argv[1], "File <%s> not found\n");
  GraphCounts counts = ReadCounts(in);

  // No pairs (N of 0 or 1) or no edges: the density is reported as 0.
  double density = 0;
  double nodes = counts.nodes;
  double pairs2 = nodes * nodes - nodes;
  if (counts.edges != 0 && pairs2 != 0) density = 2.0 * counts.edges / pairs2;

  std::printf("%lf\n", density);
  CloseGraph(in);
  FinishStandardOutput();
  return 0;
}
