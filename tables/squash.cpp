// squash: rewrites a tab-separated table with every field that is a
// non-negative decimal integer replaced by log10(1 + the number); names,
// headers and other values pass through unchanged.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/block_writer.h"
#include "common/file_parts.h"
#include "common/number_input.h"
#include "common/output.h"
#include "common/program_info.h"
#include "common/input_buffer.h"

constexpr int kLineCapacity = 10000;
// The longest line, without its line feed: a longer one cannot be cut
// without splitting a field and corrupting the number in it.
constexpr size_t kMaxLineLength = kLineCapacity - 1;

// True when every character of `field` is a decimal digit; `whole` is then
// the value of the digits when there are at most nine.
bool IsInteger(std::string_view field, uint32_t& whole) {
  bool digits = true;
  whole = 0;
  for (char c : field) {
    const unsigned digit = static_cast<unsigned char>(c) - '0';
    digits &= digit <= 9;
    whole = whole * 10 + digit;
  }
  return digits;
}

// The value of a field of digits, as strtod reads it.
double Value(std::string_view digits) {
  // Up to 15 digits a double holds the number exactly.
  if (digits.size() <= 15) {
    uint64_t whole = 0;
    for (char c : digits) whole = whole * 10 + (c - '0');
    return static_cast<double>(whole);
  }
  double x = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), x);
  if (error == std::errc()) return x;
  return std::strtod(std::string(digits).c_str(), nullptr);  // beyond the range: infinite
}

// The texts of the logarithms of one plus the small counts, which recur all
// through a table: each is formatted once, when first met. Both threads
// fill it; a text is written whole in one store, and two threads that meet
// the same count write the same text.
class LogTable {
 public:
  LogTable() : small_(kSmall) {}

  // Writes the logarithm of one plus the count `digits` at `at`, which has
  // room for kMaxNumberText characters; `whole` is its value when it has at
  // most six digits. Returns the end.
  char* Put(char* at, std::string_view digits, uint32_t whole) {
    // Below kSmall the text is always eight characters, 0.000000 to 5.117539.
    if (digits.size() <= 6 && whole < kSmall) {
      uint64_t text = std::atomic_ref<uint64_t>(small_[whole]).load(std::memory_order_relaxed);
      if (text == 0) text = Format(whole);
      std::memcpy(at, &text, 8);
      return at + 8;
    }
    return WriteFixed(at, Log(Value(digits)));
  }

 private:
  static constexpr uint32_t kSmall = 1 << 17;
  static double Log(double x) { return std::log(1 + x) / 2.302585092994046; }

  // Formats the text of a small count met for the first time.
  [[gnu::noinline]] uint64_t Format(uint32_t whole) {
    char formatted[kMaxNumberText];
    WriteFixed(formatted, Log(whole));
    uint64_t text;
    std::memcpy(&text, formatted, 8);
    std::atomic_ref<uint64_t>(small_[whole]).store(text, std::memory_order_relaxed);
    return text;
  }

  std::vector<uint64_t> small_;  // the text of each small count, 0 until needed
};

// Blanks, tabs and line feeds at the ends of a line belong to no field;
// carriage returns stay with the field they end.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Where squashing a run of lines stopped.
struct Squashed {
  long lines = 0;  // the lines gone through
  enum { kDone, kTooLong, kNul } stop = kDone;  // what the line after them holds

  bool stopped() const { return stop != kDone; }
  void Add(const Squashed& later) {
    lines += later.lines;
    stop = later.stop;
  }
};

// The first tab among the eight bytes of `word`, as its index times 8, or 64.
inline unsigned FirstTab(uint64_t word) {
  constexpr uint64_t kOnes = 0x0101010101010101;
  uint64_t x = word ^ (kOnes * '\t');
  // Only bytes after the first zero can be marked falsely.
  uint64_t zeros = (x - kOnes) & ~x & (kOnes * 0x80);
  return zeros == 0 ? 64 : static_cast<unsigned>(__builtin_ctzll(zeros)) & ~7u;
}

// Copies a field kept as it is to `out` and returns the end of the copy; a
// field of up to 16 bytes in one piece (the reserved room and the input's
// padding take the bytes past it).
inline char* CopyField(char* out, const char* field, std::size_t size) {
  if (size <= 16)
    std::memcpy(out, field, 16);
  else
    std::memcpy(out, field, size);
  return out + size;
}

