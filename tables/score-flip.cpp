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
#include <string_view>

#include "common/block_writer.h"
#include "common/number_input.h"
#include "common/output.h"
#include "common/program_info.h"
#include "common/input_buffer.h"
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
  // A reference written as a plain decimal allows exact decimal distances.
  PlainDecimal referenceDecimal;
  const bool decimalReference = ReadPlainDecimal(argv[2], referenceDecimal) &&
                                referenceDecimal.length == std::strlen(argv[2]);
  CheckReadable(input, inputPath);
  RefuseSameFile(stdout, inputPath, outputPath);
  BlockWriter output(CreateOutput(outputPath), outputPath);

  // A pair is exactly two names and a similarity that starts with a number,
  // the fields separated by blanks and tabs; anything else stops the run,
  // keeping the pairs converted so far.
  uint64_t converted = 0;
  InputBuffer reader(input, inputPath);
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
      PlainDecimal decimal;
      const bool plain = count == 3 && ReadPlainDecimal(fields[2], decimal);
      if (plain)
        similarity = ValueOf(decimal);
      else if (count != 3 || !ParseDouble(fields[2], similarity)) {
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
      const double distance = reference - similarity;
      char* out = output.Reserve(kMaxNumberText + 1);
      char* written = nullptr;
      if (plain && decimalReference)
        written = WriteExactDistance(out, referenceDecimal, decimal,
                                     std::fabs(reference) + std::fabs(similarity) + std::fabs(distance));
      if (written == nullptr) written = WriteGeneral(out, distance);
      *written = '\n';
      output.Commit(written + 1);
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
