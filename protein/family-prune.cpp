// family-prune: removes rare domains from a domain table. A line's domain is
// its first tab-separated field; the lines whose domain occurs in at least
// min-freq lines are copied unchanged and in input order.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include "common/output.h"
#include "text/line_tokenizer.h"

using DomainTokenizer = StringTokenizer<25000>;

// Number of lines of each domain.
using DomainTable = std::unordered_map<std::string, long>;

static void Insert(DomainTable& table, const std::string& domain) { ++table[domain]; }

// The number of lines of `domain`, or -1 for a domain the counting pass never
// saw (the file changed between the passes).
static long GetDomainFreq(const DomainTable& table, const std::string& domain) {
  auto found = table.find(domain);
  return found == table.end() ? -1 : found->second;
}

// Reads the next line into `text`, without its line feed; `hasLineFeed` tells
// whether one ended it (a last line may lack it). Returns false at the end of
// the input. A line too long for the tokenizer stops the program: cutting it
// into pieces would count and copy each piece as a line of its own. The
// program is single-threaded, so characters are taken without per-call locking.
static bool ReadLine(FILE* in, const char* path, long lineNumber,
                     std::string& text, bool& hasLineFeed) {
  text.clear();
  hasLineFeed = false;
  int c;
  while ((c = getc_unlocked(in)) != EOF) {
    if (c == '\n') {
      hasLineFeed = true;
      break;
    }
    // The tokenizer takes the line as a C string, which a NUL would cut,
    // merging domains that differ after it.
    if (c == '\0') FailNul(path, "line", lineNumber);
    if (text.size() == DomainTokenizer::kMaxLineLength)
      Fail(stdout, "Error: %s: line %ld is longer than %d characters\n", path,
           lineNumber, DomainTokenizer::kMaxLineLength);
    text.push_back(static_cast<char>(c));
  }
  if (std::ferror(in))
    FailRead(path, errno);
  return hasLineFeed || !text.empty();
}

// The domain of a line: its first tab-separated field once blanks, tabs and
// line feeds at both ends are trimmed; empty for a blank line.
static void DomainOf(DomainTokenizer& tokenizer, const std::string& text,
                     std::string& domain) {
  static char field[DomainTokenizer::kMaxLineLength + 1];
  tokenizer.SetLine(text.c_str());
  tokenizer.Trim();
  field[0] = '\0';
  tokenizer.GetNextToken(field);
  domain = field;
}

static FILE* OpenInput(const char* path) {
  FILE* input = std::fopen(path, "r");
  if (input == nullptr) Fail(stdout, "File <%s> not found\n", path);
  return input;
}

int main(int argc, char* argv[]) {
  if (argc != 4)
    Fail(stdout, "Usage: %s [input-file] [min-freq] [output-file]\n", argv[0] ? argv[0] : "");
  const char* inputPath = argv[1];
  FILE* input = OpenInput(inputPath);
  // Kept as a long: a count is compared with the number as written, and a
  // huge minimum must not wrap round to a negative one that selects all.
  const long minFreq = std::strtol(argv[2], nullptr, 10);
  const char* outputPath = argv[3];
  RefuseSameFile(stdout, inputPath, outputPath);

  DomainTokenizer tokenizer;
  tokenizer.SetDelim("\t");
  DomainTable table;
  std::string text, domain;
  bool hasLineFeed;

  // Counting pass. It also rejects an over-long line before any output exists.
  for (long lineNumber = 1; ReadLine(input, inputPath, lineNumber, text, hasLineFeed);
       ++lineNumber) {
    DomainOf(tokenizer, text, domain);
    Insert(table, domain);
  }
  std::fclose(input);

  // Filtering pass: each selected line is written exactly as it was read.
  input = OpenInput(inputPath);
  FILE* output = CreateOutput(outputPath);
  for (long lineNumber = 1; ReadLine(input, inputPath, lineNumber, text, hasLineFeed);
       ++lineNumber) {
    DomainOf(tokenizer, text, domain);
    if (GetDomainFreq(table, domain) >= minFreq) {
      std::fwrite(text.data(), 1, text.size(), output);
      if (hasLineFeed) std::putc('\n', output);
    }
  }
  std::fclose(input);
  CloseOutput(output, outputPath);
  return 0;
}
