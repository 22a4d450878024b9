// The protein word-pair reader under random input: every record up to the
// end of the input or the failure exit of a record cut short.
#include <cstdlib>
#include <string>

#include "fuzz/memory_file.h"
#include "protein/word_pairs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadInput(data, size, [](FILE* file) {
    WordPairReader reader(file, kFuzzInputPath, "residue", "contact list");
    std::string first, second;
    for (long record = 1; reader.Next(first, second); ++record)
      if (reader.record() != record || first.empty() || second.empty()) std::abort();
  });
  return 0;
}
