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

#include "common/block_writer.h"
#include "common/input_buffer.h"
#include "common/output.h"
#include "common/program_info.h"

constexpr int kLineCapacity = 10000;
// The longest line, without its line feed: a longer one cannot be cut
// without splitting a field and corrupting the number in it.
constexpr size_t kMaxLineLength = kLineCapacity - 1;

// True when every character is a decimal digit.
bool IsInteger(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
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

  InputBuffer reader(input, inputPath);
  std::string_view line;
  long lineNumber = 0;
  while (reader.NextLine(line, kMaxLineLength)) {
    ++lineNumber;
    if (line.back() == '\n') line.remove_suffix(1);
    if (line.size() > kMaxLineLength) {
      output.Finish();
      Fail(stdout, "Error: line %ld of <%s> is longer than %d characters\n", lineNumber,
           inputPath, kLineCapacity - 1);
    }
    if (std::memchr(line.data(), '\0', line.size()) != nullptr) {
      output.Finish();
      FailNul(inputPath, "line", lineNumber);
    }
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    // The fields are the runs of characters between tabs.
    bool first = true;
    while (!line.empty()) {
      size_t end = line.find('\t');
      std::string_view field = line.substr(0, end);
      if (!first) output.Put('\t');
      first = false;
      if (IsInteger(field))
        output.PutFixed(std::log(1 + Value(field)) / 2.302585092994046);
      else
        output.Put(field.data(), field.size());
      if (end == std::string_view::npos) break;
      line.remove_prefix(end);
      while (!line.empty() && line.front() == '\t') line.remove_prefix(1);
    }
    if (!first) output.Put('\n');
  }

  std::fclose(input);
  output.Finish();
  return 0;
}
