// span-peak: the largest distance of a shortest-path file divided by the
// number of unordered node pairs n(n - 1)/2, n being the number of sources.
#include "common/output.h"
#include "common/program_info.h"
#include "edgelist/result.h"
#include "edgelist/shpath_reader.h"
#include "edgelist/word_reader.h"

int main(int argc, char** argv) {
  AnswerHelpOrVersion(argc, argv, "[input.shpath]",
                      "Print the largest distance of a shortest-path file over the number of node pairs.");
  if (argc != 2)
    Fail(stdout, "Usage: %s [input.shpath]\n", argc > 0 ? argv[0] : "span-peak");
  ShortestPaths paths = ReadShortestPathFile(argv[1]);

  int largest = 0;
  for (const auto& [index, tally] : paths.sources)
    if (static_cast<int>(tally.maxDist) > largest)
      largest = static_cast<int>(tally.maxDist);
  double n = static_cast<double>(paths.sources.size());
  double d = largest;
  PrintResult((d + d) / (n * n - n));
  FinishStandardOutput();
  return 0;
}
