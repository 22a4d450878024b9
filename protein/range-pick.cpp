// range-pick: writes the names of the nodes from the record at a start
// position through the record at an end position, as a name list. Positions
// are words compared exactly as written, never read as numbers.
#include <cstdio>
#include <string>
#include <string_view>

#include "common/output.h"
#include "common/program_info.h"
#include "protein/word_pairs.h"

int main(int argc, char* argv[]) {
  AnswerHelpOrVersion(argc, argv, "[input-ecoli] [start-pos] [end-pos] [output-file]",
                      "Write the names of a stretch of positioned nodes.");
  if (argc != 5)
    Fail(stdout, "Usage: ./range-pick [input-ecoli] [start-pos] [end-pos] [output-file]\n");
  const char* inputPath = argv[1];
  FILE* input = std::fopen(inputPath, "r");
  if (input == nullptr) Fail(stdout, "File <%s> not found\n", inputPath);

  const std::string startKey = argv[2];
  const std::string endKey = argv[3];
  const char* outputPath = argv[4];
  CheckReadable(input, inputPath);
  RefuseSameFile(stdout, inputPath, outputPath);
  FILE* output = CreateOutput(outputPath);
  // Names go out through the stream's own buffer, enlarged.
  std::setvbuf(output, nullptr, _IOFBF, 1 << 20);

  // A range opens at a record at the start position and closes after the
  // record at the end position; both records belong to it, and a later start
  // position opens a new range.
  bool inRange = false;
  WordPairReader records(input, inputPath, "node", "position");
  std::string_view name, position;
  while (records.Next(name, position)) {
    if (position == startKey || inRange) {
      fwrite_unlocked(name.data(), 1, name.size(), output);
      putc_unlocked('\n', output);
      inRange = true;
    }
    if (position == endKey) inRange = false;
  }

  std::fclose(input);
  CloseOutput(output, outputPath);
  // A range still open means the end position never followed the start: the
  // names up to the end of the input stay written, and the run fails.
  if (inRange) {
    std::printf("Error\n");
    FinishStandardOutput();
    ExitWith(1);
  }
  return 0;
}
