// census-scale: turns a list of counts, such as a census count table, into
// relative frequencies that add up to 1, one per line in input order.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "common/output.h"

int main(int argc, char** argv) {
  if (argc != 3) Fail(stdout, "Usage: %s [input-file] [output-file]\n", argv[0]);
  const char* inputPath = argv[1];
  const char* outputPath = argv[2];

  std::ifstream input(inputPath);
  if (!input.is_open()) Fail(stdout, "Error: File %s not found\n", inputPath);

  // Every number of the file counts, whatever its line; the first item that
  // does not begin with a number ends the input.
  std::vector<double> values;
  double total = 0;
  double value;
  while (input >> value) {
    values.push_back(value);
    total += value;
  }
  // Counts that cancel out cannot be normalised; they are written as they are.
  double divisor = total == 0 ? 1 : total;

  std::ofstream output;
  CreateOutput(output, outputPath);
  for (double v : values) output << v / divisor << '\n';
  CloseOutput(output, outputPath);
  return 0;
}
