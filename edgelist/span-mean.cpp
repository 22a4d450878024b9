// span-mean: the mean distance over all paths of a shortest-path file,
// duplicated paths and zero distances included.
#include "common/output.h"
#include "common/program_info.h"
#include "edgelist/result.h"
#include "edgelist/shpath_reader.h"
#include "edgelist/word_reader.h"

int main(int argc, char** argv) {
  AnswerHelpOrVersion(argc, argv, "[input.shpath]",
                      "Print the mean distance of a shortest-path file.");
  if (argc != 2)
    Fail(stdout, "Usage: %s [input.shpath]\n", argc > 0 ? argv[0] : "span-mean");
  ShortestPaths paths = ReadShortestPathFile(argv[1]);

  // The distances are summed exactly as integers before the one division.
  PrintResult(static_cast<double>(paths.totalDist) /
              static_cast<double>(paths.lineCount));
  FinishStandardOutput();
  return 0;
}
