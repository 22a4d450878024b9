// census-scale: turns a list of counts, such as a census count table, into
// relative frequencies that add up to 1, one per line in input order.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "common/block_writer.h"
#include "common/file_parts.h"
#include "common/number_input.h"
#include "common/output.h"
#include "common/program_info.h"
#include "common/run_threads.h"
#include "common/input_buffer.h"

// What a scan of counts found in a text.
struct Scan {
  std::size_t count = 0;  // the counts taken
  bool ended = false;     // the list ended in the text
  // The value the list ended on: the largest double with the sign of a
  // number beyond the range of a double, else 0.
  double stop = 0;

  bool stopped() const { return ended; }

  // Goes on with what the scan of the text after this one found.
  void Add(const Scan& later) {
    count += later.count;
    ended = later.ended;
    stop = later.stop;
  }
};

// Hands the counts of `text`, whole words, to take(value) in order until
// the list ends. The counts are read as formatted input reads doubles: each
// number is the longest run of text that has the shape of a decimal number
// (sign, digits, point, exponent), converted whole; a word may hold several
// numbers ("1-2" is 1 and -2), and the first text that is no number ends the
// list.
template <class Take>
static Scan ScanCounts(std::string_view text, Take take) {
  Scan scan;
  const char* at = text.data();
  const char* end = at + text.size();
  // The usual count, one to seven digits and a space character, is read
  // from the eight bytes at its start, which must lie within the text.
  const char* const shortEnd = text.size() > 8 ? end - 8 : at;
  for (;;) {
    while (at < shortEnd) {
      std::uint64_t bytes;
      std::memcpy(&bytes, at, 8);
      // Eight digits leave the length at seven, where no space follows.
      const std::size_t length =
          static_cast<std::size_t>(__builtin_ctzll(NonDigitBytes(bytes) | std::uint64_t{1} << 63)) / 8;
      if (length == 0 || !IsSpace(static_cast<unsigned char>(at[length]))) break;
      take(static_cast<double>(DigitsValue(bytes, length)));
      ++scan.count;
      at += length + 1;
    }
    if (at >= end) return scan;
    if (IsSpace(static_cast<unsigned char>(*at))) {
      ++at;
      continue;
    }
    const char* stop = FindSpace(at, end);
    std::string_view word(at, stop - at);
    at = stop;
    while (!word.empty()) {
      const std::size_t size = NumberLength(word);
      double value;
      if (!ConvertNumber(word.substr(0, size), value)) {
        scan.ended = true;
        scan.stop = value;
        return scan;
      }
      word.remove_prefix(size);
      take(value);
      ++scan.count;
    }
  }
}

// Blocks of the input shorter than this are not shared with a second thread.
constexpr std::size_t kShared = 1 << 16;

// The halves of a block of whole words, both of whole words.
static std::pair<std::string_view, std::string_view> Halves(std::string_view text) {
  return Halves(text, kShared, [](char c) { return IsSpace(static_cast<unsigned char>(c)); });
}

// Writes a share and its line end.
static void WriteShare(BlockWriter& output, double share) {
  char* at = WriteGeneral(output.Reserve(kMaxNumberText + 1), share);
  *at = '\n';
  output.Commit(at + 1);
}

