// census-scale: turns a list of counts, such as a census count table, into
// relative frequencies that add up to 1, one per line in input order.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include <sys/stat.h>

#include "common/block_writer.h"
#include "common/number_input.h"
#include "common/output.h"
#include "common/program_info.h"
#include "common/input_buffer.h"

// The value of `word`, one to eight characters followed by readable bytes,
// when all of them are digits: the eight bytes are read as one number, the
// word moved to their end behind leading zeros, and the digits combined in
// pairs, fours and eights.
static bool ReadEightDigits(std::string_view word, std::uint64_t& value) {
  constexpr std::uint64_t kZeros = 0x3030303030303030;
  std::uint64_t bytes;
  std::memcpy(&bytes, word.data(), 8);
  if (word.size() < 8) bytes = bytes << (8 * (8 - word.size())) | kZeros >> (8 * word.size());
  // Every byte from '0' to '9': high half 3, and still 3 after adding 6.
  if ((bytes & 0xF0F0F0F0F0F0F0F0) != kZeros ||
      ((bytes + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) != kZeros)
    return false;
  bytes = (bytes & 0x0F0F0F0F0F0F0F0F) * 2561 >> 8;
  bytes = (bytes & 0x00FF00FF00FF00FF) * 6553601 >> 16;
  value = (bytes & 0x0000FFFF0000FFFF) * 42949672960001 >> 32;
  return true;
}

// The counts of a file, read as formatted input reads doubles: each number is
// the longest run of text that has the shape of a decimal number (sign,
// digits, point, exponent), converted whole; a word may hold several numbers
// ("1-2" is 1 and -2), and the first text that is no number ends the list.
class CountReader {
 public:
  CountReader(FILE* file, const char* path) : words_(file, path) {}

  // The next count; false at the end of the list, with `value` 0, or the
  // largest double with the sign of a number beyond the range of a double.
  bool Next(double& value) {
    value = 0;
    if (rest_.empty() && !words_.Next(rest_)) return false;
    // Most words are one whole number of up to 15 digits, which a double
    // holds exactly; up to eight are read at once.
    if (rest_.size() <= 8) {
      std::uint64_t whole;
      if (ReadEightDigits(rest_, whole)) {
        value = static_cast<double>(whole);
        rest_ = {};
        return true;
      }
    } else if (rest_.size() <= 15) {
      std::uint64_t whole = 0;
      std::size_t i = 0;
      for (; i < rest_.size() && rest_[i] >= '0' && rest_[i] <= '9'; ++i)
        whole = whole * 10 + static_cast<unsigned>(rest_[i] - '0');
      if (i == rest_.size()) {
        value = static_cast<double>(whole);
        rest_ = {};
        return true;
      }
    }
    size_t size = NumberLength(rest_);
    std::string_view text = rest_.substr(0, size);
    rest_.remove_prefix(size);
    if (!ConvertNumber(text, value)) {
      rest_ = {};
      return false;
    }
    return true;
  }

 private:
  TextWords words_;
  std::string_view rest_;  // the unread part of the current word
};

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
  // that no copy of its numbers is held; another input (a pipe) is kept.
  struct stat info;
  bool twice = fstat(fileno(input), &info) == 0 && S_ISREG(info.st_mode);
  std::vector<double> values;
  size_t count = 0;
  double total = 0;
  double value = 0;
  {
    CountReader reader(input, inputPath);
    while (reader.Next(value)) {
      if (!twice) values.push_back(value);
      ++count;
      total += value;
    }
  }
  // A number beyond the range of a double would otherwise end the input there
  // and silently drop it and all after it.
  if (std::fabs(value) == std::numeric_limits<double>::max())
    Fail(stdout, "Error: number %zu of %s is out of range\n", count + 1, inputPath);
  // Counts whose sum overflows would all come out as zero shares.
  if (!std::isfinite(total))
    Fail(stdout, "Error: the numbers of %s add up beyond the range of a double\n", inputPath);
  // Counts that cancel out cannot be normalised; they are written as they are.
  double divisor = total == 0 ? 1 : total;

  BlockWriter output(CreateOutput(outputPath), outputPath);
  if (twice) {
    std::rewind(input);
    CountReader reader(input, inputPath);
    for (size_t i = 0; i < count && reader.Next(value); ++i) {
      output.PutGeneral(value / divisor);
      output.Put('\n');
    }
  } else {
    for (double v : values) {
      output.PutGeneral(v / divisor);
      output.Put('\n');
    }
  }
  output.Finish();
  std::fclose(input);
  return 0;
}
