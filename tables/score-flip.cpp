// score-flip: turns a list of scored pairs from similarities into distances,
// each distance being the reference value minus the pair's similarity.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "common/output.h"
#include "text/string_tokenizer.h"

int main(int argc, char** argv) {
  if (argc != 4)
    Exit(std::string("Usage: ") + argv[0] + " [input-file] [reference-val] [output-file]");
  const char* inputPath = argv[1];
  const char* outputPath = argv[3];

  std::ifstream input(inputPath);
  if (!input.is_open()) Exit(std::string("Error: File ") + inputPath + " not found");
  double reference = std::strtod(argv[2], nullptr);
  CheckReadable(input, inputPath);
  RefuseSameFile(stdout, inputPath, outputPath);
  std::ofstream output;
  CreateOutput(output, outputPath);

  StringTokenizer tokenizer;
  tokenizer.SetDelim(" \t");
  uint64_t converted = 0;
  std::string line, first, second, score;
  errno = 0;
  while (std::getline(input, line)) {
    tokenizer.SetLine(line);
    double similarity = 0;
    // A pair is exactly two names and a similarity that starts with a number;
    // anything else stops the run, keeping the pairs converted so far.
    bool valid = tokenizer.GetTotalToken() == 3 && tokenizer.GetNextToken(first) &&
                 tokenizer.GetNextToken(second) && tokenizer.GetNextToken(score) &&
                 ParseDouble(score, similarity);
    if (!valid) {
      CloseOutput(output, outputPath);
      Exit("Error: Invalid element " + line);
    }
    output << first << '\t' << second << '\t' << reference - similarity << '\n';
    ++converted;
  }

  // A file that opens but cannot be read (a directory) is no empty list.
  if (input.bad()) {
    int reason = errno;
    CloseOutput(output, outputPath);
    FailRead(inputPath, reason);
  }

  CloseOutput(output, outputPath);
  // Flushed by FinishStandardOutput, which then still knows why a write failed.
  std::cout << converted << " elements are converted from similarity to distance\n";
  FinishStandardOutput();
  return 0;
}
