// score-flip: turns a list of scored pairs from similarities into distances,
// each distance being the reference value minus the pair's similarity.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <memory>
#include <string_view>
#include <utility>

#include <sys/stat.h>

#include "common/block_writer.h"
#include "common/number_input.h"
#include "common/output.h"
#include "common/program_info.h"
#include "common/run_threads.h"
#include "common/text_blocks.h"
#include "text/string_tokenizer.h"

// Writes the distance of a similarity from the reference, both plain
// decimals, from their exact decimal difference, the common case. When that
// difference has at most six significant digits in fixed notation, and the
// double distance (below `magnitude` in size, as are the reference and the
// similarity) lies too close to it to round to other six digits, the text is
// the one "%g" writes for the double. Returns the end of the text, or nullptr
// when the general formatter must decide.
static char* WriteExactDistance(char* at, const PlainDecimal& reference,
                                const PlainDecimal& similarity, double magnitude) {
  static constexpr std::uint64_t kTens[10] = {1,      10,      100,      1000,      10000,
                                              100000, 1000000, 10000000, 100000000, 1000000000};
  // The unit of the seventh significant digit, 10^(exponent - 6), for the
  // decimal exponents 5 down to -4 of fixed notation.
  static constexpr double kTenths[11] = {1,    1e-1, 1e-2, 1e-3, 1e-4, 1e-5,
                                         1e-6, 1e-7, 1e-8, 1e-9, 1e-10};
  if (reference.scale > 9 || similarity.scale > 9) return nullptr;
  int scale = std::max(reference.scale, similarity.scale);
  __int128 a = static_cast<__int128>(reference.digits) * kTens[scale - reference.scale];
  __int128 b = static_cast<__int128>(similarity.digits) * kTens[scale - similarity.scale];
  __int128 difference = (reference.negative ? -a : a) - (similarity.negative ? -b : b);
  // The sign of a zero distance is the double's affair.
  if (difference == 0) return nullptr;
  const bool negative = difference < 0;
  if (negative) difference = -difference;
  if (difference >= 1000000000000000000) return nullptr;
  std::uint64_t size = static_cast<std::uint64_t>(difference);
  while (scale > 0 && size % 10 == 0) {
    size /= 10;
    --scale;
  }
  if (size >= 1000000) return nullptr;
  const std::uint64_t digits = size;
  int count = 1;
  while (count < 6 && digits >= kTens[count]) ++count;
  const int exponent = count - 1 - scale;
  if (exponent < -4) return nullptr;
  // Each of the reference, the similarity and their difference is within
  // 2^-53 of its own size of the decimal it stands for; a quarter of a unit
  // of the seventh digit keeps the double on the same six.
  if (magnitude * 0x1p-52 >= 0.25 * kTenths[6 - exponent]) return nullptr;
  if (negative) *at++ = '-';
  if (scale == 0) return WriteDecimal(at, digits);
  at = WriteDecimal(at, digits / kTens[scale]);
  *at++ = '.';
  std::uint64_t fraction = digits % kTens[scale];
  for (int i = scale - 1; i >= 0; --i) {
    at[i] = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  return at + scale;
}

// The similarity at the front of `field` when the field is one to eight
// digits with at most one point in them, the usual score: the bytes are read
// as one word, the point taken out and the digits combined at once. False
// for any other field, which the general reading takes. Eight bytes from
// the field's start must be readable.
static bool ReadShortDecimal(std::string_view field, PlainDecimal& number) {
  constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0;
  constexpr std::uint64_t kZeros = 0x3030303030303030;
  const std::size_t size = field.size();
  if (size - 1 >= 8) return false;
  std::uint64_t word;
  std::memcpy(&word, field.data(), 8);
  const std::uint64_t inField = ~std::uint64_t{0} >> (64 - 8 * size);
  // A digit has high half 3, and still 3 after adding 6: its mark is 0.
  std::uint64_t other = (((word & kHigh) ^ kZeros) | (((word + 0x0606060606060606) & kHigh) ^ kZeros)) & inField;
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
  word = word << (64 - 8 * digits) & 0x0F0F0F0F0F0F0F0F;
  word = word * 2561 >> 8;
  word = (word & 0x00FF00FF00FF00FF) * 6553601 >> 16;
  number.digits = (word & 0x0000FFFF0000FFFF) * 42949672960001 >> 32;
  number.scale = scale;
  number.negative = false;
  number.length = size;
  return true;
}

// The reference, and how each similarity is turned into a distance.
struct Reference {
  double value;
  PlainDecimal decimal;
  bool plain;  // written as a plain decimal, which allows exact distances
};

// Where converting a run of lines stopped.
struct Converted {
  std::uint64_t lines = 0;  // the pairs converted
  std::string_view invalid;  // the line that stopped the run, when one did
  bool failed = false;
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

// Converts one pair of `line` (without its line feed) to `output`; false
// when the line is not a pair. A pair is exactly two names and a similarity
// that starts with a number, the fields separated by blanks and tabs.
static bool ConvertLine(std::string_view line, const Reference& reference, BlockWriter& output) {
  std::string_view fields[3];
  int count = 0;
  const char* at = line.data();
  const char* stop = at + line.size();
  if (line.size() < 64) {
    // The fields of a short line from the bits of its blanks and tabs.
    const std::uint64_t inLine = (std::uint64_t{1} << line.size()) - 1;
    const std::uint64_t inWord = ~(ByteMask64(at, ' ') | ByteMask64(at, '\t')) & inLine;
    std::uint64_t starts = inWord & ~(inWord << 1);
    std::uint64_t ends = inWord & ~(inWord >> 1);
    if (__builtin_popcountll(starts) != 3) return false;
    for (std::string_view& field : fields) {
      const int first = __builtin_ctzll(starts);
      field = std::string_view(at + first, __builtin_ctzll(ends) + 1 - first);
      starts &= starts - 1;
      ends &= ends - 1;
    }
  } else {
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
  double similarity = 0;
  PlainDecimal decimal;
  const bool plain = ReadShortDecimal(fields[2], decimal) || ReadPlainDecimal(fields[2], decimal);
  if (plain)
    similarity = ValueOf(decimal);
  else if (!ParseDouble(fields[2], similarity))
    return false;
  char* out = output.Reserve(line.size() + kMaxNumberText + 64);
  out = PutField(out, fields[0], '\t');
  out = PutField(out, fields[1], '\t');
  const double distance = reference.value - similarity;
  char* written = nullptr;
  if (plain && reference.plain)
    written = WriteExactDistance(out, reference.decimal, decimal,
                                 std::fabs(reference.value) + std::fabs(similarity) + std::fabs(distance));
  if (written == nullptr) written = WriteGeneral(out, distance);
  *written = '\n';
  output.Commit(written + 1);
  return true;
}

// Converts the lines of `text` to `output`, up to the first that is not a
// pair.
static Converted ConvertLines(std::string_view text, const Reference& reference, BlockWriter& output) {
  Converted done;
  const char* at = text.data();
  const char* end = at + text.size();
  while (at < end) {
    const char* stop = FindLineEnd(at, end);
    std::string_view line(at, stop - at);
    if (!ConvertLine(line, reference, output)) {
      done.invalid = line;
      done.failed = true;
      return done;
    }
    ++done.lines;
    at = stop < end ? stop + 1 : end;
  }
  return done;
}

// Blocks of the input shorter than this are not shared with a second thread.
constexpr std::size_t kShared = 1 << 16;

int main(int argc, char** argv) {
  AnswerHelpOrVersion(argc, argv, "[input-file] [reference-val] [output-file]",
                      "Turn similarity scores of pairs into distances.");
  if (argc != 4)
    Exit(std::string("Usage: ") + argv[0] + " [input-file] [reference-val] [output-file]");
  const char* inputPath = argv[1];
  const char* outputPath = argv[3];

  FILE* input = std::fopen(inputPath, "r");
  if (input == nullptr) Exit(std::string("Error: File ") + inputPath + " not found");
  Reference reference;
  reference.value = std::strtod(argv[2], nullptr);
  reference.plain = ReadPlainDecimal(argv[2], reference.decimal) &&
                    reference.decimal.length == std::strlen(argv[2]);
  CheckReadable(input, inputPath);
  RefuseSameFile(stdout, inputPath, outputPath);
  BlockWriter output(CreateOutput(outputPath), outputPath);

  // The blocks of a regular file are shared out in halves to two threads,
  // the second half's lines kept in memory until the first half's are out.
  struct stat info;
  std::unique_ptr<HelperThread> helper;
  if (fstat(fileno(input), &info) == 0 && S_ISREG(info.st_mode))
    helper = std::make_unique<HelperThread>();
  BlockWriter later;
  uint64_t converted = 0;
  TextBlocks reader(input, inputPath);
  std::string_view text;
  while (reader.NextLines(text)) {
    auto [first, second] = helper ? Halves(text, kShared, [](char c) { return c == '\n'; })
                                  : std::pair<std::string_view, std::string_view>(text, {});
    Converted laterDone;
    if (!second.empty()) {
      later.Clear();
      helper->Start([&] { laterDone = ConvertLines(second, reference, later); });
    }
    Converted done = ConvertLines(first, reference, output);
    if (!second.empty()) {
      helper->Wait();
      if (!done.failed) {
        converted += done.lines;
        output.Put(later.Text());
        done = laterDone;
      }
    }
    converted += done.lines;
    if (done.failed) {
      output.Finish();
      Exit("Error: Invalid element " + std::string(done.invalid));
    }
  }
  std::fclose(input);

  output.Finish();
  // Flushed by FinishStandardOutput, which then still knows why a write failed.
  std::cout << converted << " elements are converted from similarity to distance\n";
  FinishStandardOutput();
  return 0;
}
