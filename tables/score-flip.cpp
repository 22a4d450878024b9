// score-flip: turns a list of scored pairs from similarities into distances,
// each distance being the reference value minus the pair's similarity.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "common/block_writer.h"
#include "common/output.h"
#include "common/program_info.h"
#include "common/text_blocks.h"
#include "text/string_tokenizer.h"

int main(int argc, char** argv) {
  AnswerHelpOrVersion(argc, argv, "[input-file] [reference-val] [output-file]",
                      "Turn similarity scores of pairs into distances.");
  if (argc != 4)
    Exit(std::string("Usage: ") + argv[0] + " [input-file] [reference-val] [output-file]");
  const char* inputPath = argv[1];
  const char* outputPath = argv[3];

  FILE* input = std::fopen(inputPath, "r");
  if (input == nullptr) Exit(std::string("Error: File ") + inputPath + " not found");
  double reference = std::strtod(argv[2], nullptr);
  CheckReadable(input, inputPath);
  RefuseSameFile(stdout, inputPath, outputPath);
  BlockWriter output(CreateOutput(outputPath), outputPath);

  // A pair is exactly two names and a similarity that starts with a number,
  // the fields separated by blanks and tabs; anything else stops the run,
  // keeping the pairs converted so far.
  uint64_t converted = 0;
  TextBlocks reader(input, inputPath);
  std::string_view text;
  while (reader.NextLines(text)) {
    const char* at = text.data();
    const char* end = at + text.size();
    while (at < end) {
      const char* stop = FindLineEnd(at, end);
      std::string_view fields[3];
      int count = 0;
      for (const char* c = at;;) {
        while (c < stop && (*c == ' ' || *c == '\t')) ++c;
        if (c == stop) break;
        const char* begin = c;
        c = FindEither(c, stop, ' ', '\t');
        if (count < 3) fields[count] = std::string_view(begin, c - begin);
        ++count;
      }
      double similarity = 0;
      if (count != 3 || !ParseDouble(fields[2], similarity)) {
        output.Finish();
        Exit("Error: Invalid element " + std::string(at, stop));
      }
      const char* names = fields[0].data();
      const std::size_t firstSize = fields[0].size();
      if (fields[1].data() == names + firstSize + 1) {
        // One blank or tab between the names, the usual case: both go out
        // in one piece, the separator made a tab.
        const std::size_t size = firstSize + 1 + fields[1].size();
        char* out = output.Reserve(size + 1);
        std::memcpy(out, names, size);
        out[firstSize] = '\t';
        out[size] = '\t';
        output.Commit(out + size + 1);
      } else {
        output.Put(names, firstSize);
        output.Put('\t');
        output.Put(fields[1].data(), fields[1].size());
        output.Put('\t');
      }
      output.PutGeneral(reference - similarity);
      output.Put('\n');
      ++converted;
      at = stop < end ? stop + 1 : end;
    }
  }
  std::fclose(input);

  output.Finish();
  // Flushed by FinishStandardOutput, which then still knows why a write failed.
  std::cout << converted << " elements are converted from similarity to distance\n";
  FinishStandardOutput();
  return 0;
}
