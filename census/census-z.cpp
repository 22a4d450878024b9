// census-z: how far a network's census lies from chance. Reads the count
// table of the observed network and those of at least two random networks
// with the same degrees, and writes for each row the observed count, the
// mean and sample standard deviation of the random counts, the z-score, and
// the significance profile value: the z-scores of one graphlet size (rows
// 1-4, rows 5-42) scaled to length 1, so that networks of different sizes
// can be compared.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "census/count_table.h"
#include "common/output.h"
#include "common/program_info.h"

namespace {

// The rows of one graphlet size, 1-based and inclusive.
struct row_range {
  int first, last;
};
constexpr row_range kSizes[] = {{1, 4}, {5, kCensusRows}};

census_table read_table(const char* path, const char* out_path) {
  FILE* in = std::fopen(path, "rb");
  if (in == nullptr) Fail(stdout, "File <%s> not found\n", path);
  CheckReadable(in, path);
  RefuseSameFile(stdout, path, out_path);
  const census_table table = read_count_table(in, path);
  std::fclose(in);
  return table;
}

// Running mean and sum of squared deviations (Welford): no large sums of
// squares that cancel, and counts that never vary give a deviation of
// exactly 0.
struct row_spread {
  long long count = 0;
  long double mean = 0, squares = 0;

  void add(long long value) {
    ++count;
    const long double delta = static_cast<long double>(value) - mean;
    mean += delta / count;
    squares += delta * (static_cast<long double>(value) - mean);
  }
  long double deviation() const { return std::sqrt(squares / (count - 1)); }
};

// Fixed notation keeps every digit of a large mean; nan stands for a value
// that does not exist.
void put_value(FILE* out, long double value) {
  if (std::isnan(value))
    std::fputs("\tnan", out);
  else
    std::fprintf(out, "\t%.6Lf", value);
}

}  // namespace

int main(int argc, char* argv[]) {
  AnswerHelpOrVersion(argc, argv, "<observed table> <random table> <random table>... <output>",
                      "Compare a network's census with the censuses of random networks.");
  const char* program = argc > 0 ? argv[0] : "census-z";
  if (argc < 5)
    Fail(stdout, "Usage: %s <observed table> <random table> <random table>... <output>\n", program);
  const char* out_path = argv[argc - 1];

  // Every table is read before the output is created: a bad table leaves an
  // existing output file as it was.
  const census_table observed = read_table(argv[1], out_path);
  row_spread spread[kCensusRows];
  for (int i = 2; i < argc - 1; ++i) {
    const census_table random = read_table(argv[i], out_path);
    for (int r = 0; r < kCensusRows; ++r) spread[r].add(random[r]);
  }

  const long double nan = NAN;
  long double z[kCensusRows], profile[kCensusRows];
  for (int r = 0; r < kCensusRows; ++r) {
    const long double sd = spread[r].deviation();
    z[r] = sd > 0 ? (observed[r] - spread[r].mean) / sd : nan;
  }
  // A row without a z-score takes no part in its size's length; a size
  // whose z-scores are all missing or all 0 has no direction to scale to.
  for (const row_range& size : kSizes) {
    long double length = 0;
    for (int r = size.first - 1; r < size.last; ++r)
      if (!std::isnan(z[r])) length += z[r] * z[r];
    length = std::sqrt(length);
    for (int r = size.first - 1; r < size.last; ++r) profile[r] = length > 0 ? z[r] / length : nan;
  }

  const bool to_stdout = std::strcmp(out_path, "-") == 0;
  FILE* out = to_stdout ? stdout : CreateOutput(out_path);
  std::fputs("row\tobserved\tmean\tsd\tz\tprofile\n", out);
  for (int r = 0; r < kCensusRows; ++r) {
    std::fprintf(out, "%d\t%lld", r + 1, observed[r]);
    put_value(out, spread[r].mean);
    put_value(out, spread[r].deviation());
    put_value(out, z[r]);
    put_value(out, profile[r]);
    std::fputc('\n', out);
  }
  if (to_stdout)
    FinishStandardOutput();
  else
    CloseOutput(out, out_path);
  return 0;
}
