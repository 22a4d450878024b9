// family-prune: removes rare domains from a domain table. A line's domain is
// its first tab-separated field; the lines whose domain occurs in at least
// min-freq lines are copied unchanged and in input order.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/input_buffer.h"
#include "common/output.h"
#include "common/program_info.h"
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

// Reads the next line, its line feed included when it has one; false at the
// end of the input. A NUL stops the program: the tokenizer takes the line as
// a C string, which a NUL would cut, merging domains that differ after it.
// So does a line too long for the tokenizer: cutting it into pieces would
// count and copy each piece as a line of its own. Whichever comes first in
// the line is reported.
static bool ReadLine(InputBuffer& in, const char* path, long lineNumber,
                     std::string_view& line) {
  if (!in.NextLine(line, DomainTokenizer::kMaxLineLength)) return false;
  std::string_view text = line;
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (std::memchr(text.data(), '\0', text.size()) != nullptr)
    FailNul(path, "line", lineNumber);
  if (text.size() > DomainTokenizer::kMaxLineLength)
    Fail(stdout, "Error: %s: line %ld is longer than %d characters\n", path,
         lineNumber, DomainTokenizer::kMaxLineLength);
  return true;
}

// The domain of a line: its first tab-separated field once blanks, tabs and
// line feeds at both ends are trimmed; empty for a blank line.
static void DomainOf(DomainTokenizer& tokenizer, std::string_view line,
                     std::string& text, std::string& domain) {
  static char field[DomainTokenizer::kMaxLineLength + 1];
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  text.assign(line);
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
  AnswerHelpOrVersion(argc, argv, "[input-file] [min-freq] [output-file]",
                      "Remove the rare domains from a domain table.");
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
  std::string_view line;
  // Counting pass. It also rejects an over-long line before any output exists.
  {
    InputBuffer reader(input, inputPath);
    for (long lineNumber = 1; ReadLine(reader, inputPath, lineNumber, line); ++lineNumber) {
      DomainOf(tokenizer, line, text, domain);
      Insert(table, domain);
    }
  }
  std::fclose(input);

  // Filtering pass: each selected line is written exactly as it was read,
  // through the stream's own buffer, enlarged.
  input = OpenInput(inputPath);
  FILE* output = CreateOutput(outputPath);
  std::setvbuf(output, nullptr, _IOFBF, 1 << 20);
  InputBuffer reader(input, inputPath);
  for (long lineNumber = 1; ReadLine(reader, inputPath, lineNumber, line); ++lineNumber) {
    DomainOf(tokenizer, line, text, domain);
    if (GetDomainFreq(table, domain) >= minFreq)
      fwrite_unlocked(line.data(), 1, line.size(), output);
  }
  std::fclose(input);
  CloseOutput(output, outputPath);
  return 0;
}
