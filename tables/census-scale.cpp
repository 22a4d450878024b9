// census-scale: turns a list of counts, such as a census count table, into
// relative frequencies that add up to 1, one per line in input order.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include <sys/stat.h>

#include "common/block_writer.h"
#include "common/file_parts.h"
#include "common/number_input.h"
#include "common/output.h"
#include "common/program_info.h"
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

// A count of one to seven digits, as the eight bytes read from its start.
struct ShortCount {
  std::uint64_t bytes;
  std::size_t length;  // of its digits

  operator double() const { return static_cast<double>(DigitsValue(bytes, length)); }
};

// The sum of counts as an integer, kept for as long as they are whole
// numbers and it stays below 2^53, where adding them as doubles one by one
// gives the same sum.
class WholeSum {
 public:
  void operator()(ShortCount count) {
    // The digits, moved to the top bytes, are added in byte lanes: lane i of
    // each count holds its digit of 10^(7 - i). Nine from each of 28 counts
    // fill a lane to no more than 252.
    lanes_ += count.bytes << (64 - 8 * count.length) & 0x0F0F0F0F0F0F0F0FULL;
    if (++inLanes_ == 28) Fold();
  }

  void operator()(double value) {
    if (value >= 0 && value < 0x1p53 && value == std::trunc(value)) {
      sum_ += static_cast<std::uint64_t>(value);
      exact_ = exact_ && sum_ < kExact;
    } else {
      exact_ = false;
    }
  }

  // The sum; false when it is not exact.
  bool Get(std::uint64_t& sum) {
    Fold();
    sum = sum_;
    return exact_ && sum_ < kExact;
  }

  static constexpr std::uint64_t kExact = std::uint64_t{1} << 53;

 private:
  // Adds the lanes' digits to the sum at their weights: lanes combined in
  // pairs, fours and the eight, as the digits of a number are.
  void Fold() {
    const std::uint64_t pairs =
        (lanes_ & 0x00FF00FF00FF00FFULL) * 10 + (lanes_ >> 8 & 0x00FF00FF00FF00FFULL);
    const std::uint64_t fours =
        (pairs & 0x0000FFFF0000FFFFULL) * 100 + (pairs >> 16 & 0x0000FFFF0000FFFFULL);
    sum_ += (fours & 0xFFFFFFFF) * 10000 + (fours >> 32);
    lanes_ = 0;
    inLanes_ = 0;
  }

  std::uint64_t lanes_ = 0;
  int inLanes_ = 0;  // counts in the lanes
  std::uint64_t sum_ = 0;
  bool exact_ = true;
};

