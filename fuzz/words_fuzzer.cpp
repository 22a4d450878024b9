// Edge-list and shortest-path word readers under random input: the input is
// read as a word list, as degree records (two words, the second an int), as
// node records (three words, two ints) and as a shortest-path file.
#include <string>

#include "edgelist/shpath_reader.h"
#include "edgelist/word_reader.h"
#include "fuzz/memory_file.h"

namespace {

// Records of `count` words whose words after the first must be ints.
void ReadRecords(FILE* file, int count) {
  WordReader reader(file, kFuzzInputPath);
  std::string record[3];
  while (reader.NextRecord(record, count, "record"))
    for (int i = 1; i < count; ++i) reader.Integer(record[i], "field");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadInput(data, size, [](FILE* file) {
    WordReader reader(file, kFuzzInputPath);
    std::string word, text;
    while (reader.Next(word)) {
      int value;
      ParseInt(word, value);
      GetFirstNumber(word, text);
      GetSecondNumber(word, text);
    }
  });
  ReadInput(data, size, [](FILE* file) { ReadRecords(file, 2); });
  ReadInput(data, size, [](FILE* file) { ReadRecords(file, 3); });
  ReadInput(data, size, [](FILE* file) { ReadShortestPaths(file, kFuzzInputPath); });
  return 0;
}
