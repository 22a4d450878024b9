// squash: rewrites a tab-separated table with every field that is a
// non-negative decimal integer replaced by log10(1 + the number); names,
// headers and other values pass through unchanged.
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

// Writes the logarithm of one plus the count `digits`, in "%f" form.
class LogWriter {
 public:
  explicit LogWriter(BlockWriter& output) : output_(output), small_(kSmall) {}

  // `digits` is a field of digits alone; `whole` is its value when it has
  // at most six.
  void Put(std::string_view digits, uint32_t whole) {
    // Small counts recur all through a table: each is formatted once. Below
    // kSmall the text is always eight characters, 0.000000 to 5.117539.
    if (digits.size() <= 6 && whole < kSmall) {
      uint64_t& text = small_[whole];
      if (text == 0) {
        char formatted[kMaxNumberText];
        WriteFixed(formatted, Log(whole));
        std::memcpy(&text, formatted, 8);
      }
      char* at = output_.Reserve(8);
      std::memcpy(at, &text, 8);
      output_.Commit(at + 8);
      return;
    }
    output_.PutFixed(Log(Value(digits)));
  }

 private:
  static constexpr uint32_t kSmall = 1 << 17;
  static double Log(double x) { return std::log(1 + x) / 2.302585092994046; }

  BlockWriter& output_;
  std::vector<uint64_t> small_;  // the text of each small count, 0 until needed
};

// Blanks, tabs and line feeds at the ends of a line belong to no field;
// carriage returns stay with the field they end.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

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
  BlockWriter output(CreateOutput(outputPath), outputPath);

  LogWriter logs(output);
  InputBuffer reader(input, inputPath);
  std::string_view text;
  long lineNumber = 0;
  while (reader.NextLines(text, kMaxLineLength)) {
    const char* at = text.data();
    const char* end = at + text.size();
    const bool nul = std::memchr(at, '\0', text.size()) != nullptr;
    while (at < end) {
      ++lineNumber;
      const char* feed = static_cast<const char*>(std::memchr(at, '\n', end - at));
      std::string_view line(at, (feed != nullptr ? feed : end) - at);
      at = feed != nullptr ? feed + 1 : end;
      if (line.size() > kMaxLineLength) {
        output.Finish();
        Fail(stdout, "Error: line %ld of <%s> is longer than %d characters\n", lineNumber,
             inputPath, kLineCapacity - 1);
      }
      if (nul && std::memchr(line.data(), '\0', line.size()) != nullptr) {
        output.Finish();
        FailNul(inputPath, "line", lineNumber);
      }
      while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
      while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
      if (line.empty()) continue;
      // The fields are the runs of characters between tabs; a field of digits
      // alone is a count.
      const char* field = line.data();
      const char* stop = field + line.size();
      for (;;) {
        const char* c = FindEither(field, stop, '\t', '\t');
        uint32_t whole;
        if (IsInteger(std::string_view(field, c - field), whole))
          logs.Put(std::string_view(field, c - field), whole);
        else
          output.Put(field, c - field);
        while (c < stop && *c == '\t') ++c;
        if (c == stop) break;
        output.Put('\t');
        field = c;
      }
      output.Put('\n');
    }
  }

  std::fclose(input);
  output.Finish();
  return 0;
}
