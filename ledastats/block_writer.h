// Output for the producers whose results are large (a graph file, one line
// per node, one line per pair of nodes): text is gathered in one large block
// and handed to the file a block at a time, and a write that fails ends the
// run at once rather than after the whole result has been computed.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

class BlockWriter {
 public:
  // "-" is standard output; any other path is created or truncated, or the
  // run ends with "Error: cannot create <path>: <reason>".
  explicit BlockWriter(const char* path);

  // Room for `bytes` more characters at the returned pointer; after filling
  // them, hand the end of what was written to Commit.
  char* Reserve(std::size_t bytes) {
    if (block_.size() - used_ < bytes) Drain(bytes);
    return block_.data() + used_;
  }
  void Commit(const char* end) { used_ = static_cast<std::size_t>(end - block_.data()); }

  void Put(const char* text, std::size_t size) {
    char* at = Reserve(size);
    std::memcpy(at, text, size);
    Commit(at + size);
  }
  void Put(char c) { Put(&c, 1); }
  void PutNumber(unsigned long long value);

  // Writes what is left and closes the output; a result that did not reach
  // its file (or standard output) is reported and exits 1.
  void Finish();

 private:
  // Writes the block out and makes room for at least `bytes`.
  void Drain(std::size_t bytes);
  [[noreturn]] void FailWrite(int error) const;

  const char* path_;
  FILE* file_;
  std::vector<char> block_;
  std::size_t used_ = 0;
};

// Writes the decimal digits of `value` at `at`; returns the end of them.
char* WriteDecimal(char* at, unsigned long long value);