// Hands the counts of `text`, whole words, to take(value) in order until
// the list ends. The counts are read as formatted input reads doubles: each
// number is the longest run of text that has the shape of a decimal number
// (sign, digits, point, exponent), converted whole; a word may hold several
// numbers ("1-2" is 1 and -2), and the first text that is no number ends the
// list.
template <class Take>
static Scan ScanCounts(std::string_view text, Take&& take) {
  Scan scan;
  const char* at = text.data();
  const char* end = at + text.size();
  // The usual count, one to seven digits and a space character, is read
  // from the eight bytes at its start, which must lie within the text.
  const char* const shortEnd = text.size() > 8 ? end - 8 : at;
  for (;;) {
    // A block of 64 bytes of digits and space characters alone, as a
    // column of counts is, gives its counts from the bits of its digits:
    // each run of one to seven digits that a space ends within the block,
    // taken in order without stepping from one to the next. A run that goes
    // on past the block is left for the next one; a longer run is read below.
    while (end - at >= 64) {
      const std::uint64_t spaces = SpaceMask64(at);
      const std::uint64_t digits = ~NonDigitMask64(at);
      if ((spaces | digits) != ~std::uint64_t{0}) break;
      std::uint64_t starts = digits & ~(digits << 1);
      std::uint64_t stops = ~digits & (digits << 1);  // the space after each run
      // The last run, when it reaches the block's end, starts the next block.
      std::size_t next = 64;
      if (digits >> 63) {
        next = 63 - static_cast<std::size_t>(__builtin_clzll(starts));
        starts &= ~(std::uint64_t{1} << next);
      }
      bool longRun = false;
      while (starts != 0) {
        const std::size_t begin = static_cast<std::size_t>(__builtin_ctzll(starts));
        const std::size_t length = static_cast<std::size_t>(__builtin_ctzll(stops)) - begin;
        if (length > 7) {
          next = begin;
          longRun = true;
          break;
        }
        std::uint64_t bytes;
        std::memcpy(&bytes, at + begin, 8);
        take(ShortCount{bytes, length});
        ++scan.count;
        starts &= starts - 1;
        stops &= stops - 1;
      }
      at += next;
      if (longRun || next == 0) break;
    }
    while (at < shortEnd) {
      std::uint64_t bytes;
      std::memcpy(&bytes, at, 8);
      // Eight digits leave the length at seven, where no space follows.
      const std::size_t length =
          static_cast<std::size_t>(__builtin_ctzll(NonDigitBytes(bytes) | std::uint64_t{1} << 63)) / 8;
      if (length == 0 || !IsSpace(static_cast<unsigned char>(at[length]))) break;
      take(ShortCount{bytes, length});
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

// Hands the counts of the `length` bytes of `file` from where it stands
// (InputBuffer::kNoLimit for all the rest) to take(value), as ScanCounts
// does, a run of whole words at a time, until the list ends.
template <class Take>
static Scan ScanPartCounts(FILE* file, const char* path, std::size_t length, Take&& take) {
  Scan scan;
  PartText part(file, path, length);
  std::string_view text;
  while (!scan.ended && part.NextWordRun(text)) scan.Add(ScanCounts(text, take));
  return scan;
}

// The shares are written a run of this many counts at a time, apart from
// the reading of them: the branches of the reading, which the lengths of the
// counts decide, then leave the writing alone.
constexpr std::size_t kShareRun = 256;

// Writes the shares of counts[0, count) of `divisor`, a line each, taking
// the counts' place for the shares.
static void WriteShares(BlockWriter& output, double* counts, std::size_t count, double divisor) {
  for (std::size_t i = 0; i < count; ++i) counts[i] /= divisor;
  output.Commit(WriteGeneralLines(output.Reserve(count * kGeneralLineRoom), counts, count));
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
  // that no copy of its numbers is held, each time in parts on two threads;
  // another input (a pipe) is kept.
  struct stat info;
  const bool twice = fstat(fileno(input), &info) == 0 && S_ISREG(info.st_mode);
  std::vector<double> values;
  double total = 0;
  Scan list;
  if (twice) {
    // The counts of a part are summed as a whole number, which is added to
    // the total when both are exact (see WholeSum); else they are read again
    // and added one by one.
    struct Summed {
      Scan scan;
      WholeSum sum;
    };
    FileParts parts(input, inputPath);
    parts.ForEachInTurn(
        [&](FILE* file, std::size_t length, KeptText&) {
          Summed found;
          found.scan = ScanPartCounts(file, inputPath, length, found.sum);
          return found;
        },
        [&](FILE* file, std::size_t index, Summed& found, KeptText&) {
          std::uint64_t whole;
          if (found.sum.Get(whole) && total >= 0 && total < 0x1p53 && total == std::trunc(total) &&
              static_cast<std::uint64_t>(total) + whole < WholeSum::kExact) {
            total = static_cast<double>(static_cast<std::uint64_t>(total) + whole);
            list.Add(found.scan);
          } else {
            list.Add(ScanPartCounts(file, inputPath, parts.Seek(file, index),
                                    [&](double value) { total += value; }));
          }
          return !list.ended;
        },
        [](const Summed&, std::size_t) {});
  } else {
    list = ScanPartCounts(input, inputPath, InputBuffer::kNoLimit, [&](double value) {
      values.push_back(value);
      total += value;
    });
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
          double run[kShareRun];
          std::size_t held = 0;
          const Scan scan = ScanPartCounts(file, inputPath, length, [&](double value) {
            run[held++] = value;
            if (held == kShareRun) {
              WriteShares(to, run, held, divisor);
              held = 0;
            }
          });
          WriteShares(to, run, held, divisor);
          return scan;
        },
        [](const Scan&, std::size_t) {});
  } else {
    for (std::size_t from = 0; from < values.size(); from += kShareRun)
      WriteShares(output, values.data() + from, std::min(kShareRun, values.size() - from), divisor);
  }
  output.Finish();
  std::fclose(input);
  return 0;
}
