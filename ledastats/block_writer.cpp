// Block-buffered output of the large producers.
#include "ledastats/block_writer.h"

#include <cerrno>
#include <cstring>

#include "common/output.h"

namespace {

// 4 MiB. Drain grows the block only for a single reservation larger than this.
constexpr std::size_t kBlockSize = 1 << 22;

}  // namespace

// Digits are produced lowest first into scratch space, then copied out in reverse. The do-while
// writes "0" for zero, and 20 digits hold the largest 64-bit value, which is why PutNumber
// reserves 20.
char* WriteDecimal(char* at, unsigned long long value) {
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) *at++ = digits[--count];
  return at;
}

BlockWriter::BlockWriter(const char* path)
    : path_(path),
      file_(std::strcmp(path, "-") == 0 ? stdout : CreateOutput(path)),
      block_(kBlockSize) {}

void BlockWriter::PutNumber(unsigned long long value) {
  Commit(WriteDecimal(Reserve(20), value));
}

void BlockWriter::Drain(std::size_t bytes) {
  // Cleared so that a short write that sets no errno is reported as "write error".
  errno = 0;
  if (std::fwrite(block_.data(), 1, used_, file_) != used_)
    FailWrite(errno);
  used_ = 0;
  // A single Reserve larger than the block grows it, so the reserved room always fits.
  if (block_.size() < bytes) block_.resize(bytes);
}

void BlockWriter::FailWrite(int error) const {
  const char* reason = error != 0 ? std::strerror(error) : "write error";
  // A failing standard output is reported on standard error; any other file's failure is reported
  // on standard output.
  if (file_ == stdout) Fail(stderr, "Error: cannot write standard output: %s\n", reason);
  Fail(stdout, "Error: cannot write %s: %s\n", path_, reason);
}

void BlockWriter::Finish() {
  // Zero writes what is left without growing the block.
  Drain(0);
  if (file_ == stdout)
    FinishStandardOutput();
  else
    CloseOutput(file_, path_);
}
