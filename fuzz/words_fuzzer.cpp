// Edge-list and shortest-path word readers under random input: the input is
// read as a word list, as degree records (two words, the second an int), as
// node records (three words, two ints) and as a shortest-path file.
#include <string>

#include "common/output.h"
#include "edgelist/shpath_reader.h"
#include "edgelist/word_reader.h"
#include "fuzz/memory_file.h"

namespace {

void ReadWords(const uint8_t* data, size_t size) {
  MemoryFile file(data, size);
  if (file.get() == nullptr) return;
  try {
    WordReader reader(file.get(), kFuzzInputPath);
    std::string word, text;
    while (reader.Next(word)) {
      int value;
      ParseInt(word, value);
      GetFirstNumber(word, text);
      GetSecondNumber(word, text);
    }
  } catch (const ProgramExit&) {
  }
}

// Records of `count` words whose words after the first must be ints.
void ReadRecords(const uint8_t* data, size_t size, int count) {
  MemoryFile file(data, size);
  if (file.get() == nullptr) return;
  try {
    WordReader reader(file.get(), kFuzzInputPath);
    std::string record[3];
    while (reader.NextRecord(record, count, "record"))
      for (int i = 1; i < count; ++i) reader.Integer(record[i], "field");
  } catch (const ProgramExit&) {
  }
}

void ReadPaths(const uint8_t* data, size_t size) {
  MemoryFile file(data, size);
  if (file.get() == nullptr) return;
  try {
    ReadShortestPaths(file.get(), kFuzzInputPath);
  } catch (const ProgramExit&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadWords(data, size);
  ReadRecords(data, size, 2);
  ReadRecords(data, size, 3);
  ReadPaths(data, size);
  return 0;
}
