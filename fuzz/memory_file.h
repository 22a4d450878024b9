// A fuzz input as the open FILE a reader expects, closed again however the
// reader's run ends (a failure exit unwinds through here as a ProgramExit).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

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

// The path the readers name in their messages.
constexpr const char* kFuzzInputPath = "fuzz-input";
