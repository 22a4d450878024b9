// residue-profile: the amino-acid composition of a residue sequence (one
// three-letter code per line): the number of lines, then the share of the
// lines held by each of the 20 standard amino acids, in a fixed order.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "common/block_writer.h"
#include "common/output.h"
#include "common/program_info.h"
#include "common/text_blocks.h"

// The standard amino acids in the order of the composition vector.
static constexpr std::string_view kResidueCodes[20] = {
    "ALA", "ARG", "ASN", "ASP", "CYS", "GLN", "GLU", "GLY", "HIS", "ILE",
    "LEU", "LYS", "MET", "PHE", "PRO", "SER", "THR", "TRP", "TYR", "VAL"};

// The slot of three letters: the low five bits of each. No two codes share
// a slot, so one look-up and one comparison tell whether a line is a code.
static constexpr int SlotOf(const char* letters) {
  return (letters[0] & 31) << 10 | (letters[1] & 31) << 5 | (letters[2] & 31);
}

struct CodeSlots {
  signed char code[1 << 15];
  constexpr CodeSlots() : code() {
    for (int slot = 0; slot < (1 << 15); ++slot) code[slot] = -1;
    for (int c = 0; c < 20; ++c) code[SlotOf(kResidueCodes[c].data())] = static_cast<signed char>(c);
  }
};
static constexpr CodeSlots kCodeSlots;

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
    TextBlocks reader(input, inputPath);
    std::string_view text;
    while (reader.NextLines(text)) {
      const char* at = text.data();
      const char* end = at + text.size();
      while (at < end) {
        const char* stop = FindLineEnd(at, end);
        ++total;
        // Every code has three letters: a line of another length is none.
        if (stop - at == 3) {
          int code = kCodeSlots.code[SlotOf(at)];
          if (code >= 0 && std::memcmp(at, kResidueCodes[code].data(), 3) == 0) ++counts[code];
        }
        at = stop < end ? stop + 1 : end;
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
