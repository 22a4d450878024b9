// census-scale: turns a list of counts, such as a census count table, into
// relative frequencies that add up to 1, one per line in input order.
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "common/output.h"

int main(int argc, char** argv) {
  if (argc != 3) Fail(stdout, "Usage: %s [input-file] [output-file]\n", argv[0]);
  const char* inputPath = argv[1];
  const char* outputPath = argv[2];

  std::ifstream input(inputPath);
  if (!input.is_open()) Fail(stdout, "Error: File %s not found\n", inputPath);
  RefuseSameFile(stdout, inputPath, outputPath);

  // Every number of the file counts, whatever its line; the first item that
  // does not begin with a number ends the input.
  std::vector<double> values;
  double total = 0;
  double value = 0;
  errno = 0;
  while (input >> value) {
    values.push_back(value);
    total += value;
    value = 0;
  }
  // A file that opens but cannot be read (a directory) is no empty list.
  if (input.bad())
    FailRead(inputPath, errno);
  // A number beyond the range of a double fails its read holding the largest
  // double; ending the input there would silently drop it and all after it.
  if (std::fabs(value) == std::numeric_limits<double>::max())
    Fail(stdout, "Error: number %zu of %s is out of range\n", values.size() + 1, inputPath);
  // Counts whose sum overflows would all come out as zero shares.
  if (!std::isfinite(total))
    Fail(stdout, "Error: the numbers of %s add up beyond the range of a double\n", inputPath);
  // Counts that cancel out cannot be normalised; they are written as they are.
  double divisor = total == 0 ? 1 : total;

  std::ofstream output;
  CreateOutput(output, outputPath);
  for (double v : values) output << v / divisor << '\n';
  CloseOutput(output, outputPath);
  return 0;
}
