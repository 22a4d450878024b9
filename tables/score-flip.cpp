// score-flip: turns a list of scored pairs from similarities into distances,
// each distance being the reference value minus the pair's similarity.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "common/block_writer.h"
#include "common/file_parts.h"
#include "common/number_input.h"
#include "common/output.h"
#include "common/program_info.h"
#include "common/input_buffer.h"
#include "text/string_tokenizer.h"

// The similarity at the front of `field` when the field is one to eight
// digits with at most one point in them, the usual score: the bytes are read
// as one word, the point taken out and the digits combined at once. False
// for any other field, which the general reading takes. Eight bytes from
// the field's start must be readable.
static bool ReadShortDecimal(std::string_view field, PlainDecimal& number) {
  const std::size_t size = field.size();
  if (size - 1 >= 8) return false;
  std::uint64_t word;
  std::memcpy(&word, field.data(), 8);
  const std::uint64_t inField = ~std::uint64_t{0} >> (64 - 8 * size);
  const std::uint64_t other = NonDigitBytes(word) & inField;
  std::size_t digits = size;
  int scale = 0;
  if (other != 0) {
    // One point, and digits on at least one side of it.
    const int point = __builtin_ctzll(other) / 8;
    const std::uint64_t before = (std::uint64_t{1} << (8 * point)) - 1;
    if (field[point] != '.' || (other & ~before & ~(std::uint64_t{0xFF} << (8 * point))) != 0 || size == 1)
      return false;
    word = (word & before) | (word >> 8 & ~before);
    digits = size - 1;
    scale = static_cast<int>(size - 1) - point;
  }
  number.digits = DigitsValue(word, digits);
  number.scale = scale;
  number.negative = false;
  number.length = size;
  return true;
}

// Where converting a run of lines stopped.
struct Converted {
  std::uint64_t lines = 0;  // the pairs converted
  std::string invalid;      // the line that stopped the run, when one did
  bool failed = false;

  bool stopped() const { return failed; }
  void Add(const Converted& later) {
    lines += later.lines;
    invalid = later.invalid;
    failed = later.failed;
  }
};

// Copies `text` to `at` and puts `after` behind it; the text has 32 readable
// bytes, and `at` room for 32 bytes more than the text.
static char* PutField(char* at, std::string_view text, char after) {
  if (text.size() <= 32)
    std::memcpy(at, text.data(), 32);
  else
    std::memcpy(at, text.data(), text.size());
  at[text.size()] = after;
  return at + text.size() + 1;
}

// The distances of the similarities met so far, as text: a list of scores
// of a few digits each repeats the same ones all through. A similarity of up
// to eight characters is looked up by its bytes in a slot of a fixed table,
// which holds the last one met there.
class DistanceTexts {
 public:
  DistanceTexts() : slots_(new Slot[kSlots]()) {}

  struct Slot {
    std::uint64_t key;   // the similarity's bytes, zeros after them
    std::uint32_t size;  // of the similarity; 0 for a slot not yet used
    std::uint32_t length;  // of the distance's text
    char text[16];
  };

  // The slot for the similarity `field` of up to eight characters, whose
  // bytes (eight from its start readable) are put in `key`.
  Slot& SlotOf(std::string_view field, std::uint64_t& key) {
    std::memcpy(&key, field.data(), 8);
    key &= ~std::uint64_t{0} >> (64 - 8 * field.size());
    return slots_[(key * 0x9E3779B97F4A7C15ULL) >> (64 - kBits)];
  }

 private:
  static constexpr int kBits = 12;
  static constexpr std::size_t kSlots = std::size_t{1} << kBits;
  std::unique_ptr<Slot[]> slots_;
};

