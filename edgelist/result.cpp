// Printing of the one-number results.
#include "edgelist/result.h"

#include <cmath>
#include <cstdio>

void PrintResult(double value) {
  if (std::isnan(value)) value = std::fabs(value);
  std::printf("%lf\n", value);
}