// Writes the squashed `line` (no line feed) to `output`: its fields, the
// runs of characters between tabs, each count made its logarithm, joined by
// single tabs; nothing for a line without fields.
void SquashLine(std::string_view line, LogTable& logs, BlockWriter& output) {
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  if (line.empty()) return;
  // Room for every field to become a logarithm or be copied 16 bytes at a
  // time; the line is followed by readable bytes of the block.
  char* out = output.Reserve(9 * line.size() + kMaxNumberText + 16);
  if (line.size() <= 64) {
    // The usual line, within 64 bytes: its tabs and the bytes that are no
    // digit as bits, which give every field's start and end and tell the
    // counts at once.
    const char* at = line.data();
    const std::size_t size = line.size();
    const uint64_t past = size == 64 ? 0 : ~uint64_t{0} << size;
    const uint64_t tabs = ByteMask64(at, '\t') | past;  // the bytes past the line count as tabs
    const uint64_t other = NonDigitMask64(at);
    uint64_t starts = ~tabs & (tabs << 1 | 1);
    uint64_t ends = ~tabs & (tabs >> 1 | uint64_t{1} << 63);  // the last byte of each field
    for (;;) {
      const unsigned first = static_cast<unsigned>(__builtin_ctzll(starts));
      const std::size_t length = static_cast<unsigned>(__builtin_ctzll(ends)) + 1 - first;
      starts &= starts - 1;
      ends &= ends - 1;
      const char* field = at + first;
      const uint64_t in = (length == 64 ? ~uint64_t{0} : (uint64_t{1} << length) - 1) << first;
      if ((other & in) == 0) {
        uint64_t word;
        std::memcpy(&word, field, 8);
        const uint32_t whole = length <= 8 ? static_cast<uint32_t>(DigitsValue(word, length)) : 0;
        out = logs.Put(out, std::string_view(field, length), whole);
      } else {
        out = CopyField(out, field, length);
      }
      if (starts == 0) break;
      *out++ = '\t';
    }
    *out++ = '\n';
    output.Commit(out);
    return;
  }
  const char* field = line.data();
  const char* stop = field + line.size();
  for (;;) {
    uint64_t word;
    std::memcpy(&word, field, 8);
    const std::size_t left = static_cast<std::size_t>(stop - field);
    const unsigned tab = FirstTab(word);
    std::size_t size;
    if (tab < 64 || left <= 8)
      size = std::min<std::size_t>(tab / 8, left);
    else
      size = static_cast<std::size_t>(FindEither(field, stop, '\t', '\t') - field);
    uint32_t whole;
    if (size <= 8) {
      // A short field is a count when the digits' marks are all 0.
      if ((NonDigitBytes(word) & (~uint64_t{0} >> (64 - 8 * size))) == 0) {
        whole = static_cast<uint32_t>(DigitsValue(word, size));
        out = logs.Put(out, std::string_view(field, size), whole);
      } else {
        std::memcpy(out, field, 8);
        out += size;
      }
    } else if (IsInteger(std::string_view(field, size), whole)) {
      out = logs.Put(out, std::string_view(field, size), whole);
    } else {
      out = CopyField(out, field, size);
    }
    field += size;
    while (field < stop && *field == '\t') ++field;
    if (field == stop) break;
    *out++ = '\t';
  }
  *out++ = '\n';
  output.Commit(out);
}

// Squashes the lines of `text` into `output`, up to a line that is too long
// or holds a NUL character.
Squashed SquashLines(std::string_view text, LogTable& logs, BlockWriter& output) {
  Squashed done;
  const char* at = text.data();
  const char* end = at + text.size();
  const bool nul = std::memchr(at, '\0', text.size()) != nullptr;
  while (at < end) {
    const char* feed = static_cast<const char*>(std::memchr(at, '\n', end - at));
    std::string_view line(at, (feed != nullptr ? feed : end) - at);
    if (line.size() > kMaxLineLength) {
      done.stop = Squashed::kTooLong;
      return done;
    }
    if (nul && std::memchr(line.data(), '\0', line.size()) != nullptr) {
      done.stop = Squashed::kNul;
      return done;
    }
    ++done.lines;
    at = feed != nullptr ? feed + 1 : end;
    SquashLine(line, logs, output);
  }
  return done;
}

int main(int argc, char** argv) {
  AnswerHelpOrVersion(argc, argv, "[input-file] [output-file]",
                      "Replace every count of a tab-separated table by its logarithm.");
  if (argc != 3) Fail(stdout, "Usage: %s [input-file] [output-file]\n", argv[0]);
  const char* inputPath = argv[1];
  const char* outputPath = argv[2];

  FILE* input = std::fopen(inputPath, "r");
  if (input == nullptr) Fail(stdout, "File <%s> not found\n", inputPath);
  CheckReadable(input, inputPath);
  RefuseSameFile(stdout, inputPath, outputPath);
  BlockWriter output(outputPath, BlockWriter::Creating{});

  // A regular file is squashed in parts on two threads.
  LogTable logs;
  long lineNumber = 0;
  FileParts parts(input, inputPath);
  parts.ForEachWritten(
      output,
      [&](FILE* file, std::size_t length, BlockWriter& to) {
        Squashed done;
        PartText part(file, inputPath, length);
        std::string_view text;
        while (!done.stopped() && part.NextLines(text, kMaxLineLength))
          done.Add(SquashLines(text, logs, to));
        return done;
      },
      [&](const Squashed& done, std::size_t) {
        lineNumber += done.lines;
        if (done.stop == Squashed::kTooLong) {
          output.Finish();
          Fail(stdout, "Error: line %ld of <%s> is longer than %d characters\n", lineNumber + 1,
               inputPath, kLineCapacity - 1);
        }
        if (done.stop == Squashed::kNul) {
          output.Finish();
          FailNul(inputPath, "line", lineNumber + 1);
        }
      });

  std::fclose(input);
  output.Finish();
  return 0;
}