// Converts the pair of `line` (without its line feed) against `reference`
// to `output`, the distance looked up in `distances` first; false when the
// line is not a pair. A pair is exactly two
// names and a similarity that starts with a number, the fields separated by
// blanks and tabs; `blanks` has a bit set for each blank and tab of a line
// shorter than 64 characters.
static bool ConvertLine(std::string_view line, std::uint64_t blanks, double reference,
                        DistanceTexts& distances, BlockWriter& output) {
  std::string_view fields[3];
  const char* at = line.data();
  if (line.size() < 64) {
    // The fields start where a blank or tab or the line's start is followed
    // by another character, and end where such a character is followed by a
    // blank or tab or the line's end.
    const std::uint64_t inWord = ~blanks & ((std::uint64_t{1} << line.size()) - 1);
    std::uint64_t starts = inWord & ~(inWord << 1);
    std::uint64_t ends = inWord & ~(inWord >> 1);
    const std::uint64_t second = starts & (starts - 1);
    const std::uint64_t third = second & (second - 1);
    if (third == 0 || (third & (third - 1)) != 0) return false;
    for (std::string_view& field : fields) {
      const int first = __builtin_ctzll(starts);
      field = std::string_view(at + first, __builtin_ctzll(ends) + 1 - first);
      starts &= starts - 1;
      ends &= ends - 1;
    }
  } else {
    const char* stop = at + line.size();
    int count = 0;
    for (const char* c = at;;) {
      while (c < stop && (*c == ' ' || *c == '\t')) ++c;
      if (c == stop) break;
      const char* begin = c;
      c = FindEither(c, stop, ' ', '\t');
      if (count < 3) fields[count] = std::string_view(begin, c - begin);
      ++count;
    }
    if (count != 3) return false;
  }
  const std::string_view score = fields[2];
  DistanceTexts::Slot* slot = nullptr;
  std::uint64_t key = 0;
  if (score.size() <= 8) {
    slot = &distances.SlotOf(score, key);
    if (slot->key != key || slot->size != score.size()) slot->size = 0;
  }
  double similarity = 0;
  if (slot == nullptr || slot->size == 0) {
    PlainDecimal decimal;
    if (ReadShortDecimal(score, decimal) || ReadPlainDecimal(score, decimal))
      similarity = ValueOf(decimal);
    else if (!ParseDouble(score, similarity))
      return false;
  }
  char* out = output.Reserve(line.size() + kMaxNumberText + 64);
  out = PutField(out, fields[0], '\t');
  out = PutField(out, fields[1], '\t');
  if (slot != nullptr && slot->size != 0) {
    std::memcpy(out, slot->text, 16);
    out += slot->length;
  } else {
    char* const distance = out;
    out = WriteGeneral(out, reference - similarity);
    const std::size_t length = static_cast<std::size_t>(out - distance);
    if (slot != nullptr && length <= 16) {
      std::memcpy(slot->text, distance, 16);
      slot->key = key;
      slot->size = static_cast<std::uint32_t>(score.size());
      slot->length = static_cast<std::uint32_t>(length);
    }
  }
  *out = '\n';
  output.Commit(out + 1);
  return true;
}

// Converts the lines of `text` to `output`, up to the first that is not a
// pair.
static Converted ConvertLines(std::string_view text, double reference, DistanceTexts& distances,
                              BlockWriter& output) {
  Converted done;
  const char* at = text.data();
  const char* end = at + text.size();
  // The line feeds and the blanks and tabs among the 64 bytes from `looked`
  // on, which hold a few short lines.
  const char* looked = at;
  std::uint64_t feeds = 0;
  std::uint64_t blanks = 0;
  while (at < end) {
    std::size_t offset = static_cast<std::size_t>(at - looked);
    if (offset >= 64 || feeds >> offset == 0) {
      looked = at;
      offset = 0;
      feeds = ByteMask64(at, '\n');
      blanks = ByteMask64(at, ' ') | ByteMask64(at, '\t');
    }
    // A line without a line feed among them is long, or the input's last.
    const char* stop = feeds >> offset != 0 ? std::min(at + __builtin_ctzll(feeds >> offset), end)
                                            : FindLineEnd(at, end);
    const std::uint64_t lineBlanks = blanks >> offset;
    std::string_view line(at, stop - at);
    if (!ConvertLine(line, lineBlanks, reference, distances, output)) {
      done.invalid = std::string(line);
      done.failed = true;
      return done;
    }
    ++done.lines;
    at = stop < end ? stop + 1 : end;
  }
  return done;
}

int main(int argc, char** argv) {
  AnswerHelpOrVersion(argc, argv, "[input-file] [reference-val] [output-file]",
                      "Turn similarity scores of pairs into distances.");
  if (argc != 4)
    Exit(std::string("Usage: ") + argv[0] + " [input-file] [reference-val] [output-file]");
  const char* inputPath = argv[1];
  const char* outputPath = argv[3];

  FILE* input = std::fopen(inputPath, "r");
  if (input == nullptr) Exit(std::string("Error: File ") + inputPath + " not found");
  const double reference = std::strtod(argv[2], nullptr);
  CheckReadable(input, inputPath);
  RefuseSameFile(stdout, inputPath, outputPath);
  BlockWriter output(outputPath, BlockWriter::Creating{});

  // A regular file is converted in parts on two threads.
  uint64_t converted = 0;
  FileParts parts(input, inputPath);
  parts.ForEachWritten(
      output,
      [&](FILE* file, std::size_t length, BlockWriter& to) {
        Converted done;
        DistanceTexts distances;
        PartText part(file, inputPath, length);
        std::string_view text;
        while (!done.failed && part.NextLines(text))
          done.Add(ConvertLines(text, reference, distances, to));
        return done;
      },
      [&](const Converted& done, std::size_t) {
        converted += done.lines;
        if (done.failed) {
          output.Finish();
          Exit("Error: Invalid element " + done.invalid);
        }
      });
  std::fclose(input);

  output.Finish();
  // Flushed by FinishStandardOutput, which then still knows why a write failed.
  std::cout << converted << " elements are converted from similarity to distance\n";
  FinishStandardOutput();
  return 0;
}