int main(int argc, char** argv) {
  AnswerHelpOrVersion(argc, argv, "[input-file] [output-file]",
                      "Turn a list of counts into relative frequencies.");
  if (argc != 3) Fail(stdout, "Usage: %s [input-file] [output-file]\n", argv[0]);
  const char* inputPath = argv[1];
  const char* outputPath = argv[2];

  FILE* input = std::fopen(inputPath, "r");
  if (input == nullptr) Fail(stdout, "Error: File %s not found\n", inputPath);
  RefuseSameFile(stdout, inputPath, outputPath);

  // A regular file is read twice, for the total and then for the shares, so
  // that no copy of its numbers is held, and each block is shared out in
  // halves to two threads; another input (a pipe) is kept.
  struct stat info;
  const bool twice = fstat(fileno(input), &info) == 0 && S_ISREG(info.st_mode);
  std::unique_ptr<HelperThread> helper;
  if (twice) helper = std::make_unique<HelperThread>();
  std::vector<double> values;
  double total = 0;
  Scan list;
  {
    InputBuffer reader(input, inputPath);
    std::string_view text;
    auto add = [&](double value) { total += value; };
    while (!list.ended && reader.NextWordRun(text)) {
      if (!twice) {
        list.Add(ScanCounts(text, [&](double value) {
          values.push_back(value);
          total += value;
        }));
        continue;
      }
      // Named views, not a structured binding: a lambda below takes `second`.
      const auto [firstHalf, secondHalf] = Halves(text);
      const std::string_view first = firstHalf, second = secondHalf;
      if (second.empty()) {
        list.Add(ScanCounts(first, add));
        continue;
      }
      // The second half's counts are summed apart. When they are whole
      // numbers and every sum stays below 2^53, where doubles are exact,
      // adding their sum gives the total that adding them one by one after
      // the first half's would; else they are added again one by one.
      constexpr std::uint64_t kExact = std::uint64_t{1} << 53;
      Scan later;
      std::uint64_t sum = 0;
      bool exact = true;
      helper->Start([&] {
        // Summed on the helper's own stack, apart from what this thread changes.
        std::uint64_t partial = 0;
        bool whole = true;
        later = ScanCounts(second, [&](double value) {
          if (value >= 0 && value < 0x1p53 && value == std::trunc(value)) {
            partial += static_cast<std::uint64_t>(value);
            whole = whole && partial < kExact;
          } else {
            whole = false;
          }
        });
        sum = partial;
        exact = whole;
      });
      list.Add(ScanCounts(first, add));
      if (helper->TakeBack()) {
        if (!list.ended) list.Add(ScanCounts(second, add));
        continue;
      }
      helper->Wait();
      if (list.ended) break;
      if (exact && total >= 0 && total < 0x1p53 && total == std::trunc(total) &&
          static_cast<std::uint64_t>(total) + sum < kExact) {
        total = static_cast<double>(static_cast<std::uint64_t>(total) + sum);
        list.Add(later);
      } else {
        list.Add(ScanCounts(second, add));
      }
    }
  }
  // A number beyond the range of a double would otherwise end the input there
  // and silently drop it and all after it.
  if (std::fabs(list.stop) == std::numeric_limits<double>::max())
    Fail(stdout, "Error: number %zu of %s is out of range\n", list.count + 1, inputPath);
  // Counts whose sum overflows would all come out as zero shares.
  if (!std::isfinite(total))
    Fail(stdout, "Error: the numbers of %s add up beyond the range of a double\n", inputPath);
  // Counts that cancel out cannot be normalised; they are written as they are.
  const double divisor = total == 0 ? 1 : total;

  BlockWriter output(outputPath, BlockWriter::Creating{});
  if (twice) {
    // The file again, in parts on two threads; the list ends where it did
    // when the counts were added up.
    std::rewind(input);
    FileParts parts(input, inputPath);
    parts.ForEachWritten(
        output,
        [&](FILE* file, std::size_t length, BlockWriter& to) {
          Scan scan;
          InputBuffer reader(file, inputPath);
          std::string_view text;
          while (length > 0 && !scan.ended && reader.NextWordRun(text)) {
            if (text.size() > length) text = text.substr(0, length);
            length -= text.size();
            scan.Add(ScanCounts(text, [&](double value) { WriteShare(to, value / divisor); }));
          }
          return scan;
        },
        [](const Scan&, std::size_t) {});
  } else {
    for (double value : values) WriteShare(output, value / divisor);
  }
  output.Finish();
  std::fclose(input);
  return 0;
}
