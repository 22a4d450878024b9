// Reading back the count table the census writes: 42 lines "row<TAB>count",
// rows 1 to 42 in order, each count a signed 64-bit integer.
#pragma once

#include <cstdio>

#include "census/rows.h"

// Reads one count table from `in`. Anything else (a missing, extra or
// misnumbered row, a count that is not a whole number or is beyond 64 bits, a
// line without its line end) is reported on standard output as
// "Error: <path> line <k>: <what>" and ends the program with status 1.
census_table read_count_table(FILE* in, const char* path);
