// residue-profile: the amino-acid composition of a residue sequence (one
// three-letter code per line): the number of lines, then the share of the
// lines held by each of the 20 standard amino acids, in a fixed order.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "common/output.h"

// The standard amino acids in the order of the composition vector.
static const char* const kResidueCodes[20] = {
    "ALA", "ARG", "ASN", "ASP", "CYS", "GLN", "GLU", "GLY", "HIS", "ILE",
    "LEU", "LYS", "MET", "PHE", "PRO", "SER", "THR", "TRP", "TYR", "VAL"};

int main(int argc, char* argv[]) {
  if (argc < 3)
    Fail(stdout, "Usage: %s [input-file] [output-file]\n", argv[0] ? argv[0] : "");
  const char* inputPath = argv[1];
  std::ifstream input(inputPath);
  if (!input) Fail(stdout, "Error: File %s not found\n", inputPath);
  const char* outputPath = argv[2];
  RefuseSameFile(stdout, inputPath, outputPath);

  // A line counts as a residue only when it is a code exactly: lower case,
  // surrounding blanks or a carriage return make it count in the total alone,
  // so the shares are of all lines, not of the recognised ones.
  long long total = 0;
  long long counts[20] = {};
  std::string line;
  errno = 0;
  while (std::getline(input, line)) {
    ++total;
    for (int code = 0; code < 20; ++code) {
      if (line == kResidueCodes[code]) {
        ++counts[code];
        break;
      }
    }
  }
  if (input.bad())
    FailRead(inputPath, errno);

  std::ofstream output;
  CreateOutput(output, outputPath);
  // An empty sequence gives 0/0 for every share, written as the stream writes
  // a not-a-number value.
  output << total << '\n';
  for (long long count : counts)
    output << static_cast<double>(count) / static_cast<double>(total) << '\n';
  input.close();
  CloseOutput(output, outputPath);
  return 0;
}
