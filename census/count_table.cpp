// The count-table reader. Every line must end with a line end, so a table cut
// short in the middle of a number is refused rather than read as a smaller
// count.
#include "census/count_table.h"

#include <cerrno>
#include <climits>
#include <string>
#include <string_view>

#include "census/decimal.h"
#include "common/output.h"

namespace {

// Reads one line without its line end; false at the end of the file. A last
// line without a line end comes back with `complete` false.
bool read_line(FILE* in, const char* path, std::string& line, bool& complete) {
  line.clear();
  errno = 0;
  for (int c; (c = std::getc(in)) != EOF;) {
    if (c == '\n') {
      complete = true;
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
  if (std::ferror(in)) FailRead(path, errno);
  complete = false;
  return !line.empty();
}

// A count: an optional minus sign and decimal digits, within 64 bits.
bool parse_count(std::string_view text, long long& count) {
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  unsigned long long magnitude = 0;
  const unsigned long long limit = negative ? 1ULL + LLONG_MAX : LLONG_MAX;
  if (!parse_decimal(text, limit, magnitude)) return false;
  count = negative ? static_cast<long long>(0ULL - magnitude) : static_cast<long long>(magnitude);
  return true;
}

}  // namespace

census_table read_count_table(FILE* in, const char* path) {
  census_table table{};
  std::string line;
  bool complete = false;
  for (int row = 1; row <= kCensusRows; ++row) {
    if (!read_line(in, path, line, complete))
      Fail(stdout, "Error: %s line %d: the table ends before row %d\n", path, row, kCensusRows);
    const std::string_view text = line;
    const size_t tab = text.find('\t');
    unsigned long long number = 0;
    if (tab == std::string_view::npos || !parse_decimal(text.substr(0, tab), INT_MAX, number) ||
        number != static_cast<unsigned>(row) || !parse_count(text.substr(tab + 1), table[row - 1]))
      Fail(stdout, "Error: %s line %d: expected row %d, a tab and a whole number within 64 bits\n", path,
           row, row);
    if (!complete) Fail(stdout, "Error: %s line %d: the line has no line end\n", path, row);
  }
  if (read_line(in, path, line, complete))
    Fail(stdout, "Error: %s line %d: a count table has %d rows\n", path, kCensusRows + 1, kCensusRows);
  return table;
}
