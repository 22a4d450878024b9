// residue-profile: the amino-acid composition of a residue sequence (one
// three-letter code per line): the number of lines, then the share of the
// lines held by each of the 20 standard amino acids, in a fixed order.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "common/block_writer.h"
#include "common/output.h"
#include "common/program_info.h"
#include "common/input_buffer.h"
#include "common/file_parts.h"

// The standard amino acids in the order of the composition vector.
static constexpr std::string_view kResidueCodes[20] = {
    "ALA", "ARG", "ASN", "ASP", "CYS", "GLN", "GLU", "GLY", "HIS", "ILE",
    "LEU", "LYS", "MET", "PHE", "PRO", "SER", "THR", "TRP", "TYR", "VAL"};

// Three letters as one number, the first in the low byte.
static constexpr std::uint32_t Letters(const char* text) {
  return static_cast<unsigned char>(text[0]) | static_cast<unsigned char>(text[1]) << 8 |
         static_cast<unsigned char>(text[2]) << 16;
}

// The slot of three letters in a table of 2^15.
static constexpr int SlotOf(std::uint32_t letters) {
  return static_cast<int>((letters * 0x9E3779B1u) >> 17);
}

struct CodeSlots {
  signed char code[1 << 15];
  std::uint32_t letters[20];
  bool distinct = true;  // no two codes share a slot
  constexpr CodeSlots() : code(), letters() {
    for (int slot = 0; slot < (1 << 15); ++slot) code[slot] = -1;
    for (int c = 0; c < 20; ++c) {
      letters[c] = Letters(kResidueCodes[c].data());
      if (code[SlotOf(letters[c])] >= 0) distinct = false;
      code[SlotOf(letters[c])] = static_cast<signed char>(c);
    }
  }
};
// One look-up and one comparison tell whether a line is a code.
static constexpr CodeSlots kCodeSlots;
static_assert(kCodeSlots.distinct);

// The number of lines of a text and of each code among them.
struct Composition {
  long long total = 0;
  long long counts[20] = {};
};

// The composition of `length` bytes of `input` from where it stands (a whole
// number of lines), or of the rest of it.
static Composition CountCodes(FILE* input, const char* path, std::size_t length) {
  Composition found;
  PartText reader(input, path, length);
  std::string_view text;
  // Every code has three letters: a line of another length is none.
  auto count = [&](const char* line, std::size_t size) {
    ++found.total;
    if (size != 3) return;
    // The line and its line feed (or a readable byte after the block).
    std::uint32_t letters;
    std::memcpy(&letters, line, 4);
    letters &= 0xFFFFFF;
    const int code = kCodeSlots.code[SlotOf(letters)];
    if (code >= 0 && kCodeSlots.letters[code] == letters) ++found.counts[code];
  };
  while (reader.NextLines(text)) {
    // The line feeds of 64 bytes at a time, as bits. The bytes a page
    // further on are asked for ahead of time: the input's pages are seldom
    // in the processor's caches, and a scan that waits for each of them
    // waits most of its time.
    const char* base = text.data();
    const char* line = base;
    for (std::size_t chunk = 0; chunk < text.size(); chunk += 64) {
      __builtin_prefetch(base + chunk + 4096);
      std::uint64_t feeds = ByteMask64(base + chunk, '\n');
      if (text.size() - chunk < 64) feeds &= (std::uint64_t{1} << (text.size() - chunk)) - 1;
      for (; feeds != 0; feeds &= feeds - 1) {
        const char* feed = base + chunk + __builtin_ctzll(feeds);
        count(line, feed - line);
        line = feed + 1;
      }
    }
    // A last line without a line feed.
    if (line < base + text.size()) count(line, base + text.size() - line);
  }
  return found;
}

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
  // so the shares are of all lines, not of the recognised ones. The parts of
  // a regular file are counted on two threads.
  Composition sequence;
  {
    FileParts parts(input, inputPath);
    parts.InTurns(
        [&](unsigned, FILE* file, std::size_t length, unsigned) {
          return CountCodes(file, inputPath, length);
        },
        [&](unsigned, FILE*, const Composition& part, std::size_t, unsigned) {
          sequence.total += part.total;
          for (int code = 0; code < 20; ++code) sequence.counts[code] += part.counts[code];
          return true;
        });
  }
  std::fclose(input);

  BlockWriter output(CreateOutput(outputPath), outputPath);
  // An empty sequence gives 0/0 for every share, written as the stream writes
  // a not-a-number value.
  output.PutNumber(static_cast<unsigned long long>(sequence.total));
  output.Put('\n');
  for (long long count : sequence.counts) {
    output.PutGeneral(static_cast<double>(count) / static_cast<double>(sequence.total));
    output.Put('\n');
  }
  output.Finish();
  return 0;
}
