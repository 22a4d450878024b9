// score-flip: turns a list of scored pairs from similarities into distances,
// each distance being the reference value minus the pair's similarity.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "common/block_writer.h"
#include "common/input_buffer.h"
#include "common/output.h"
#include "common/program_info.h"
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

  StringTokenizer tokenizer;
  tokenizer.SetDelim(" \t");
  uint64_t converted = 0;
  std::string line, first, second, score;
  InputBuffer reader(input, inputPath);
  std::string_view text;
  while (reader.NextLine(text)) {
    if (text.back() == '\n') text.remove_suffix(1);
    line.assign(text);
    tokenizer.SetLine(line);
    double similarity = 0;
    // A pair is exactly two names and a similarity that starts with a number;
    // anything else stops the run, keeping the pairs converted so far.
    bool valid = tokenizer.GetTotalToken() == 3 && tokenizer.GetNextToken(first) &&
                 tokenizer.GetNextToken(second) && tokenizer.GetNextToken(score) &&
                 ParseDouble(score, similarity);
    if (!valid) {
      output.Finish();
      Exit("Error: Invalid element " + line);
    }
    output.Put(first.data(), first.size());
    output.Put('\t');
    output.Put(second.data(), second.size());
    output.Put('\t');
    output.PutGeneral(reference - similarity);
    output.Put('\n');
    ++converted;
  }
  std::fclose(input);

  output.Finish();
  // Flushed by FinishStandardOutput, which then still knows why a write failed.
  std::cout << converted << " elements are converted from similarity to distance\n";
  FinishStandardOutput();
  return 0;
}
