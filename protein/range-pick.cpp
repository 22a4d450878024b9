// range-pick: writes the names of the nodes from the record at a start
// position through the record at an end position, as a name list. Positions
// are words compared exactly as written, never read as numbers.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "common/block_writer.h"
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

  const std::string_view startKey = argv[2];
  const std::string_view endKey = argv[3];
  const char* outputPath = argv[4];
  CheckReadable(input, inputPath);
  RefuseSameFile(stdout, inputPath, outputPath);
  // Names are gathered in large blocks; a write that fails is reported when
  // the output is closed.
  BlockWriter output(CreateOutput(outputPath), outputPath, BlockWriter::kAtFinish);

  // A range opens at a record at the start position and closes after the
  // record at the end position; both records belong to it, and a later start
  // position opens a new range.
  bool inRange = false;
  WordPairReader records(input, inputPath, "node", "position");
  std::string_view name, position;
  while (records.Next(name, position, [&] { output.Flush(); })) {
    if (inRange || position == startKey) {
      // A short name, the usual one, is copied sixteen bytes at a time: the
      // words have readable bytes after them.
      char* out = output.Reserve(name.size() + 16);
      if (name.size() <= 16)
        std::memcpy(out, name.data(), 16);
      else
        std::memcpy(out, name.data(), name.size());
      out[name.size()] = '\n';
      output.Commit(out + name.size() + 1);
      inRange = true;
    }
    if (position == endKey) inRange = false;
  }

  std::fclose(input);
  output.Finish();
  // A range still open means the end position never followed the start: the
  // names up to the end of the input stay written, and the run fails.
  if (inRange) {
    std::printf("Error\n");
    FinishStandardOutput();
    ExitWith(1);
  }
  return 0;
}
