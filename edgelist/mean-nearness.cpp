// mean-nearness: the average closeness of a network's nodes, from a
// shortest-path file: the mean over all source nodes of 1 divided by the sum
// of the source's distances.
#include "common/output.h"
#include "common/program_info.h"
#include "edgelist/result.h"
#include "edgelist/shpath_reader.h"
#include "edgelist/word_reader.h"

int main(int argc, char** argv) {
  AnswerHelpOrVersion(argc, argv, "[input.shpath]",
                      "Print the average closeness of the nodes of a shortest-path file.");
  if (argc != 2)
    Fail(stdout, "Usage: %s [input.shpath]\n", argc > 0 ? argv[0] : "mean-nearness");
  ShortestPaths paths = ReadShortestPathFile(argv[1]);

  // A source whose distances add up to 0 or less has no closeness of its own
  // but still counts among the sources.
  double total = 0;
  long n = 0;
  for (const auto& [index, tally] : paths.sources) {
    ++n;
    if (tally.sumDist > 0) total += 1 / tally.sumDist;
  }
  PrintResult(total / static_cast<double>(n));
  FinishStandardOutput();
  return 0;
}
