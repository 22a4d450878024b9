// The count-table reader of census-z under random input: a table is read
// whole, 42 rows, or the run ends at the reader's failure exit.
#include "census/count_table.h"
#include "fuzz/memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadInput(data, size, [](FILE* file) { read_count_table(file, kFuzzInputPath); });
  return 0;
}
