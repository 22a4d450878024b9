// A fuzz input as the open FILE a reader expects, and a run of a reader over
// it that ends quietly at the reader's failure exit (a ProgramExit in the
// fuzzing build), the file closed however the run ended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "common/output.h"

// The path the readers name in their messages.
constexpr const char* kFuzzInputPath = "fuzz-input";

class MemoryFile {
 public:
  MemoryFile(const uint8_t* data, size_t size)
      : file_(size > 0 ? fmemopen(const_cast<uint8_t*>(data), size, "r")
                       : std::fopen("/dev/null", "r")) {}
  ~MemoryFile() {
    if (file_ != nullptr) std::fclose(file_);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  FILE* get() const { return file_; }

 private:
  FILE* file_;
};

// Calls `read(FILE*)` on the input. A failure exit has printed its message
// and ends this run only; the next input comes.
template <class Read>
void ReadInput(const uint8_t* data, size_t size, Read read) {
  MemoryFile file(data, size);
  if (file.get() == nullptr) return;
  try {
    read(file.get());
  } catch (const ProgramExit&) {
  }
}
