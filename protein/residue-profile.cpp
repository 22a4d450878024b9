// residue-profile: the amino-acid composition of a residue sequence (one
// three-letter code per line): the number of lines, then the share of the
// lines held by each of the 20 standard amino acids, in a fixed order.
#include <cstdio>
#include <string_view>

#include "common/block_writer.h"
#include "common/input_buffer.h"
#include "common/output.h"
#include "common/program_info.h"

// The standard amino acids in the order of the composition vector.
static constexpr std::string_view kResidueCodes[20] = {
    "ALA", "ARG", "ASN", "ASP", "CYS", "GLN", "GLU", "GLY", "HIS", "ILE",
    "LEU", "LYS", "MET", "PHE", "PRO", "SER", "THR", "TRP", "TYR", "VAL"};

int main(int argc, char* argv[]) {
  AnswerHelpOrVersion(argc, argv, "[input-file] [output-file]",
                      "Compute the amino-acid composition of a residue sequence.");
  if (argc < 3)
    Fail(stdout, "Usage: %s [input-file] [output-file]\n", argv[0] ? argv[0] : "");
  const char* inputPath = argv[1];
  FILE* input = std::fopen(inputPath, "r");
  if (input == nullptr) Fail(stdout, "Error: File %s not found\n", inputPath);
  const char* outputPath = argv[2];
  RefuseSameFile(stdout, inputPath, outputPath);

  // A line counts as a residue only when it is a code exactly: lower case,
  // surrounding blanks or a carriage return make it count in the total alone,
  // so the shares are of all lines, not of the recognised ones.
  long long total = 0;
  long long counts[20] = {};
  {
    InputBuffer reader(input, inputPath);
    std::string_view line;
    while (reader.NextLine(line)) {
      if (line.back() == '\n') line.remove_suffix(1);
      ++total;
      // Every code has three letters: a line of another length is none.
      if (line.size() != 3) continue;
      for (int code = 0; code < 20; ++code) {
        const std::string_view name = kResidueCodes[code];
        if (line[0] == name[0] && line[1] == name[1] && line[2] == name[2]) {
          ++counts[code];
          break;
        }
      }
    }
  }
  std::fclose(input);

  BlockWriter output(CreateOutput(outputPath), outputPath);
  // An empty sequence gives 0/0 for every share, written as the stream writes
  // a not-a-number value.
  output.PutNumber(static_cast<unsigned long long>(total));
  output.Put('\n');
  for (long long count : counts) {
    output.PutGeneral(static_cast<double>(count) / static_cast<double>(total));
    output.Put('\n');
  }
  output.Finish();
  return 0;
}
