// squash: rewrites a tab-separated table with every field that is a
// non-negative decimal integer replaced by log10(1 + the number); names,
// headers and other values pass through unchanged.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/output.h"
#include "text/line_tokenizer.h"

constexpr int kLineCapacity = 10000;

// 1 when every character is a decimal digit (and for the empty text).
int IsInteger(const char* text) {
  for (; *text != '\0'; ++text)
    if (*text < '0' || *text > '9') return 0;
  return 1;
}

// Reads one line, its line feed included, into `line` (kLineCapacity bytes).
// Returns its length, 0 at the end of the input, or -1 when the line is longer
// than kLineCapacity - 1 characters before its line feed: cutting it would
// split a field and corrupt the number in it.
int ReadLine(FILE* input, char* line) {
  int length = 0;
  int c;
  while ((c = std::getc(input)) != EOF) {
    if (length == kLineCapacity - 1) {
      if (c != '\n') return -1;
      break;  // a line of exactly the capacity: its line feed adds nothing
    }
    line[length++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  line[length] = '\0';
  return length;
}

int main(int argc, char** argv) {
  if (argc != 3) Fail(stdout, "Usage: %s [input-file] [output-file]\n", argv[0]);
  const char* inputPath = argv[1];
  const char* outputPath = argv[2];

  FILE* input = std::fopen(inputPath, "r");
  if (input == nullptr) Fail(stdout, "File <%s> not found\n", inputPath);
  CheckReadable(input, inputPath);
  RefuseSameFile(stdout, inputPath, outputPath);
  FILE* output = CreateOutput(outputPath);

  StringTokenizer<kLineCapacity> tokenizer;
  tokenizer.SetDelim("\t");
  static char line[kLineCapacity];
  static char field[kLineCapacity];
  long lineNumber = 0;
  int length;
  while ((length = ReadLine(input, line)) != 0) {
    ++lineNumber;
    if (length < 0) {
      CloseOutput(output, outputPath);
      Fail(stdout, "Error: line %ld of <%s> is longer than %d characters\n", lineNumber,
           inputPath, kLineCapacity - 1);
    }
    if (std::memchr(line, '\0', length) != nullptr) {
      CloseOutput(output, outputPath);
      FailNul(inputPath, "line", lineNumber);
    }
    tokenizer.SetLine(line);
    tokenizer.Trim();
    int fields = tokenizer.GetTotalToken();
    for (int j = 1; j <= fields; ++j) {
      tokenizer.GetNextToken(field);
      if (IsInteger(field)) {
        double x = 0;
        std::sscanf(field, "%lf", &x);
        double y = std::log(1 + x) / 2.302585092994046;
        std::fprintf(output, "%lf", y);
      } else {
        std::fputs(field, output);
      }
      std::fputc(j < fields ? '\t' : '\n', output);
    }
  }

  // A file that opens but cannot be read (a directory) is no empty table.
  if (std::ferror(input))
    FailRead(inputPath, errno);
  std::fclose(input);
  CloseOutput(output, outputPath);
  return 0;
}
